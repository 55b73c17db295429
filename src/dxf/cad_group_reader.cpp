#include "dxf/cad_group_reader.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace zeq::cad {
namespace {

constexpr std::string_view kBinarySentinel("AutoCAD Binary DXF\r\n\x1a\0", 22);

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Strict decimal number; a leading '+' is accepted, as writers emit it.
bool ParseDouble(std::string_view s, double& value) {
  s = Trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && ptr == s.data() + s.size();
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

}  // namespace

CadValueType ValueTypeOf(int code) {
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

CadGroupReader::CadGroupReader(std::string_view bytes) : bytes_(bytes) {
  if (bytes_.substr(0, kBinarySentinel.size()) == kBinarySentinel) {
    binary_ = true;
    pos_ = kBinarySentinel.size();
    // The first group is 0/SECTION: a two-byte code starts with two zero bytes.
    shortCodes_ = !(pos_ + 1 < bytes_.size() && bytes_[pos_] == 0 && bytes_[pos_ + 1] == 0);
  }
}

bool CadGroupReader::Peek(CadGroup& group) {
  if (!peeked_) {
    peekOk_ = binary_ ? ReadBinary(peek_) : ReadAscii(peek_);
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
  return binary_ ? ReadBinary(group) : ReadAscii(group);
}

bool CadGroupReader::NextLine(std::string_view& line) {
  if (pos_ >= bytes_.size()) return false;
  std::size_t end = pos_;
  while (end < bytes_.size() && bytes_[end] != '\n' && bytes_[end] != '\r' &&
         bytes_[end] != '\x1a') {
    ++end;
  }
  line = bytes_.substr(pos_, end - pos_);
  if (end < bytes_.size() && bytes_[end] == '\x1a') {
    pos_ = bytes_.size();  // Ctrl-Z: the end of a DOS text file
    return !line.empty();
  }
  pos_ = end;
  if (pos_ < bytes_.size() && bytes_[pos_] == '\r') ++pos_;
  if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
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
  group.text = Trim(valueLine);
  group.numeric = false;
  group.number = 0;
  if (ValueTypeOf(group.code) != CadValueType::kString &&
      ValueTypeOf(group.code) != CadValueType::kBinary) {
    group.numeric = ParseDouble(group.text, group.number);
  }
  return true;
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
