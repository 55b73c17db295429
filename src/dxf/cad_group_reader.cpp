#include "dxf/cad_group_reader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zeq::cad {
namespace {

// The steps of reading one pair, merged into their callers: a pair takes few instructions,
// and calls between the steps would add a good part to them.
#if defined(__GNUC__)
#define HOT_PATH [[gnu::always_inline]] inline
#else
#define HOT_PATH inline
#endif

constexpr std::string_view kBinarySentinel("AutoCAD Binary DXF\r\n\x1a\0", 22);

bool Blank(char c) { return c == ' ' || c == '\t'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }
bool LineEnd(char c) { return c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

bool ParseCode(std::string_view s, int& code) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), code);
  return ec == std::errc() && ptr == s.data() + s.size() && code >= 0;
}

template <typename T>
T LittleEndian(const char* p) {
  std::uint64_t v = 0;
  for (std::size_t k = 0; k < sizeof(T); ++k) {
    v |= std::uint64_t{static_cast<unsigned char>(p[k])} << (8 * k);
  }
  T out;
  if constexpr (sizeof(T) == 8) {
    std::memcpy(&out, &v, 8);
  } else {
    using U = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint16_t>;
    const U u = static_cast<U>(v);
    std::memcpy(&out, &u, sizeof(T));
  }
  return out;
}

constexpr CadValueType ValueTypeByRange(int code) {
  if (code >= 10 && code <= 59) return CadValueType::kDouble;
  if (code >= 60 && code <= 79) return CadValueType::kInt16;
  if (code >= 90 && code <= 99) return CadValueType::kInt32;
  if (code >= 110 && code <= 149) return CadValueType::kDouble;
  if (code >= 160 && code <= 169) return CadValueType::kInt64;
  if (code >= 170 && code <= 179) return CadValueType::kInt16;
  if (code >= 210 && code <= 239) return CadValueType::kDouble;
  if (code >= 270 && code <= 289) return CadValueType::kInt16;
  if (code >= 290 && code <= 299) return CadValueType::kBool;
  if (code >= 310 && code <= 319) return CadValueType::kBinary;
  if (code >= 370 && code <= 389) return CadValueType::kInt16;
  if (code >= 400 && code <= 409) return CadValueType::kInt16;
  if (code >= 420 && code <= 429) return CadValueType::kInt32;
  if (code >= 440 && code <= 449) return CadValueType::kInt32;
  if (code >= 450 && code <= 459) return CadValueType::kInt32;
  if (code >= 460 && code <= 469) return CadValueType::kDouble;
  if (code == 1004) return CadValueType::kBinary;
  if (code >= 1010 && code <= 1059) return CadValueType::kDouble;
  if (code >= 1060 && code <= 1070) return CadValueType::kInt16;
  if (code == 1071) return CadValueType::kInt32;
  return CadValueType::kString;
}

constexpr int kTypedCodes = 1072;  // codes past 1071 are all strings
constexpr std::array<CadValueType, kTypedCodes> kValueTypes = [] {
  std::array<CadValueType, kTypedCodes> types{};
  for (int code = 0; code < kTypedCodes; ++code) types[code] = ValueTypeByRange(code);
  return types;
}();

constexpr bool IsNumericType(CadValueType type) {
  return type != CadValueType::kString && type != CadValueType::kBinary;
}

// The first CR or LF at or after p, or end.
const char* FindLineEnd(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i feed = _mm_set1_epi8('\n');
  const __m128i ret = _mm_set1_epi8('\r');
  for (; end - p >= 16; p += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned hits = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, feed), _mm_cmpeq_epi8(bytes, ret))));
    if (hits != 0) return p + __builtin_ctz(hits);
  }
#endif
  while (p < end && !LineEnd(*p)) ++p;
  return p;
}

// Past one line end: CR, LF or CRLF.
const char* SkipLineEnd(const char* p, const char* end) {
  if (p < end && *p == '\r') ++p;
  if (p < end && *p == '\n') ++p;
  return p;
}

// Appends the decimal digits from p on to m; returns the end of the digits. A byte's digit
// value, taken once, is also its test.
const char* AddDigits(const char* p, const char* end, std::uint64_t& m) {
  for (; p < end; ++p) {
    const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (d > 9) break;
    m = 10 * m + d;
  }
  return p;
}

}  // namespace

CadValueType ValueTypeOf(int code) {
  return code >= 0 && code < kTypedCodes ? kValueTypes[code] : CadValueType::kString;
}

bool ParseCadNumberPlain(std::string_view s, double& value) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && ptr == s.data() + s.size();
}

namespace {

constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Clinger's fast path (Clinger, "How to read floating point numbers accurately", PLDI 1990):
// a decimal m / 10^k with m <= 2^53 and k <= 22 is one correctly rounded division of two
// exact doubles, so it equals the correctly rounded reading. False, with value untouched, for
// everything else (an exponent, more digits, blanks, a sign of '+'): the plain path's.
HOT_PATH bool QuickNumber(const char* p, const char* const end, double& value) {
  const bool negative = p < end && *p == '-';
  p += negative;
  const char* const first = p;
  std::uint64_t m = 0;
  // Past 19 digits m wraps around (unsigned); such a number takes the plain path.
  p = AddDigits(p, end, m);
  std::size_t digits = static_cast<std::size_t>(p - first);
  if (digits == 0) return false;
  std::size_t fraction = 0;
  if (p < end && *p == '.') {
    const char* const dot = ++p;
    p = AddDigits(p, end, m);
    fraction = static_cast<std::size_t>(p - dot);
    if (fraction == 0) return false;
    digits += fraction;
  }
  if (p != end || digits > 19 || fraction > 22 || m > (std::uint64_t{1} << 53)) return false;
  const double v = static_cast<double>(m) / kPowers[fraction];
  value = negative ? -v : v;
  return true;
}

}  // namespace

bool ParseCadNumber(std::string_view s, double& value) {
  return QuickNumber(s.data(), s.data() + s.size(), value) || ParseCadNumberPlain(s, value);
}

CadGroupReader::CadGroupReader(std::string_view bytes, CadGroupParsing parsing)
    : bytes_(bytes), tuned_(parsing == CadGroupParsing::kTuned) {
  if (bytes_.substr(0, kBinarySentinel.size()) == kBinarySentinel) {
    StartBinary();
  } else if (const void* stop =
                 bytes_.empty() ? nullptr : std::memchr(bytes_.data(), '\x1a', bytes_.size())) {
    // Ctrl-Z: the end of a DOS text file.
    bytes_ =
        bytes_.substr(0, static_cast<std::size_t>(static_cast<const char*>(stop) - bytes_.data()));
  }
}

CadGroupReader::CadGroupReader(std::FILE* file, std::size_t maxBytes, CadGroupParsing parsing)
    : tuned_(parsing == CadGroupParsing::kTuned), file_(file), unread_(maxBytes), atEnd_(false) {
  Refill();
  if (bytes_.substr(0, kBinarySentinel.size()) == kBinarySentinel) {
    // Binary groups are read from the whole file at once, in one buffer of its size.
    const std::size_t have = bytes_.size();
    auto whole = std::make_unique_for_overwrite<char[]>(have + unread_);
    std::memcpy(whole.get(), bytes_.data(), have);
    capacity_ = have + unread_;
    buffer_ = std::move(whole);
    bytes_ = std::string_view(buffer_.get(), have + ReadInto(buffer_.get() + have, unread_));
    atEnd_ = true;
    StartBinary();
    return;
  }
  textFile_ = true;
  if (const void* stop =
          bytes_.empty() ? nullptr : std::memchr(bytes_.data(), '\x1a', bytes_.size())) {
    bytes_ =
        bytes_.substr(0, static_cast<std::size_t>(static_cast<const char*>(stop) - bytes_.data()));
    atEnd_ = true;
  }
}

void CadGroupReader::StartBinary() {
  binary_ = true;
  pos_ = kBinarySentinel.size();
  // The first group is 0/SECTION: a two-byte code starts with two zero bytes.
  shortCodes_ = !(pos_ + 1 < bytes_.size() && bytes_[pos_] == 0 && bytes_[pos_ + 1] == 0);
}

namespace {
constexpr std::size_t kBufferBytes = std::size_t{1} << 18;
}  // namespace

bool CadGroupReader::Refill() {
  if (atEnd_) return false;
  // The bytes from pos_ on move to the front of a buffer with room for more; a line longer
  // than the buffer makes it grow.
  const std::size_t kept = bytes_.size() - pos_;
  const std::size_t wanted = kept <= kBufferBytes / 2 ? kBufferBytes : 2 * kept + kBufferBytes;
  std::unique_ptr<char[]> next;
  std::size_t nextCapacity = 0;
  if (spare_ && spareCapacity_ >= wanted) {
    next = std::move(spare_);
    nextCapacity = spareCapacity_;
    spareCapacity_ = 0;
  } else {
    next = std::make_unique_for_overwrite<char[]>(wanted);
    nextCapacity = wanted;
  }
  if (kept > 0) std::memcpy(next.get(), bytes_.data() + pos_, kept);
  if (buffer_) retired_.emplace_back(std::move(buffer_), capacity_);
  buffer_ = std::move(next);
  capacity_ = nextCapacity;
  const std::size_t added = ReadInto(buffer_.get() + kept, capacity_ - kept);
  std::size_t filled = kept + added;
  if (const void* stop =
          textFile_ && added > 0 ? std::memchr(buffer_.get() + kept, '\x1a', added) : nullptr) {
    // Ctrl-Z: the end of a DOS text file.
    filled = static_cast<std::size_t>(static_cast<const char*>(stop) - buffer_.get());
    atEnd_ = true;
  }
  bytes_ = std::string_view(buffer_.get(), filled);
  pos_ = 0;
  return added > 0;
}

std::size_t CadGroupReader::ReadInto(char* at, std::size_t room) {
  std::size_t filled = 0;
  while (filled < room && unread_ > 0 && !atEnd_) {
    errno = 0;
    const std::size_t ask = std::min(room - filled, unread_);
    const std::size_t got = std::fread(at + filled, 1, ask, file_);
    filled += got;
    unread_ -= got;
    if (got < ask) {
      atEnd_ = true;
      if (std::ferror(file_)) readError_ = errno != 0 ? errno : EIO;
    }
  }
  if (unread_ == 0) atEnd_ = true;
  return filled;
}

void CadGroupReader::Forget() {
  for (auto& [buffer, capacity] : retired_) {
    if (capacity > spareCapacity_) {
      spare_ = std::move(buffer);
      spareCapacity_ = capacity;
    }
  }
  retired_.clear();
}

HOT_PATH bool CadGroupReader::Read(CadGroup& group) {
  if (binary_) return ReadBinary(group);
  return (tuned_ && ReadUsual(group)) || ReadOther(group);
}

bool CadGroupReader::ReadOther(CadGroup& group) {
  const std::size_t start = pos_;
  const bool ok = (tuned_ && ReadAsciiTuned(group)) || ReadAscii(group);
  if (pos_ < bytes_.size() || atEnd_) return ok;
  return Reread(start, group);
}

bool CadGroupReader::Reread(std::size_t start, CadGroup& group) {
  // A pair read up to the end of the buffer may go on in the file (a line, a CR before its
  // LF): it is read again with more of the file in.
  for (;;) {
    pos_ = start;
    error_.clear();  // a failed read ends the groups, so none failed before this one
    Refill();
    start = pos_;
    const bool ok = (tuned_ && ReadAsciiTuned(group)) || ReadAscii(group);
    if (pos_ < bytes_.size() || atEnd_) return ok;
  }
}

bool CadGroupReader::Peek(CadGroup& group) {
  if (!peeked_) {
    peekOk_ = Read(peek_);
    peeked_ = true;
  }
  group = peek_;
  return peekOk_;
}

bool CadGroupReader::Next(CadGroup& group) {
  if (peeked_) {
    peeked_ = false;
    group = peek_;
    return peekOk_;
  }
  return Read(group);
}

HOT_PATH bool CadGroupReader::StaysInRecord(bool read, const CadGroup& group) {
  if (!read) {
    peeked_ = true;
    peekOk_ = false;
    return false;
  }
  if (group.code == 0) {
    peeked_ = true;
    peekOk_ = true;
    peek_ = group;
    return false;
  }
  return true;
}

bool CadGroupReader::NextInRecord(CadGroup& group) {
  if (peeked_) {
    if (!peekOk_ || peek_.code == 0) return false;
    peeked_ = false;
    group = peek_;
    return true;
  }
  return StaysInRecord(Read(group), group);
}

std::size_t CadGroupReader::ReadRecord(std::vector<CadGroup>& groups) {
  std::size_t n = 0;
  if (peeked_) {
    if (!peekOk_ || peek_.code == 0) return 0;
    peeked_ = false;
    if (groups.empty()) groups.resize(1);
    groups[0] = peek_;
    n = 1;
  }
  const bool usual = tuned_ && !binary_;
  CadGroup* out = groups.data();
  std::size_t room = groups.size();
  for (;; ++n) {
    if (n == room) {
      groups.resize(std::max<std::size_t>(16, 2 * n));
      out = groups.data();
      room = groups.size();
    }
    // Each group is read in its place: a copy of one just written field by field would wait
    // for those writes.
    CadGroup& group = out[n];
    if (!StaysInRecord(usual ? ReadUsual(group) || ReadOther(group) : Read(group), group)) {
      return n;
    }
  }
}

bool CadGroupReader::NextLine(std::string_view& line) {
  if (pos_ >= bytes_.size()) return false;
  const char* const begin = bytes_.data() + pos_;
  const char* const end = bytes_.data() + bytes_.size();
  const char* const stop = FindLineEnd(begin, end);
  line = {begin, static_cast<std::size_t>(stop - begin)};
  pos_ = static_cast<std::size_t>(SkipLineEnd(stop, end) - bytes_.data());
  return true;
}

bool CadGroupReader::ReadAscii(CadGroup& group) {
  std::string_view codeLine;
  std::string_view valueLine;
  // Blank lines between pairs (some writers end with one) are skipped.
  do {
    if (!NextLine(codeLine)) return false;
  } while (Trim(codeLine).empty() && pos_ < bytes_.size());
  if (Trim(codeLine).empty()) return false;
  if (!ParseCode(codeLine, group.code)) {
    error_ = "not a group code: " + std::string(Trim(codeLine).substr(0, 40));
    return false;
  }
  if (!NextLine(valueLine)) valueLine = {};
  SetValue(group, Trim(valueLine));
  return true;
}

HOT_PATH bool CadGroupReader::ReadAsciiTuned(CadGroup& group) {
  // The usual pair: a code of a few digits between blanks, then any value line. Anything
  // else (a sign, a blank line, no line end) is left to ReadAscii, from the same place.
  const char* p = bytes_.data() + pos_;
  const char* const end = bytes_.data() + bytes_.size();
  int code = 0;
  if (end - p >= 4 && LineEnd(p[3]) && Digit(p[2]) && (p[1] == ' ' ? p[0] == ' ' : Digit(p[1]))) {
    // Three columns, right-aligned, as most writers give every code below 1000.
    code = p[2] - '0';
    if (p[1] != ' ') code += 10 * (p[1] - '0') + (p[0] == ' ' ? 0 : 100 * (p[0] - '0'));
    if (p[0] != ' ' && !Digit(p[0])) return false;
    p += 3;
  } else {
    while (p < end && Blank(*p)) ++p;
    if (p == end || !Digit(*p)) return false;
    for (int n = 0; p < end && Digit(*p) && n < 6; ++n) code = 10 * code + (*p++ - '0');
    while (p < end && Blank(*p)) ++p;
    if (p == end || !LineEnd(*p)) return false;
  }
  p = SkipLineEnd(p, end);
  const char* const stop = FindLineEnd(p, end);
  group.code = code;
  SetValue(group, Trim({p, static_cast<std::size_t>(stop - p)}));
  pos_ = static_cast<std::size_t>(SkipLineEnd(stop, end) - bytes_.data());
  return true;
}

namespace {

// Room the usual pair needs left in the buffer: its code line (with CRLF) and a value line of
// fewer than kUsualValue bytes with its line end, so that every byte looked at is inside it.
constexpr std::ptrdiff_t kUsualValue = 32;
constexpr std::ptrdiff_t kUsualRoom = 5 + kUsualValue + 2;

constexpr std::array<bool, 1000> kNumericCodes = [] {
  std::array<bool, 1000> numeric{};
  for (int code = 0; code < 1000; ++code) numeric[code] = IsNumericType(kValueTypes[code]);
  return numeric;
}();

}  // namespace

HOT_PATH bool CadGroupReader::ReadUsual(CadGroup& group) {
  // The usual pair, read in one go: a code in three columns, right-aligned, then a value
  // line shorter than kUsualValue, with room to spare in the buffer. Anything else is left to
  // ReadOther, from the same place.
  const char* const p = bytes_.data() + pos_;
  const char* const end = bytes_.data() + bytes_.size();
  if (end - p < kUsualRoom) return false;
  const unsigned ones = static_cast<unsigned char>(p[2]) - unsigned{'0'};
  if (ones > 9) return false;
  unsigned code = ones;
  if (p[1] != ' ') {
    const unsigned tens = static_cast<unsigned char>(p[1]) - unsigned{'0'};
    if (tens > 9) return false;
    code += 10 * tens;
    if (p[0] != ' ') {
      const unsigned hundreds = static_cast<unsigned char>(p[0]) - unsigned{'0'};
      if (hundreds > 9) return false;
      code += 100 * hundreds;
    }
  } else if (p[0] != ' ') {
    return false;
  }
  const char* value = p + 4;
  if (p[3] != '\n') {
    if (p[3] != '\r') return false;
    value += p[4] == '\n';
  }
#if defined(__SSE2__)
  // The line end among the value's first 16 bytes, the usual place.
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(value));
  const unsigned ends = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
      _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')))));
  const char* stop = value + (ends != 0 ? __builtin_ctz(ends) : 0);
  if (ends == 0) {
    stop = FindLineEnd(value + 16, value + kUsualValue);
    if (stop == value + kUsualValue) return false;
  }
#else
  const char* const stop = FindLineEnd(value, value + kUsualValue);
  if (stop == value + kUsualValue) return false;
#endif
  const char* next = stop + 1;
  if (*stop == '\r' && *next == '\n') ++next;
  pos_ = static_cast<std::size_t>(next - bytes_.data());
  const char* first = value;
  const char* last = stop;
  // A blank is below '!': one compare at each end finds the value lines to trim. An empty
  // one looks at its line end and at the code line's, both inside the buffer.
  if (static_cast<unsigned char>(*first) <= ' ' || static_cast<unsigned char>(last[-1]) <= ' ') {
    while (first != last && Blank(*first)) ++first;
    while (last != first && Blank(last[-1])) --last;
  }
  const std::string_view text(first, static_cast<std::size_t>(last - first));
  group.code = static_cast<int>(code);
  group.text = text;
  group.number = 0;
  if (!kNumericCodes[code]) {
    group.numeric = false;
    return true;
  }
  if (stop - value < 16) {
    // QuickNumber on a short value: at most 15 digits, so m stays below 10^15 < 2^53, and
    // the byte at last (a line end or a trimmed blank) ends the digits.
    const bool negative = *first == '-';
    const char* q = first + negative;
    const char* const digits = q;
    std::uint64_t m = 0;
    for (unsigned d; (d = static_cast<unsigned char>(*q) - unsigned{'0'}) <= 9; ++q) m = 10 * m + d;
    const bool some = q != digits;
    std::size_t fraction = 0;
    if (*q == '.') {
      const char* const point = ++q;
      for (unsigned d; (d = static_cast<unsigned char>(*q) - unsigned{'0'}) <= 9; ++q) {
        m = 10 * m + d;
      }
      fraction = static_cast<std::size_t>(q - point);
      if (fraction == 0) q = digits;  // "5." takes the plain path
    }
    if (q == last && some) {
      const double v = static_cast<double>(m) / kPowers[fraction];
      group.number = negative ? -v : v;
      group.numeric = true;
      return true;
    }
  }
  group.numeric = Number(text, group.number);
  return true;
}

HOT_PATH bool CadGroupReader::Number(std::string_view text, double& value) {
  // The recalled spelling first: its general reading equals the quick one where that works.
  if (text.size() == recalledSize_ && std::memcmp(text.data(), recalledText_, text.size()) == 0) {
    value = recalledValue_;
    return recalledOk_;
  }
  return QuickNumber(text.data(), text.data() + text.size(), value) || NumberRecalled(text, value);
}

bool CadGroupReader::NumberRecalled(std::string_view text, double& value) {
  // value is 0 here, as SetValue leaves it: what the general reading gives from there
  // (a failed one may still write it) is what is recalled.
  const bool ok = ParseCadNumberPlain(text, value);
  if (!text.empty() && text.size() <= kRecalled) {  // none empty: a compare has bytes to see
    std::memcpy(recalledText_, text.data(), text.size());
    recalledSize_ = text.size();
    recalledValue_ = value;
    recalledOk_ = ok;
  }
  return ok;
}

void CadGroupReader::SetValue(CadGroup& group, std::string_view text) {
  group.text = text;
  group.numeric = false;
  group.number = 0;
  if (IsNumericType(ValueTypeOf(group.code))) {
    group.numeric = tuned_ ? Number(text, group.number) : ParseCadNumberPlain(text, group.number);
  }
}

bool CadGroupReader::ReadBinary(CadGroup& group) {
  auto need = [&](std::size_t n) {
    if (pos_ + n > bytes_.size()) {
      if (pos_ < bytes_.size()) error_ = "binary DXF ends inside a group";
      pos_ = bytes_.size();
      return false;
    }
    return true;
  };
  if (shortCodes_) {
    if (!need(1)) return false;
    const int c = static_cast<unsigned char>(bytes_[pos_++]);
    if (c == 255) {
      if (!need(2)) return false;
      group.code = LittleEndian<std::uint16_t>(bytes_.data() + pos_);
      pos_ += 2;
    } else {
      group.code = c;
    }
  } else {
    if (!need(2)) return false;
    group.code = LittleEndian<std::uint16_t>(bytes_.data() + pos_);
    pos_ += 2;
  }
  group.numeric = true;
  group.text = {};
  group.number = 0;  // as an ASCII string group has it, whatever the group read before
  switch (ValueTypeOf(group.code)) {
    case CadValueType::kString: {
      const std::size_t end = bytes_.find('\0', pos_);
      if (end == std::string_view::npos) {
        error_ = "binary DXF ends inside a string";
        pos_ = bytes_.size();
        return false;
      }
      group.text = bytes_.substr(pos_, end - pos_);
      group.numeric = false;
      pos_ = end + 1;
      return true;
    }
    case CadValueType::kDouble:
      if (!need(8)) return false;
      group.number = LittleEndian<double>(bytes_.data() + pos_);
      pos_ += 8;
      return true;
    case CadValueType::kInt16:
      if (!need(2)) return false;
      group.number = LittleEndian<std::int16_t>(bytes_.data() + pos_);
      pos_ += 2;
      return true;
    case CadValueType::kInt32:
      if (!need(4)) return false;
      group.number = LittleEndian<std::int32_t>(bytes_.data() + pos_);
      pos_ += 4;
      return true;
    case CadValueType::kInt64:
      if (!need(8)) return false;
      group.number = static_cast<double>(LittleEndian<std::int64_t>(bytes_.data() + pos_));
      pos_ += 8;
      return true;
    case CadValueType::kBool:
      if (!need(1)) return false;
      group.number = static_cast<unsigned char>(bytes_[pos_++]);
      return true;
    case CadValueType::kBinary: {
      if (!need(1)) return false;
      const std::size_t n = static_cast<unsigned char>(bytes_[pos_++]);
      if (!need(n)) return false;
      group.text = bytes_.substr(pos_, n);
      group.numeric = false;
      pos_ += n;
      return true;
    }
  }
  return false;
}

}  // namespace zeq::cad
