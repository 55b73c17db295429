#include <cerrno>
#include <cstdio>

#include "dxf/dxf_reader.h"
#include "dxf/entity_handlers.h"

namespace zeq {

// The file is read as the reader needs it, through the line cursor's buffer, so a drawing of
// any size costs a few hundred kilobytes for its bytes (holding the whole file first cost its
// size in memory and the time to fault that memory in).
DxfReadResult ReadDxf(const std::string& path, SectionModel& model) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return {DxfReadStatus::kCannotOpen, errno};
  const int segmentsBefore = model.segments.GetSize();
  const int arcsBefore = model.arcs.GetSize();
  int error = 0;
  {
    DxfReaderState state(file);
    ReadEntities(state, model);
    error = state.cursor.ReadError();
  }
  std::fclose(file);
  // A failed read appends nothing: what the part before the failure gave is taken back.
  if (error != 0) {
    model.segments.SetSize(segmentsBefore);
    model.arcs.SetSize(arcsBefore);
    return {DxfReadStatus::kReadError, error};
  }
  return {};
}

}  // namespace zeq
