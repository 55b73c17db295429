#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "dxf/dxf_reader.h"

namespace zeq {

// What the reader reports when opening path for reading failed with the given errno. Linux
// opens a directory and fails its first read with EISDIR; Windows refuses to open it, with
// EACCES. Both are reported as Linux does, a read error "Is a directory", so that the message
// is the same everywhere.
DxfReadResult OpenFailure(const std::string& path, int error);

// An open drawing, closed however its reading ends (an exception from a failed allocation
// included), so that no reading leaves its file open.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using DxfFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens path for reading into `file`. Leaves `file` empty, with the result that ends the
// reading, when the file does not open or a regular file's size is past the input limit
// (only a regular file's size is known up front; a directory's end offset is no size).
DxfReadResult OpenDxfFile(const std::string& path, DxfFile& file);

}  // namespace zeq
