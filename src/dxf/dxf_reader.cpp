#include "dxf/dxf_reader.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "dxf/entity_handlers.h"
#include "dxf/input_limits.h"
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

DxfReadResult ReadOutcome(const LineCursor& cursor) {
  switch (cursor.LimitOverrun()) {
    case LineCursor::Overrun::kLineTooLong:
      return {DxfReadStatus::kLineTooLong, 0};
    case LineCursor::Overrun::kInputTooLarge:
      return {DxfReadStatus::kFileTooLarge, 0};
    case LineCursor::Overrun::kNone:
      break;
  }
  if (cursor.ReadError() != 0) return {DxfReadStatus::kReadError, cursor.ReadError()};
  return {};
}

// The file is read as the reader needs it, through the line cursor's buffer, so a drawing of
// any size costs a bounded buffer for its bytes, not its size in memory.
DxfReadResult ReadDxf(const std::string& path, SectionModel& model) {
  DxfFile file;
  if (const DxfReadResult opened = OpenDxfFile(path, file); !file) return opened;
  ReserveRecordsFor(FileSize(file.get()), model);
  DxfReaderState state(file.get());
  ReadEntities(state, model);
  return ReadOutcome(state.cursor);
}

DxfReadResult ReadDxfFromMemory(std::string_view bytes, SectionModel& model) {
  if (bytes.size() > kMaxInputBytes) return {DxfReadStatus::kFileTooLarge, 0};
  ReserveRecordsFor(bytes.size(), model);
  DxfReaderState state(bytes);
  ReadEntities(state, model);
  return ReadOutcome(state.cursor);
}

}  // namespace zeq
