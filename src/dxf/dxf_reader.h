#pragma once

#include <string>
#include <string_view>

#include "model/section_model.h"

namespace zeq {

enum class DxfReadStatus {
  kOk,            // the input was read to its end (whatever it held)
  kCannotOpen,    // nothing was read; the drawing stays as it was
  kReadError,     // a read failed part way; what was appended before the failure stays
  kLineTooLong,   // a line passed kMaxLineBytes; what the lines before it gave stays
  kFileTooLarge,  // the input passed kMaxInputBytes; a file whose size says so is not read
};

struct DxfReadResult {
  DxfReadStatus status = DxfReadStatus::kOk;
  int errorNumber = 0;  // errno of the failing call for kCannotOpen and kReadError, else 0
};

// Appends the LINE, ARC, CIRCLE and LWPOLYLINE geometry of an ASCII DXF file to
// model.segments and model.arcs, in file order. Never empties anything. The file is read
// through a small buffer as the lines are needed, by the same rules as ReadDxfFromMemory;
// a pipe or a device is read too, up to the input limits (dxf/input_limits.h).
DxfReadResult ReadDxf(const std::string& path, SectionModel& model);

// The same reading rules and limits on bytes already in memory; never kCannotOpen or
// kReadError.
DxfReadResult ReadDxfFromMemory(std::string_view bytes, SectionModel& model);

}  // namespace zeq
