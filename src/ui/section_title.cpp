#include "section_title.h"

#include "platform/error_box.h"

namespace zeq {
namespace {

bool IsSeparator(char c) {
#ifdef _WIN32
  return c == '/' || c == '\\';
#else
  return c == '/';
#endif
}

// A name holds any bytes but a '/'; a control character in a title would break its line or
// act on whatever shows it.
std::string Printable(std::string name) {
  for (char& c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) c = '?';
  }
  return name;
}

}  // namespace

std::string FileNameOf(const std::string& path) {
  std::size_t start = path.size();
  while (start > 0 && !IsSeparator(path[start - 1])) --start;
  return start == path.size() ? path : path.substr(start);
}

std::string SectionTitle(const std::string& caption, const std::string& current,
                         const std::string& path, const LoadResult& load, int regionCount) {
  const std::string named = caption + " - " + Printable(FileNameOf(path));
  switch (load.status) {
    case LoadStatus::kOk:
      return regionCount > 0 ? named + " (" + std::to_string(regionCount) + "个区域)"
                             : named + " (未找到封闭区域)";
    case LoadStatus::kCannotOpen:
      return named + " (无法打开: " + ErrorNumberReason(load.errorNumber) + ")";
    case LoadStatus::kOutOfMemory:
      return caption;
    default:
      return current;
  }
}

}  // namespace zeq
