#include "dxf/open_failure.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "dxf/input_limits.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace zeq {

DxfReadResult OpenFailure(const std::string& path, int error) {
#ifdef _WIN32
  // The ANSI call, so that the name is read in the same code page as fopen reads it.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (error == EACCES && attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return {DxfReadStatus::kReadError, EISDIR};
  }
#else
  (void)path;
#endif
  return {DxfReadStatus::kCannotOpen, error};
}

DxfReadResult OpenDxfFile(const std::string& path, DxfFile& file) {
  file.reset(std::fopen(path.c_str(), "rb"));
  if (!file) return OpenFailure(path, errno);
  std::error_code noSize;
  if (std::filesystem::file_size(path, noSize) > kMaxInputBytes && !noSize) {
    file.reset();
    return {DxfReadStatus::kFileTooLarge, 0};
  }
  return {};
}

}  // namespace zeq
