#pragma once

#include <cstddef>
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
    const void* feed = std::memchr(begin, '\n', rest);
    std::size_t length = rest;
    if (feed) {
      length = static_cast<std::size_t>(static_cast<const char*>(feed) - begin);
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
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Reads the next group, its code line and then its value line; the value line is read even
// when the code line found the end. With lookAhead the group stays unconsumed and the next
// read returns it again. Returns the end flag: true when either read found nothing. Neither
// text is trimmed.
bool ReadGroupPair(LineCursor& cursor, std::string_view& codeText, std::string_view& valueText,
                   bool lookAhead);

}  // namespace zeq
