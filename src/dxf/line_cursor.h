#pragma once

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "dxf/input_limits.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zeq {

// The drawing's text, line by line, read the way a text-mode file read sees it: a line feed
// ends a line, a carriage return right before it is dropped (any other stays), a 0x1A byte
// ends the input and a last line without a line feed still counts. Lines are views into the
// bytes, so no line is ever copied or allocated.
//
// The bytes are either all in memory or come from an open file as they are needed, through a
// buffer that keeps the current group (a few hundred kilobytes, however large the file): a
// drawing is read without ever holding the whole file, and the buffer stays in the caches.
// Positions count from the start of the input in both cases.
//
// A line longer than kMaxLineBytes ends the input before that line, and so does a file that
// passes its size limit where it does: the buffer never grows past a few such lines.
class LineCursor {
 public:
  // Why the input ended early, if it did.
  enum class Overrun { kNone, kLineTooLong, kInputTooLarge };

  explicit LineCursor(std::string_view bytes) {
    const void* stop = bytes.empty() ? nullptr : std::memchr(bytes.data(), 0x1A, bytes.size());
    text_ = stop ? bytes.substr(0, static_cast<const char*>(stop) - bytes.data()) : bytes;
  }

  // Reads `file` (open for reading, left open) from its current position, at most
  // `maxInputBytes` of it.
  explicit LineCursor(std::FILE* file, std::size_t maxInputBytes = kMaxInputBytes)
      : file_(file), maxInputBytes_(maxInputBytes) {}

  // The next line; false, with an empty line, when nothing is left to read.
  bool ReadLine(std::string_view& line) {
    for (;;) {
      const char* begin = text_.data() + pos_;
      const std::size_t rest = text_.size() - pos_;
      const char* feed = rest > 0 ? FindLineFeed(begin, rest) : nullptr;
      if ((feed ? static_cast<std::size_t>(feed - begin) : rest) > kMaxLineBytes) {
        Stop(Overrun::kLineTooLong);
        continue;
      }
      // A line that runs past the buffer is finished once more of the file is in.
      if (!feed && file_ && Refill()) continue;
      if (rest == 0) {
        line = {};
        return false;
      }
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
  }

  // Both lines of a group when both end in the bytes at hand, as nearly every group does: the
  // first 16 bytes hold a code line and most value lines, so one look at them finds both line
  // feeds. False, with nothing read, where either line needs more (ReadLine decides then).
  bool ReadLinePair(std::string_view& first, std::string_view& second) {
    if constexpr (std::endian::native == std::endian::little) {
      const char* begin = text_.data() + pos_;
      const std::size_t rest = text_.size() - pos_;
      if (rest < 16) return false;
      unsigned feeds = SixteenLineFeedBits(begin);
      if (feeds == 0) return false;
      const std::size_t firstEnd = static_cast<std::size_t>(std::countr_zero(feeds));
      feeds &= feeds - 1;
      std::size_t secondEnd;
      if (feeds != 0) {
        secondEnd = static_cast<std::size_t>(std::countr_zero(feeds));
      } else {
        const char* feed = FindLineFeed(begin + 16, rest - 16);
        if (!feed) return false;
        secondEnd = static_cast<std::size_t>(feed - begin);
        if (secondEnd > kMaxLineBytes) return false;  // ReadLine judges the line
      }
      first = {begin, firstEnd - (firstEnd > 0 && begin[firstEnd - 1] == '\r')};
      const char* secondBegin = begin + firstEnd + 1;
      const std::size_t secondLength = secondEnd - firstEnd - 1;
      second = {secondBegin,
                secondLength - (secondLength > 0 && secondBegin[secondLength - 1] == '\r')};
      pos_ += secondEnd + 1;
      return true;
    }
    return false;
  }

  // Noting and restoring a position gives the reader its one group of look-ahead.
  std::size_t Position() const { return base_ + pos_; }
  void Restore(std::size_t position) { pos_ = position - base_; }

  // Reading from a file: the bytes from `position` on (the current group) stay in the buffer,
  // so that the group can be read again after Restore. A refill moves them, and At gives
  // where a kept position's byte now is.
  void KeepFrom(std::size_t position) { keep_ = position; }
  const char* At(std::size_t position) const { return text_.data() + (position - base_); }

  // The errno of a failed file read, 0 if none failed. A failed read ends the input.
  int ReadError() const { return readError_; }
  Overrun LimitOverrun() const { return overrun_; }

 private:
  static constexpr std::size_t kFirstBufferSize = std::size_t{1} << 18;

  // Moves the kept bytes to the front, grows the buffer if they fill it, and reads more of the
  // file; false when nothing more came.
  bool Refill() {
    if (atEnd_) return false;
    if (base_ + text_.size() > maxInputBytes_) {
      Stop(Overrun::kInputTooLarge);
      return false;
    }
    const std::size_t kept = keep_ > base_ ? keep_ - base_ : 0;
    const std::size_t filled = text_.size() - kept;
    if (filled == capacity_) {
      const std::size_t grown = capacity_ == 0 ? kFirstBufferSize : 2 * capacity_;
      auto bigger = std::make_unique_for_overwrite<char[]>(grown);
      if (filled > 0) std::memcpy(bigger.get(), text_.data() + kept, filled);
      buffer_ = std::move(bigger);
      capacity_ = grown;
    } else if (kept > 0 && filled > 0) {
      std::memmove(buffer_.get(), text_.data() + kept, filled);
    }
    base_ += kept;
    pos_ -= kept;
    // One byte past the limit is enough to tell that the input passes it.
    const std::size_t wanted = std::min(capacity_ - filled, maxInputBytes_ + 1 - (base_ + filled));
    errno = 0;
    std::size_t got = std::fread(buffer_.get() + filled, 1, wanted, file_);
    if (got < wanted) {
      atEnd_ = true;
      if (std::ferror(file_)) readError_ = errno != 0 ? errno : EIO;
    }
    if (const void* stop = got > 0 ? std::memchr(buffer_.get() + filled, 0x1A, got) : nullptr) {
      got = static_cast<std::size_t>(static_cast<const char*>(stop) - (buffer_.get() + filled));
      atEnd_ = true;
    }
    text_ = std::string_view(buffer_.get(), filled + got);
    return got > 0;
  }

  // Ends the input at the start of the current line.
  void Stop(Overrun why) {
    text_ = text_.substr(0, pos_);
    atEnd_ = true;
    overrun_ = why;
  }

  // Most lines of a drawing are a few bytes long: look at the first 32 a word at a time
  // before calling memchr, whose set-up costs more than such a line.
  static const char* FindLineFeed(const char* begin, std::size_t size) {
    if constexpr (std::endian::native == std::endian::little) {
      std::size_t offset = 0;
      for (; offset < 32 && size - offset >= 8; offset += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, begin + offset, 8);
        if (const unsigned feeds = LineFeedBits(chunk))
          return begin + offset + std::countr_zero(feeds);
      }
      return static_cast<const char*>(std::memchr(begin + offset, '\n', size - offset));
    }
    return static_cast<const char*>(std::memchr(begin, '\n', size));
  }

  // Bit i set where byte i of the little-endian word is a line feed: exact for every byte (no
  // borrow runs from one byte into the next), then the bytes' top bits gathered into 8 bits.
  static unsigned LineFeedBits(std::uint64_t chunk) {
    constexpr std::uint64_t kFeeds = 0x0A0A0A0A0A0A0A0A;
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
    const std::uint64_t x = chunk ^ kFeeds;
    const std::uint64_t zeros = ~(((x & kLow7) + kLow7) | x | kLow7);
    return static_cast<unsigned>((zeros * 0x0002040810204081) >> 56);
  }

  // The same for 16 bytes, bit i for byte i: one compare of all 16 where the processor has
  // one.
  static unsigned SixteenLineFeedBits(const char* begin) {
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
#else
    std::uint64_t low, high;
    std::memcpy(&low, begin, 8);
    std::memcpy(&high, begin + 8, 8);
    return LineFeedBits(low) | LineFeedBits(high) << 8;
#endif
  }

  std::string_view text_;
  std::size_t pos_ = 0;  // in text_
  // Reading from a file.
  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t base_ = 0;  // position of text_[0] in the input
  std::size_t keep_ = 0;
  std::size_t maxInputBytes_ = kMaxInputBytes;
  bool atEnd_ = false;
  int readError_ = 0;
  Overrun overrun_ = Overrun::kNone;
};

// Reads the next group, its code line and then its value line; the value line is read even
// when the code line found the end. With lookAhead the group stays unconsumed and the next
// read returns it again. Returns the end flag: true when either read found nothing. Neither
// text is trimmed.
inline bool ReadGroupPair(LineCursor& cursor, std::string_view& codeText,
                          std::string_view& valueText, bool lookAhead) {
  // The position is noted only where it is needed, not on every group.
  if (lookAhead) {
    const std::size_t noted = cursor.Position();
    if (cursor.ReadLinePair(codeText, valueText)) {
      cursor.Restore(noted);
      return false;
    }
  } else if (cursor.ReadLinePair(codeText, valueText)) {
    return false;
  }
  // ReadLinePair read nothing: the cursor is still at the group's start.
  const std::size_t noted = cursor.Position();
  cursor.KeepFrom(noted);
  const bool codeRead = cursor.ReadLine(codeText);
  const bool valueRead = cursor.ReadLine(valueText);
  // The value line may have needed more of the file, which moves the code line's bytes.
  if (codeRead) codeText = {cursor.At(noted), codeText.size()};
  if (lookAhead) cursor.Restore(noted);
  return !codeRead || !valueRead;
}

}  // namespace zeq
