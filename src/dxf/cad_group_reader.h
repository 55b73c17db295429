#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
  // Reads an open file (left open) from its current position, at most maxBytes of it,
  // through a buffer of a few hundred kilobytes: the groups are the same as those of its
  // bytes in memory. The text of a group stays valid until Forget is called after it.
  CadGroupReader(std::FILE* file, std::size_t maxBytes,
                 CadGroupParsing parsing = CadGroupParsing::kTuned);

  // The next group, or false at the end of the data or on a malformed pair (see error()).
  bool Next(CadGroup& group);
  // Peeks at the next group without consuming it.
  bool Peek(CadGroup& group);
  // The next group of the current record: false, with the group left for Next, at a 0 group
  // or the end.
  bool NextInRecord(CadGroup& group);
  // The groups of the current record, as NextInRecord gives them, written to groups from its
  // start: how many. groups grows when they do not fit and never shrinks, so that one vector
  // serves record after record; the elements past the count are left as they were.
  std::size_t ReadRecord(std::vector<CadGroup>& groups);

  // The caller keeps no group text read so far, but for a peeked group's: the file's bytes
  // before it may be let go.
  void Forget();

  bool binary() const { return binary_; }
  // The errno of a failed file read, 0 if none failed. A failed read ends the groups.
  int readError() const { return readError_; }
  const std::string& error() const { return error_; }

 private:
  bool Read(CadGroup& group);
  // After a group was read (read: whether it was): false where the record ends there, at a
  // failed read or a 0 group, which is then left for Next.
  bool StaysInRecord(bool read, const CadGroup& group);
  bool ReadOther(CadGroup& group);
  bool Reread(std::size_t start, CadGroup& group);
  bool Refill();
  // Reads up to room bytes of the file to at; how many came.
  std::size_t ReadInto(char* at, std::size_t room);
  void StartBinary();
  bool ReadAscii(CadGroup& group);
  bool ReadAsciiTuned(CadGroup& group);
  bool ReadUsual(CadGroup& group);
  bool Number(std::string_view text, double& value);
  bool NumberRecalled(std::string_view text, double& value);
  void SetValue(CadGroup& group, std::string_view text);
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
  // Reading a file: bytes_ is the filled part of the current buffer. Buffers left behind by a
  // refill hold text of the current record and are kept until Forget; spare_ is one to reuse.
  std::FILE* file_ = nullptr;
  std::size_t unread_ = 0;  // bytes of the file still allowed
  bool atEnd_ = true;
  bool textFile_ = false;  // known to be ASCII: a Ctrl-Z ends it
  int readError_ = 0;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::vector<std::pair<std::unique_ptr<char[]>, std::size_t>> retired_;
  std::unique_ptr<char[]> spare_;
  std::size_t spareCapacity_ = 0;
  // The last number that took the general reading, and what it gave: drawings repeat their
  // long spellings (a bulge of a quarter circle's corner, say) many times.
  static constexpr std::size_t kRecalled = 32;
  char recalledText_[kRecalled] = {};
  std::size_t recalledSize_ = static_cast<std::size_t>(-1);  // none yet: no text is as long
  double recalledValue_ = 0;
  bool recalledOk_ = false;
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
