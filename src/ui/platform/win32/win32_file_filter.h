#pragma once

// Inside the Win32 backend (and its tests): the file type list as the common file dialog
// takes it.

#include <string>
#include <vector>

#include "platform/file_dialog.h"

namespace zeq {

// "label\0pattern;pattern\0" per choice, and one more "\0" after the last (UTF-8).
std::string Win32FilterString(const std::vector<FileFilter>& filters);

}  // namespace zeq
