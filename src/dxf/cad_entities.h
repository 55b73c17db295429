#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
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
  std::uint32_t IdOfNew(std::string_view name);
  std::unordered_map<std::string, std::uint32_t> ids_;
  // The name last asked for, as written: entities mostly come in runs on one layer.
  std::string lastName_;
  std::uint32_t lastId_ = 0;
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
  // The box of the edges (not the poles) on each layer, by layer id, taken as they are read.
  std::vector<CadExtent> layerExtents;
};

// A polyline vertex in its object coordinates, with the bulge of the span it starts.
struct CadVertex {
  CadPoint p;
  double bulge = 0;
};

// Everything an entity may add to besides its content.
struct CadReadContext {
  CadLayers layers;
  CadLeftOut leftOut;
  std::vector<std::string> warnings;
  long long poleBudget = 0;  // poles still allowed before the reading stops
  bool overBudget = false;
  std::vector<CadVertex> vertices;  // the polyline being read, kept from one to the next
};

// The records the reading tells apart by the name of their 0 group, in any letter case.
// Kinds that are only counted as left out share one value.
enum class CadRecord : std::uint8_t {
  kOther,  // POINT, XLINE, RAY, IMAGE, VIEWPORT and the unknown
  kEof,
  kSection,
  kEndSection,
  kTable,
  kEndTable,
  kLayer,
  kBlock,
  kEndBlock,
  kVertex,
  kSeqEnd,
  kLine,
  kArc,
  kCircle,
  kLwPolyline,
  kPolyline,
  kEllipse,
  kSpline,
  kInsert,
  kMInsert,
  kText,       // TEXT, MTEXT, ATTRIB, ATTDEF
  kDimension,  // DIMENSION, LEADER, MULTILEADER, MLEADER, TOLERANCE, ARC_DIMENSION, ...
  kHatch,      // HATCH, SOLID, TRACE, WIPEOUT, MPOLYGON
  kThreeD,     // 3DFACE, 3DSOLID, BODY, REGION, MESH, SURFACE, POLYFACE, PLANESURFACE
};

CadRecord RecordOf(std::string_view name);
// The upper-case name of a record that has one kind alone ("" for the shared ones).
std::string_view RecordName(CadRecord record);

// One entity's groups (everything from its 0 group to the next).
struct CadEntity {
  CadEntity() = default;
  CadEntity(CadEntity&&) noexcept = default;
  CadEntity& operator=(CadEntity&&) noexcept = default;
  // A copy's groups would still point into the original's storage.
  CadEntity(const CadEntity&) = delete;
  CadEntity& operator=(const CadEntity&) = delete;

  CadRecord kind = CadRecord::kOther;
  std::span<const CadGroup> groups;  // the first of storage
  // Kept from one record to the next (see CadGroupReader::ReadRecord): a move keeps its
  // elements in place, and so groups valid.
  std::vector<CadGroup> storage;
};
static_assert(std::is_nothrow_move_constructible_v<CadEntity>,
              "a vector of entities must move them, keeping their groups in place");

// Reads one entity into content. A POLYLINE takes its VERTEX entities with it. In model space
// an entity with group 67 = 1 belongs to paper space: it is only counted.
void AddEntity(const CadEntity& entity, std::span<const CadEntity> vertices, bool modelSpace,
               CadContent& content, CadReadContext& context);

// The upper-case spelling of a name.
std::string Upper(std::string_view s);
// Whether s spelled in upper case is upper (which is in upper case).
bool EqualsUpper(std::string_view s, std::string_view upper);

}  // namespace zeq::cad
