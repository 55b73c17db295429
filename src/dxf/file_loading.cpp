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
  int error = 0;
  {
    DxfReaderState state(file);
    ReadEntities(state, model);
    error = state.cursor.ReadError();
  }
  std::fclose(file);
  // A failed read ends the reading; what the file gave before the failure stays appended.
  if (error != 0) return {DxfReadStatus::kReadError, error};
  return {};
}

}  // namespace zeq
