#pragma once

#include <string>
#include <unordered_map>

#include "dxf/cad_drawing.h"
#include "dxf/cad_entities.h"
#include "dxf/cad_geometry.h"

namespace zeq::cad {

// What one reading may produce after every INSERT and MINSERT is expanded. A drawing past
// a bound gets a clear error instead of a hang or gigabytes of memory.
inline constexpr long long kMaxCadEdges = 1LL << 21;      // edges (curve pieces)
inline constexpr long long kMaxCadPoles = 1LL << 22;      // Bézier control points
inline constexpr long long kMaxCadInstances = 1LL << 22;  // block instances (MINSERT cells)
inline constexpr int kMaxCadNesting = 64;                 // blocks within blocks

struct CadBlock {
  std::string name;  // as written
  CadPoint base;
  CadContent content;
};

using CadBlocks = std::unordered_map<std::string, CadBlock>;  // keyed by upper-case name

// Expands model space into drawing.edges/poles/weights in world coordinates, leaving out
// what lies on hidden layers (an entity on layer 0 in a block takes its INSERT's layer).
// False, with the message, when a block inserts itself or a bound is passed. model is
// consumed.
// extent is the box of the drawing's edges and poles (see CadExtent).
bool ExpandModelSpace(CadContent&& model, const CadBlocks& blocks, const CadLayers& layers,
                      CadDrawing& drawing, CadExtent& extent, std::string& message);

}  // namespace zeq::cad
