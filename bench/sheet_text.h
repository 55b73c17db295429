#pragma once

#include <string>

namespace zeq {

// Segments one plate of the sheet gives after arc flattening: a rounded outline of 20, two
// bores of 16, a window of 4 and a slot of 14.
inline constexpr int kSegmentsPerPlate = 70;

// DXF text of a sheet of `plates` plates with a HEADER and a BLOCKS section in front, laid
// out as make_sheet.py writes it (LF line ends, a shorter header): every plate a closed
// LWPOLYLINE with bulged corners, two CIRCLEs, four LINEs and a slot of two LINEs and two ARCs.
std::string MakeSheetText(int plates);

}  // namespace zeq
