#include "dxf/dxf_reader.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "dxf/entity_handlers.h"
#include "dxf/open_failure.h"
#include "dxf/input_limits.h"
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

// The status for a reading that the cursor ended, by the first reason that applies.
DxfReadResult Outcome(const LineCursor& cursor) {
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

}  // namespace

// The file is read as the reader needs it, through the line cursor's buffer, so a drawing of
// any size costs a bounded buffer for its bytes, not its size in memory.
DxfReadResult ReadDxf(const std::string& path, SectionModel& model) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return OpenFailure(path, errno);
  // Only a regular file's size is known up front (a directory's end offset is no size); any
  // other input is held to the limit as it is read.
  std::error_code noSize;
  if (std::filesystem::file_size(path, noSize) > kMaxInputBytes && !noSize) {
    std::fclose(file);
    return {DxfReadStatus::kFileTooLarge, 0};
  }
  ReserveRecordsFor(FileSize(file), model);
  DxfReadResult result;
  {
    DxfReaderState state(file);
    ReadEntities(state, model);
    result = Outcome(state.cursor);
  }
  std::fclose(file);
  return result;
}

DxfReadResult ReadDxfFromMemory(std::string_view bytes, SectionModel& model) {
  if (bytes.size() > kMaxInputBytes) return {DxfReadStatus::kFileTooLarge, 0};
  ReserveRecordsFor(bytes.size(), model);
  DxfReaderState state(bytes);
  ReadEntities(state, model);
  return Outcome(state.cursor);
}

}  // namespace zeq
