// Speed of each stage of a drawing read, on generated drawings of 10^3 to 10^6 segments.
// Every benchmark reports items/s as segments of the flattened drawing, so the time per
// segment of one stage compares across sizes; the reader and the whole pipeline also report
// bytes/s of DXF text.

#include <benchmark/benchmark.h>

#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/compute_section.h"
#include "app/load_section.h"
#include "contour/arc_flattening.h"
#include "contour/region_assembly.h"
#include "contour_drawings.h"
#include "dxf/dxf_reader.h"
#include "properties/section_properties.h"
#include "sheet_text.h"

namespace zeq {
namespace {

// A generated sheet and the model after each stage, made once per size.
struct SheetCase {
  std::string text;
  SectionModel read;       // after ReadDxfFromMemory
  int readSegments = 0;    // lines and straight polyline spans
  SectionModel flattened;  // after FlattenArcs
  int segments = 0;        // what assembly gets
};

const SheetCase& Sheet(int segments) {
  static std::map<int, std::unique_ptr<SheetCase>> cache;
  auto& slot = cache[segments];
  if (!slot) {
    slot = std::make_unique<SheetCase>();
    SheetCase& c = *slot;
    c.text = MakeSheetText(std::max(1, segments / kSegmentsPerPlate));
    ReadDxfFromMemory(c.text, c.read);
    c.readSegments = c.read.segments.GetSize();
    c.flattened = c.read;
    FlattenArcs(c.flattened);
    c.segments = c.flattened.segments.GetSize();
  }
  return *slot;
}

// The drawings for the assembly and computation benchmarks, before assembly.
using DrawingMaker = SectionModel (*)(int);

SectionModel SheetDrawing(int segments) { return Sheet(segments).flattened; }

const SectionModel& Drawing(DrawingMaker make, int segments) {
  static std::map<std::pair<DrawingMaker, int>, std::unique_ptr<SectionModel>> cache;
  auto& slot = cache[{make, segments}];
  if (!slot) slot = std::make_unique<SectionModel>(make(segments));
  return *slot;
}

const SectionModel& Assembled(DrawingMaker make, int segments) {
  static std::map<std::pair<DrawingMaker, int>, std::unique_ptr<SectionModel>> cache;
  auto& slot = cache[{make, segments}];
  if (!slot) {
    slot = std::make_unique<SectionModel>(Drawing(make, segments));
    BuildRegions(*slot);
  }
  return *slot;
}

int SegmentCount(const SectionModel& unassembled) { return unassembled.segments.GetSize(); }

void Report(benchmark::State& state, int segments, std::size_t bytes = 0) {
  state.SetItemsProcessed(state.iterations() * segments);
  if (bytes > 0) state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
  state.counters["segments"] = segments;
}

// The reader on text already in memory, into a new model as for one file.
void BM_ReadDxfFromMemory(benchmark::State& state) {
  const SheetCase& sheet = Sheet(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    SectionModel model;
    ReadDxfFromMemory(sheet.text, model);
    benchmark::DoNotOptimize(model.segments.data());
  }
  Report(state, sheet.segments, sheet.text.size());
}

// Chords of the sheet's arcs appended after its lines.
void BM_FlattenArcs(benchmark::State& state) {
  const SheetCase& sheet = Sheet(static_cast<int>(state.range(0)));
  SectionModel model = sheet.read;
  for (auto _ : state) {
    model.segments.Storage().resize(static_cast<std::size_t>(sheet.readSegments));
    FlattenArcs(model);
    benchmark::DoNotOptimize(model.segments.data());
  }
  Report(state, sheet.segments);
}

// Merge, walk, translation and orientation; the drawing is copied in with the clock stopped,
// since assembly consumes its segments.
void BM_BuildRegions(benchmark::State& state, DrawingMaker make) {
  const SectionModel& drawing = Drawing(make, static_cast<int>(state.range(0)));
  SectionModel model;
  for (auto _ : state) {
    state.PauseTiming();
    model.segments = drawing.segments;
    model.endpoints.SetSize(0);
    state.ResumeTiming();
    BuildRegions(model);
    benchmark::DoNotOptimize(model.regionCount);
  }
  state.counters["regions"] = model.regionCount;
  Report(state, SegmentCount(drawing));
}

// The eleven results of the assembled regions. After the first call the model is centred and
// stays so (the centroid comes out 0), but every call does the whole computation.
void BM_ComputeProperties(benchmark::State& state, DrawingMaker make) {
  const int segments = static_cast<int>(state.range(0));
  SectionModel model = Assembled(make, segments);
  for (auto _ : state) {
    SectionProperties p = ComputeProperties(model);
    benchmark::DoNotOptimize(p);
  }
  int vertices = 0;
  for (int r = 0; r < model.regionCount; ++r) vertices += model.regions[r].GetSize() - 1;
  state.counters["vertices"] = vertices;
  Report(state, SegmentCount(Drawing(make, segments)));
}

// What zeq-cli does for one file once its bytes are in memory.
void BM_Pipeline(benchmark::State& state) {
  const SheetCase& sheet = Sheet(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    SectionModel model;
    LoadSectionFromMemory(sheet.text, model);
    SectionProperties p = ComputeSection(model);
    benchmark::DoNotOptimize(p);
  }
  Report(state, sheet.segments, sheet.text.size());
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_ReadDxfFromMemory)->Apply(Sizes);
BENCHMARK(BM_FlattenArcs)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_BuildRegions, sheet, SheetDrawing)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_BuildRegions, bores, BoredPlate)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_BuildRegions, zigzag, ZigZagPolygon)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_ComputeProperties, bores, BoredPlate)->Apply(Sizes);
BENCHMARK_CAPTURE(BM_ComputeProperties, zigzag, ZigZagPolygon)->Apply(Sizes);
BENCHMARK(BM_Pipeline)->Apply(Sizes);

}  // namespace
}  // namespace zeq

// Every size runs on memory that the C library recycles from one iteration to the next. By
// default glibc gives each block over 32 MB a mapping of its own and returns it when it is
// freed, and only the 10^6 cases have such blocks (the endpoint table's reservation, the
// flattened segments): they alone would pay the faults and clearing of fresh pages in every
// iteration, and growth per decade would then compare a stage's work at 10^5 with its work
// plus the kernel's at 10^6. `--default_malloc` keeps the C library's default, to show that.
int main(int argc, char** argv) {
  bool defaultMalloc = false;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--default_malloc") == 0) {
      defaultMalloc = true;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
#if defined(__GLIBC__)
  if (!defaultMalloc) {
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
  }
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
