#include "app/load_section.h"

#include <cstring>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

#include "contour/arc_flattening.h"
#include "contour/region_assembly.h"
#include "dxf/dxf_reader.h"

namespace zeq {
namespace {

LoadResult FromRead(const DxfReadResult& read) {
  switch (read.status) {
    case DxfReadStatus::kOk:
      return {};
    case DxfReadStatus::kCannotOpen:
      return {LoadStatus::kCannotOpen, read.errorNumber};
    case DxfReadStatus::kReadError:
      return {LoadStatus::kReadError, read.errorNumber};
    case DxfReadStatus::kLineTooLong:
      return {LoadStatus::kLineTooLong, 0};
    case DxfReadStatus::kFileTooLarge:
      return {LoadStatus::kFileTooLarge, 0};
  }
  return {LoadStatus::kReadError, 0};
}

// A path that names something other than a regular file. One that cannot be looked at (it
// does not exist, or a folder on the way is closed) is left to the opening, whose errno
// says why.
bool NamesOtherThanRegularFile(const std::string& path) {
  std::error_code unknown;
  const std::filesystem::file_status status = std::filesystem::status(path, unknown);
  if (unknown) return false;
  return status.type() != std::filesystem::file_type::regular;
}

// Releases all the model holds, leaving it as a new one. Releasing allocates nothing.
void EmptyModel(SectionModel& model) {
  model.endpoints.SetSize(0);
  model.segments.SetSize(0);
  model.arcs.SetSize(0);
  for (Region& region : model.regions) region.SetSize(0);
  model.regionCount = 0;
  model.extentX = 0;
  model.extentY = 0;
}

// The read command's order around a reading step: unless the input is refused, empty, read,
// and unless the reading stopped part way, flatten and assemble. A file that did not open
// has given nothing and is assembled as such. Both programs run this and only this.
template <typename Refuse, typename Read>
LoadResult RunReadCommand(SectionModel& model, Refuse refuse, Read read) {
  try {
    if (refuse()) return {LoadStatus::kNotRegularFile, 0};
    model.endpoints.SetSize(0);
    model.segments.SetSize(0);
    model.arcs.SetSize(0);
    const LoadResult result = FromRead(read());
    if (result.status != LoadStatus::kOk && result.status != LoadStatus::kCannotOpen) {
      return result;
    }
    FlattenArcs(model);
    BuildRegions(model);
    return result;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {  // an array asked for more than it can address
  }
  EmptyModel(model);
  return {LoadStatus::kOutOfMemory, 0};
}

}  // namespace

LoadResult LoadSection(const std::string& path, SectionModel& model, const LoadOptions& options) {
  return RunReadCommand(
      model, [&] { return options.regularFileOnly && NamesOtherThanRegularFile(path); },
      [&] { return ReadDxf(path, model); });
}

LoadResult LoadSectionFromMemory(std::string_view bytes, SectionModel& model, const LoadOptions&) {
  return RunReadCommand(
      model, [] { return false; }, [&] { return ReadDxfFromMemory(bytes, model); });
}

std::string LoadFailureReason(const LoadResult& result) {
  switch (result.status) {
    case LoadStatus::kOk:
      return {};
    case LoadStatus::kLineTooLong:
      return "line too long";
    case LoadStatus::kFileTooLarge:
      return "file too large";
    case LoadStatus::kNotRegularFile:
      return "not a regular file";
    case LoadStatus::kOutOfMemory:
      return "out of memory";
    case LoadStatus::kCannotOpen:
    case LoadStatus::kReadError:
      break;
  }
  return result.errorNumber != 0 ? std::strerror(result.errorNumber) : "read error";
}

}  // namespace zeq
