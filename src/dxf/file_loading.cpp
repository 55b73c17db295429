#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "dxf/dxf_reader.h"
#include "dxf/entity_handlers.h"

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
  if (!file) return {DxfReadStatus::kCannotOpen, errno};
  // Room for the records a drawing of this size holds, so that the arrays do not grow by
  // copying themselves several times over: a record takes well over 64 bytes of DXF text,
  // and only what is filled is touched. Beyond 4 million records (a 256 MB file) the arrays
  // grow as they must, so that no size asks for more address space than it could fill.
  constexpr std::size_t kMostExpected = std::size_t{1} << 22;
  const std::size_t expected = std::min(FileSize(file) / 64, kMostExpected);
  model.segments.Reserve(static_cast<std::size_t>(model.segments.GetSize()) + expected);
  model.arcs.Reserve(static_cast<std::size_t>(model.arcs.GetSize()) + expected);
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
