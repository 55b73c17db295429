#include "dxf/open_failure.h"

#include <cerrno>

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

}  // namespace zeq
