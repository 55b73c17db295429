#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dxf/cad_drawing.h"
#include "dxf/cad_geometry.h"
#include "dxf/cad_group_reader.h"

namespace zeq::cad {

// The LAYER table: off (negative colour, group 62) and frozen (flag 70 bit 1) layers hide
// their entities. Names compare in upper case, as CAD programs compare them.
class CadLayers {
 public:
  CadLayers();
  std::uint32_t Id(std::string_view name);  // adds an unknown layer as visible
  void Set(std::string_view name, bool off, bool frozen);
  bool Off(std::uint32_t id) const { return off_[id]; }
  bool Frozen(std::uint32_t id) const { return frozen_[id]; }
  static constexpr std::uint32_t kLayerZero = 0;  // "0": block entities on it take the INSERT's

 private:
  std::unordered_map<std::string, std::uint32_t> ids_;
  std::vector<bool> off_;
  std::vector<bool> frozen_;
};

// An INSERT or MINSERT as written, in its block's (or model space's) coordinates.
struct CadInsert {
  std::string block;  // upper case
  CadPoint insertion;
  double xScale = 1, yScale = 1;
  double rotationDegrees = 0;
  long long columns = 1, rows = 1;
  double columnSpacing = 0, rowSpacing = 0;
  Affine2 ocs;  // the INSERT's own object coordinate system
  std::uint32_t layer = 0;
};

// Where entities are read to: one block definition, or model space.
struct CadContent {
  std::vector<CadEdge> edges;
  std::vector<std::uint32_t> edgeLayers;  // parallel to edges
  std::vector<CadPoint> poles;
  std::vector<double> weights;
  std::vector<CadInsert> inserts;
};

// Everything an entity may add to besides its content.
struct CadReadContext {
  CadLayers layers;
  CadLeftOut leftOut;
  std::vector<std::string> warnings;
  long long poleBudget = 0;  // poles still allowed before the reading stops
  bool overBudget = false;
};

// One entity's groups (everything from its 0 group to the next).
struct CadEntity {
  std::string kind;  // upper case
  std::vector<CadGroup> groups;
};

// Reads one entity into content. A POLYLINE takes its VERTEX entities with it.
void AddEntity(const CadEntity& entity, const std::vector<CadEntity>& vertices, CadContent& content,
               CadReadContext& context);

// The upper-case spelling of a name.
std::string Upper(std::string_view s);

}  // namespace zeq::cad
