#include <cerrno>
#include <cstdio>

#include "dxf/dxf_reader.h"
#include "dxf/entity_handlers.h"
#include "dxf/open_failure.h"
#include "dxf/record_output.h"

namespace zeq {

namespace {

// The size of an open file in bytes, 0 when it cannot be told (a pipe); reading starts at the
// beginning afterwards either way.
std::size_t FileSize(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return 0;
  const long size = std::ftell(file);
  std::rewind(file);
  return size > 0 ? static_cast<std::size_t>(size) : 0;
}

}  // namespace

// The file is read as the reader needs it, through the line cursor's buffer, so a drawing of
// any size costs a few hundred kilobytes for its bytes (holding the whole file first cost its
// size in memory and the time to fault that memory in).
DxfReadResult ReadDxf(const std::string& path, SectionModel& model) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return OpenFailure(path, errno);
  ReserveRecordsFor(FileSize(file), model);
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
