#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace zeq {

// The drawing's text, line by line, read the way a text-mode file read sees it: a line feed
// ends a line, a carriage return right before it is dropped (any other stays), a 0x1A byte
// ends the input and a last line without a line feed still counts. Lines are views into the
// bytes, so no line is ever copied or allocated.
class LineCursor {
 public:
  explicit LineCursor(std::string_view bytes) {
    const void* stop = bytes.empty() ? nullptr : std::memchr(bytes.data(), 0x1A, bytes.size());
    text_ = stop ? bytes.substr(0, static_cast<const char*>(stop) - bytes.data()) : bytes;
  }

  // The next line; false, with an empty line, when nothing is left to read.
  bool ReadLine(std::string_view& line) {
    if (pos_ >= text_.size()) {
      line = {};
      return false;
    }
    const char* begin = text_.data() + pos_;
    const std::size_t rest = text_.size() - pos_;
    const char* feed = FindLineFeed(begin, rest);
    std::size_t length = rest;
    if (feed) {
      length = static_cast<std::size_t>(feed - begin);
      pos_ += length + 1;
      if (length > 0 && begin[length - 1] == '\r') --length;
    } else {
      pos_ = text_.size();
    }
    line = {begin, length};
    return true;
  }

  // Noting and restoring a position gives the reader its one group of look-ahead.
  std::size_t Position() const { return pos_; }
  void Restore(std::size_t position) { pos_ = position; }

 private:
  // Most lines of a drawing are a few bytes long: look at the first 32 a word at a time
  // before calling memchr, whose set-up costs more than such a line.
  static const char* FindLineFeed(const char* begin, std::size_t size) {
    if constexpr (std::endian::native == std::endian::little) {
      constexpr std::uint64_t kFeeds = 0x0A0A0A0A0A0A0A0A;
      constexpr std::uint64_t kOnes = 0x0101010101010101;
      constexpr std::uint64_t kHighs = 0x8080808080808080;
      std::size_t offset = 0;
      for (; offset < 32 && size - offset >= 8; offset += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, begin + offset, 8);
        const std::uint64_t x = chunk ^ kFeeds;
        // Bytes equal to a line feed become 0; the lowest flagged byte is exactly the first.
        const std::uint64_t zeros = (x - kOnes) & ~x & kHighs;
        if (zeros) return begin + offset + std::countr_zero(zeros) / 8;
      }
      return static_cast<const char*>(std::memchr(begin + offset, '\n', size - offset));
    }
    return static_cast<const char*>(std::memchr(begin, '\n', size));
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// Reads the next group, its code line and then its value line; the value line is read even
// when the code line found the end. With lookAhead the group stays unconsumed and the next
// read returns it again. Returns the end flag: true when either read found nothing. Neither
// text is trimmed.
inline bool ReadGroupPair(LineCursor& cursor, std::string_view& codeText,
                          std::string_view& valueText, bool lookAhead) {
  const std::size_t noted = cursor.Position();
  const bool codeRead = cursor.ReadLine(codeText);
  const bool valueRead = cursor.ReadLine(valueText);
  if (lookAhead) cursor.Restore(noted);
  return !codeRead || !valueRead;
}

}  // namespace zeq
