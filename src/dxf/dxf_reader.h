#pragma once

#include <string>
#include <string_view>

#include "model/section_model.h"

namespace zeq {

enum class DxfReadStatus {
  kOk,          // the file was read to its end (whatever it held)
  kCannotOpen,  // nothing was read; the drawing stays as it was
  kReadError,   // a read failed part way; what was appended before the failure stays
};

struct DxfReadResult {
  DxfReadStatus status = DxfReadStatus::kOk;
  int errorNumber = 0;  // errno of the failing call, 0 when status is kOk
};

// Appends the LINE, ARC, CIRCLE and LWPOLYLINE geometry of an ASCII DXF file to
// model.segments and model.arcs, in file order. Never empties anything. The file is read
// through a small buffer as the lines are needed, by the same rules as ReadDxfFromMemory.
DxfReadResult ReadDxf(const std::string& path, SectionModel& model);

// The same reading rules on bytes already in memory.
void ReadDxfFromMemory(std::string_view bytes, SectionModel& model);

// Direction of travel from the first point to the second, degrees (see bulge arcs).
double DirectionAngle(double xFrom, double yFrom, double xTo, double yTo);

}  // namespace zeq
