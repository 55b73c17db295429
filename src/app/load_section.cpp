#include "app/load_section.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "contour/arc_flattening.h"
#include "contour/exact_regions.h"
#include "contour/region_assembly.h"
#include "dxf/cad_reader.h"
#include "dxf/dxf_reader.h"
#include "dxf/exact_reading.h"
#include "dxf/input_limits.h"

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

// The model's regions for a CAD section: the first kMaxRegions loops as their fine polygons,
// header flag 1 for material and 0 for holes, all moved so that the lowest x and y are 0 as
// the default assembly leaves them; the extents in tenths of a millimetre.
void FillCadRegions(CadSection& cadSection, SectionModel& model) {
  EmptyModel(model);
  std::vector<std::vector<cad::CadPoint>> polygons;
  const cad::CadLoopSet& loops = cadSection.loops;
  const bool any = !loops.loops.empty();
  const double minX = any ? loops.low.x : 0, minY = any ? loops.low.y : 0;
  const double maxX = any ? loops.high.x : 0, maxY = any ? loops.high.y : 0;
  const std::size_t shown = std::min(loops.loops.size(), std::size_t{kMaxRegions});
  for (std::size_t i = 0; i < shown; ++i) {
    polygons.push_back(cad::LoopPolygon(cadSection.drawing, loops.loops[i]));
  }
  for (std::size_t i = 0; i < polygons.size(); ++i) {
    Region& region = model.regions[i];
    const std::vector<cad::CadPoint>& polygon = polygons[i];
    region.Reserve(polygon.size() + 2);
    const bool material = cadSection.loops.loops[i].role == cad::CadLoopRole::kMaterial;
    region.Add(Vertex{0, 0, material ? 1 : 0});
    for (const cad::CadPoint& p : polygon) region.Add(Vertex{p.x - minX, p.y - minY, 0});
    if (!polygon.empty()) region.Add(region[1]);
  }
  model.regionCount = static_cast<int>(polygons.size());
  cadSection.minX = cadSection.originX = minX;
  cadSection.minY = cadSection.originY = minY;
  model.extentX = (maxX - minX) * 10;
  model.extentY = (maxY - minY) * 10;
}

// Whether the file opens and is within the size limit, with the statuses of the default
// reading; the CAD reader then reads it through its own small buffer.
LoadResult CheckCadFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return {LoadStatus::kCannotOpen, errno};
  std::fclose(file);
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (!error && size > kMaxInputBytes) return {LoadStatus::kFileTooLarge, 0};
  return {};
}

// The whole of a file that is not a regular one (a pipe has no size to stream against),
// with the statuses of the default reading.
LoadResult ReadWholeFile(const std::string& path, std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return {LoadStatus::kCannotOpen, errno};
  char buffer[1 << 16];
  LoadResult result;
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
    if (bytes.size() + got > kMaxInputBytes) {
      result = {LoadStatus::kFileTooLarge, 0};
      break;
    }
    bytes.append(buffer, got);
    if (got < sizeof buffer) {
      if (std::ferror(file)) result = {LoadStatus::kReadError, errno};
      break;
    }
  }
  std::fclose(file);
  return result;
}

// The CAD reading into a new CadSection, taken by the section only when it succeeded (or
// when the file did not open, which reads as an empty drawing).
// `check` gives the statuses of the default reading before the read; `read` reads the
// drawing.
template <typename Refuse, typename Check, typename Read>
LoadResult RunCadReadCommand(Section& section, Refuse refuse, Check check, Read read) {
  try {
    if (refuse()) return {LoadStatus::kNotRegularFile, 0};
    section.cadMessage.clear();
    LoadResult result = check();
    if (result.status != LoadStatus::kOk && result.status != LoadStatus::kCannotOpen) {
      return result;
    }
    auto fresh = std::make_unique<CadSection>();
    if (result.status == LoadStatus::kOk) {
      const cad::CadReadResult outcome = read(fresh->drawing);
      switch (outcome.status) {
        case cad::CadReadStatus::kOk:
          break;
        case cad::CadReadStatus::kCannotOpen:
        case cad::CadReadStatus::kBadOption:
          section.cadMessage = outcome.message;
          return {LoadStatus::kReadError, 0};
        case cad::CadReadStatus::kTooComplex:
          section.cadMessage = outcome.message;
          return {LoadStatus::kFileTooLarge, 0};
      }
      fresh->loops = cad::FindCadLoops(fresh->drawing);
    }
    std::swap(section.cadSection, *fresh);
    fresh.reset();
    section.model.endpoints.SetSize(0);
    section.model.segments.SetSize(0);
    section.model.arcs.SetSize(0);
    FillCadRegions(section.cadSection, section.model);
    for (std::vector<CurveEdge>& edges : section.curves.edges) std::vector<CurveEdge>().swap(edges);
    section.exact = true;
    section.cad = true;
    return result;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  EmptyModel(section.model);
  section.cadSection = CadSection{};
  section.curves = RegionCurves{};
  section.exact = false;
  section.cad = false;
  return {LoadStatus::kOutOfMemory, 0};
}

// A section read by the default reading holds no CAD drawing, once the read has replaced
// the regions.
void DropCad(Section& section, const LoadResult& result) {
  if (result.status == LoadStatus::kOk || result.status == LoadStatus::kCannotOpen ||
      result.status == LoadStatus::kOutOfMemory) {
    section.cad = false;
    section.cadSection = CadSection{};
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

namespace {

LoadResult LoadDefault(const std::string& path, Section& section, const LoadOptions& options) {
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

LoadResult LoadDefaultFromMemory(std::string_view bytes, Section& section,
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

}  // namespace

LoadResult LoadSection(const std::string& path, Section& section, const LoadOptions& options) {
  if (options.cad) {
    std::error_code error;
    const bool regular = std::filesystem::is_regular_file(path, error);
    std::string owned;
    return RunCadReadCommand(
        section, [&] { return options.regularFileOnly && NamesOtherThanRegularFile(path); },
        [&] { return regular ? CheckCadFile(path) : ReadWholeFile(path, owned); },
        [&](cad::CadDrawing& drawing) {
          return regular ? cad::ReadCadDxf(path, {options.units}, drawing)
                         : cad::ReadCadDxfFromMemory(owned, {options.units}, drawing);
        });
  }
  const LoadResult result = LoadDefault(path, section, options);
  DropCad(section, result);
  return result;
}

LoadResult LoadSectionFromMemory(std::string_view bytes, Section& section,
                                 const LoadOptions& options) {
  if (options.cad) {
    return RunCadReadCommand(
        section, [] { return false; },
        [&] {
          return bytes.size() > kMaxInputBytes ? LoadResult{LoadStatus::kFileTooLarge, 0}
                                               : LoadResult{};
        },
        [&](cad::CadDrawing& drawing) {
          return cad::ReadCadDxfFromMemory(bytes, {options.units}, drawing);
        });
  }
  const LoadResult result = LoadDefaultFromMemory(bytes, section, options);
  DropCad(section, result);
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
