#include "app/load_section.h"

#include <cstring>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "contour/arc_flattening.h"
#include "contour/exact_regions.h"
#include "contour/region_assembly.h"
#include "dxf/dxf_reader.h"
#include "dxf/exact_reading.h"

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
template <typename Refuse, typename Read, typename Assemble>
LoadResult RunReadCommand(SectionModel& model, Refuse refuse, Read read, Assemble assemble) {
  try {
    if (refuse()) return {LoadStatus::kNotRegularFile, 0};
    model.endpoints.SetSize(0);
    model.segments.SetSize(0);
    model.arcs.SetSize(0);
    const LoadResult result = FromRead(read());
    if (result.status != LoadStatus::kOk && result.status != LoadStatus::kCannotOpen) {
      return result;
    }
    assemble();
    return result;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {  // an array asked for more than it can address
  }
  EmptyModel(model);
  return {LoadStatus::kOutOfMemory, 0};
}

// The default assembly: the arcs flattened into chords, then merged and walked.
void AssembleWithChords(SectionModel& model) {
  FlattenArcs(model);
  BuildRegions(model);
}

// The read command for the true curves around a reading step that fills the segments and
// their curves: the regions are assembled with their curves into the section.
template <typename Refuse, typename ReadExact>
LoadResult RunExactReadCommand(Section& section, Refuse refuse, ReadExact readExact) {
  std::vector<CurveEdge> segmentCurves;
  const LoadResult result = RunReadCommand(
      section.model, refuse, [&] { return readExact(segmentCurves); },
      [&] {
        section.curves = BuildExactRegions(section.model, segmentCurves);
        section.exact = true;
      });
  if (result.status == LoadStatus::kOutOfMemory) {
    section.curves = RegionCurves{};
    section.exact = false;
  }
  return result;
}

// The curves of a section read with chords: none, so that a stale curve never meets the new
// regions.
void DropCurves(Section& section, const LoadResult& result) {
  if (result.status == LoadStatus::kNotRegularFile) return;
  if (result.status == LoadStatus::kOk || result.status == LoadStatus::kCannotOpen ||
      result.status == LoadStatus::kOutOfMemory) {
    for (std::vector<CurveEdge>& edges : section.curves.edges) std::vector<CurveEdge>().swap(edges);
    section.exact = false;
  }
}

}  // namespace

LoadResult LoadSection(const std::string& path, SectionModel& model, const LoadOptions& options) {
  return RunReadCommand(
      model, [&] { return options.regularFileOnly && NamesOtherThanRegularFile(path); },
      [&] { return ReadDxf(path, model); }, [&] { AssembleWithChords(model); });
}

LoadResult LoadSectionFromMemory(std::string_view bytes, SectionModel& model, const LoadOptions&) {
  return RunReadCommand(
      model, [] { return false; }, [&] { return ReadDxfFromMemory(bytes, model); },
      [&] { AssembleWithChords(model); });
}

LoadResult LoadSection(const std::string& path, Section& section, const LoadOptions& options) {
  const auto refuse = [&] { return options.regularFileOnly && NamesOtherThanRegularFile(path); };
  if (options.exact) {
    return RunExactReadCommand(section, refuse, [&](std::vector<CurveEdge>& segmentCurves) {
      return ReadDxfExact(path, section.model, segmentCurves);
    });
  }
  const LoadResult result = LoadSection(path, section.model, options);
  DropCurves(section, result);
  return result;
}

LoadResult LoadSectionFromMemory(std::string_view bytes, Section& section,
                                 const LoadOptions& options) {
  if (options.exact) {
    return RunExactReadCommand(
        section, [] { return false; },
        [&](std::vector<CurveEdge>& segmentCurves) {
          return ReadDxfExactFromMemory(bytes, section.model, segmentCurves);
        });
  }
  const LoadResult result = LoadSectionFromMemory(bytes, section.model, options);
  DropCurves(section, result);
  return result;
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
