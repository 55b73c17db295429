#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zeq::cad {

// One group of a DXF file: its code and its value. For a string group `text` holds the
// value; for a numeric group `number` holds it (and `text` the ASCII spelling, if any).
struct CadGroup {
  int code = -1;
  std::string_view text;
  double number = 0;
  bool numeric = false;
};

// How ASCII pairs are read: kTuned takes a quicker path for the usual pair and number, kPlain
// only the general one. Both give the same groups.
enum class CadGroupParsing { kTuned, kPlain };

// Reads group pairs from ASCII or binary DXF bytes, which must outlive the reader.
// ASCII: CR, LF or CRLF line ends, surrounding blanks ignored, a Ctrl-Z ends the data.
// Binary: the "AutoCAD Binary DXF\r\n\x1a\0" sentinel, then one-byte (R12) or two-byte codes
// with values typed by code range (DXF reference, "Group Code Value Types").
class CadGroupReader {
 public:
  explicit CadGroupReader(std::string_view bytes,
                          CadGroupParsing parsing = CadGroupParsing::kTuned);

  // The next group, or false at the end of the data or on a malformed pair (see error()).
  bool Next(CadGroup& group);
  // Peeks at the next group without consuming it.
  bool Peek(CadGroup& group);
  // The next group of the current record: false, with the group left for Next, at a 0 group
  // or the end.
  bool NextInRecord(CadGroup& group);

  bool binary() const { return binary_; }
  const std::string& error() const { return error_; }

 private:
  bool Read(CadGroup& group);
  bool ReadAscii(CadGroup& group);
  bool ReadAsciiTuned(CadGroup& group);
  void SetValue(CadGroup& group, std::string_view text) const;
  bool ReadBinary(CadGroup& group);
  bool NextLine(std::string_view& line);

  std::string_view bytes_;
  std::size_t pos_ = 0;
  bool binary_ = false;
  bool tuned_ = true;
  bool shortCodes_ = false;  // R12 binary: one-byte codes, 255 escapes a two-byte code
  bool peeked_ = false;
  bool peekOk_ = false;
  CadGroup peek_;
  std::string error_;
};

// The value type that the DXF reference gives a group code.
enum class CadValueType { kString, kDouble, kInt16, kInt32, kInt64, kBool, kBinary };
CadValueType ValueTypeOf(int code);

// A numeric group's value: a decimal number between blanks, a leading '+' accepted as writers
// emit it. ParseCadNumber is the quick reading, ParseCadNumberPlain the general one; they
// agree bit for bit.
bool ParseCadNumber(std::string_view text, double& value);
bool ParseCadNumberPlain(std::string_view text, double& value);

}  // namespace zeq::cad
