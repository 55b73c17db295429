#pragma once

#include <string>

#include "dxf/dxf_reader.h"

namespace zeq {

// What the reader reports when opening path for reading failed with the given errno. Linux
// opens a directory and fails its first read with EISDIR; Windows refuses to open it, with
// EACCES. Both are reported as Linux does, a read error "Is a directory", so that the message
// is the same everywhere.
DxfReadResult OpenFailure(const std::string& path, int error);

}  // namespace zeq
