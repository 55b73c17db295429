#pragma once

#include <string>
#include <string_view>

#include "dxf/cad_drawing.h"

namespace zeq::cad {

struct CadReadOptions {
  // "" to follow $INSUNITS (see cad_units.h), or "mm", "cm", "m", "in", "ft".
  std::string units;
};

enum class CadReadStatus {
  kOk,
  kCannotOpen,  // the file could not be read
  kBadOption,   // an unknown units name
  kTooComplex,  // a block inserts itself, or the expansion passes a bound (cad_blocks.h)
};

struct CadReadResult {
  CadReadStatus status = CadReadStatus::kOk;
  std::string message;  // what went wrong, for the user; empty when kOk
};

// Reads an ASCII or binary DXF as a CAD program shows its model space: HEADER ($ACADVER,
// $INSUNITS), the LAYER table, BLOCKS and ENTITIES, every INSERT expanded, hidden layers and
// paper space left out, coordinates in millimetres. The drawing is emptied first; on an error
// it stays empty.
CadReadResult ReadCadDxf(const std::string& path, const CadReadOptions& options,
                         CadDrawing& drawing);
CadReadResult ReadCadDxfFromMemory(std::string_view bytes, const CadReadOptions& options,
                                   CadDrawing& drawing);

}  // namespace zeq::cad
