#include "dxf/entity_handlers.h"
#include "dxf/text_conversion.h"

namespace zeq {
namespace {

// Passes over everything up to a value line "ENTITIES", whatever its group code and section;
// false when the input ends first.
bool FindEntities(DxfReaderState& state) {
  for (;;) {
    ReadGroup(state, false);
    if (EqualsIgnoringCase(TrimWhiteSpace(state.valueText), "ENTITIES")) return !state.endFlag;
    if (state.endFlag) return false;
  }
}

// Starts the handler whose kind a value line names, whatever its group code. Section and file
// end markers mean nothing here: the scan runs to the end of the input.
void ScanEntities(DxfReaderState& state, SectionModel& model) {
  for (;;) {
    ReadGroup(state, false);
    const std::string_view name = TrimWhiteSpace(state.valueText);
    if (EqualsIgnoringCase(name, "LINE")) {
      ReadLineEntity(state, model);
    } else if (EqualsIgnoringCase(name, "ARC")) {
      ReadArcEntity(state, model);
    } else if (EqualsIgnoringCase(name, "CIRCLE")) {
      ReadCircleEntity(state, model);
    } else if (EqualsIgnoringCase(name, "LWPOLYLINE")) {
      ReadPolylineEntity(state, model);
    }
    if (state.endFlag) return;
  }
}

}  // namespace

void ReadEntities(DxfReaderState& state, SectionModel& model) {
  if (FindEntities(state)) ScanEntities(state, model);
}

}  // namespace zeq
