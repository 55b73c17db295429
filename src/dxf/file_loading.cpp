#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "dxf/dxf_reader.h"

namespace zeq {
namespace {

// A whole file in one buffer, so the reader parses from memory with no per-line copies.
struct FileBytes {
  std::unique_ptr<char[]> data;
  std::size_t size = 0;
};

// Reads the file to its end: one read when its size is known up front, more (with a growing
// buffer) only if it turns out longer.
DxfReadResult LoadFile(const std::string& path, FileBytes& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return {DxfReadStatus::kCannotOpen, errno};

  std::error_code sizeError;
  const std::uintmax_t known = std::filesystem::file_size(path, sizeError);
  // One byte more than the known size lets the first read see the end of the file.
  std::size_t capacity = sizeError ? 4096 : static_cast<std::size_t>(known) + 1;
  bytes.data = std::make_unique_for_overwrite<char[]>(capacity);

  DxfReadResult result;
  for (;;) {
    errno = 0;
    bytes.size += std::fread(bytes.data.get() + bytes.size, 1, capacity - bytes.size, file);
    if (bytes.size < capacity) {
      if (std::ferror(file)) result = {DxfReadStatus::kReadError, errno != 0 ? errno : EIO};
      break;
    }
    auto grown = std::make_unique_for_overwrite<char[]>(capacity * 2);
    std::copy(bytes.data.get(), bytes.data.get() + bytes.size, grown.get());
    bytes.data = std::move(grown);
    capacity *= 2;
  }
  std::fclose(file);
  return result;
}

}  // namespace

DxfReadResult ReadDxf(const std::string& path, SectionModel& model) {
  FileBytes bytes;
  const DxfReadResult result = LoadFile(path, bytes);
  // A failed read appends nothing: the drawing is parsed only once it is whole in memory.
  if (result.status == DxfReadStatus::kOk) {
    ReadDxfFromMemory(std::string_view(bytes.data.get(), bytes.size), model);
  }
  return result;
}

}  // namespace zeq
