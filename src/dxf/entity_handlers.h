#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "dxf/arc_geometry.h"
#include "dxf/dxf_reader.h"
#include "dxf/line_cursor.h"
#include "model/section_model.h"

namespace zeq {

// The values an entity kind has read so far. They live for the whole read and are not reset
// between entities: an entity that lacks a group takes the value the previous one of its kind
// set (0 before any did).
struct LineHolders {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
};

struct ArcHolders {
  double cx = 0;
  double cy = 0;
  double r = 0;
  double startAngle = 0;
};

struct CircleHolders {
  double cx = 0;
  double cy = 0;
};

// One polyline vertex as read; its y is 0 until a 20 group sets it.
struct PolylineVertex {
  double x = 0;
  double y = 0;
  double bulge = 0;
};

// Everything one read of a drawing keeps: the group texts, the end flag, the holders, the
// polyline's working storage (kept between polylines so it is not allocated for each one) and
// the angle terms of the last bulge.
struct DxfReaderState {
  explicit DxfReaderState(std::string_view bytes) : cursor(bytes) {}
  explicit DxfReaderState(std::FILE* file) : cursor(file) {}

  LineCursor cursor;
  std::string_view codeText;
  std::string_view valueText;
  bool endFlag = false;
  LineHolders line;
  ArcHolders arc;
  CircleHolders circle;
  std::vector<PolylineVertex> vertices;
  BulgeAngleTerms bulgeTerms;
};

// Appends the drawing's geometry: passes over everything up to "ENTITIES", then reads the
// entities to the end of the input.
void ReadEntities(DxfReaderState& state, SectionModel& model);

// Reads the next group into the state and sets its end flag. Inline: it runs once per group,
// the innermost step of every reading, and a call there would be paid for every group.
inline void ReadGroup(DxfReaderState& state, bool lookAhead) {
  state.endFlag = ReadGroupPair(state.cursor, state.codeText, state.valueText, lookAhead);
}

// The handlers run right after the value line that names their kind. Each leaves the end
// flag of its last read in the state, which tells the scan whether to go on.
void ReadLineEntity(DxfReaderState& state, SectionModel& model);
void ReadArcEntity(DxfReaderState& state, SectionModel& model);
void ReadCircleEntity(DxfReaderState& state, SectionModel& model);
void ReadPolylineEntity(DxfReaderState& state, SectionModel& model);

// A polyline's groups, shared by every reading of them: skips to the 90 group (false when the
// input ends first), then takes vertex groups until a 0 group (left for the scan), the end of
// the input, or the 10 group of vertex declared + 1.
bool FindPolylineVertexCount(DxfReaderState& state, int& declared);
void ReadPolylineVertices(DxfReaderState& state, std::int64_t declared, bool& closed);

// The status of a reading that the cursor ended, by the first reason that applies: a limit
// passed, then a failed read.
DxfReadResult ReadOutcome(const LineCursor& cursor);

}  // namespace zeq
