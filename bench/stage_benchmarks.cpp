// Speed of each stage of a drawing read, on generated drawings of 10^3 to 10^6 segments.
// Every benchmark reports items/s as segments of the flattened drawing, so the time per
// segment of one stage compares across sizes; the reader and the whole pipeline also report
// bytes/s of DXF text.

#include <benchmark/benchmark.h>

#include <climits>
#include <cmath>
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
#include "contour/cad_loops.h"
#include "contour/region_assembly.h"
#include "contour_drawings.h"
#include "dxf/cad_geometry.h"
#include "dxf/cad_reader.h"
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

// The CAD reading's joining (FindCadLoops) on drawings whose shape stresses one of its
// steps. The argument is the number of spokes, squares or plates; items/s counts edges.
using CadMaker = cad::CadDrawing (*)(int);

// Spokes of length 100 from the origin, all sharing that end: one joint of n ends.
cad::CadDrawing CadStar(int n) {
  cad::CadDrawing d;
  for (int k = 0; k < n; ++k) {
    const double t = 6.283185307179586 * k / n;
    d.edges.push_back(
        cad::LineEdge({0, 0}, {100 * std::cos(t), 100 * std::sin(t)}, cad::CadSource::kLine));
  }
  return d;
}

void AddSquare(cad::CadDrawing& d, double x, double y, double s) {
  const cad::CadPoint p[4] = {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}};
  for (int k = 0; k < 4; ++k) {
    d.edges.push_back(cad::LineEdge(p[k], p[(k + 1) % 4], cad::CadSource::kLine));
  }
}

// n unit squares in a square grid at a pitch of 2: many loops, none nested.
cad::CadDrawing CadGrid(int n) {
  cad::CadDrawing d;
  const int side = static_cast<int>(std::ceil(std::sqrt(n)));
  for (int k = 0; k < n; ++k) AddSquare(d, 2.0 * (k % side), 2.0 * (k / side), 1);
  return d;
}

// n concentric squares 1 apart: nesting n deep.
cad::CadDrawing CadNested(int n) {
  cad::CadDrawing d;
  for (int k = 0; k < n; ++k) AddSquare(d, -1.0 * k, -1.0 * k, 2.0 * k + 1);
  return d;
}

// n squares of side 2 at a pitch of 1 along a line: each crosses its two neighbours.
cad::CadDrawing CadCrossingRow(int n) {
  cad::CadDrawing d;
  for (int k = 0; k < n; ++k) AddSquare(d, 1.0 * k, 0.25 * (k % 3), 2);
  return d;
}

// The benchmark sheet (make_sheet.py's layout) of n plates, as the CAD reading gives it.
cad::CadDrawing CadSheet(int plates) {
  cad::CadDrawing d;
  cad::ReadCadDxfFromMemory(MakeSheetText(plates), {}, d);
  return d;
}

const cad::CadDrawing& CadCase(CadMaker make, int n) {
  static std::map<std::pair<CadMaker, int>, std::unique_ptr<cad::CadDrawing>> cache;
  auto& slot = cache[{make, n}];
  if (!slot) slot = std::make_unique<cad::CadDrawing>(make(n));
  return *slot;
}

void BM_CadLoops(benchmark::State& state, CadMaker make) {
  const cad::CadDrawing& d = CadCase(make, static_cast<int>(state.range(0)));
  std::size_t loops = 0;
  for (auto _ : state) {
    const cad::CadLoopSet set = cad::FindCadLoops(d);
    loops = set.loops.size();
    benchmark::DoNotOptimize(set.loops.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(d.edges.size()));
  state.counters["edges"] = static_cast<double>(d.edges.size());
  state.counters["loops"] = static_cast<double>(loops);
}

// Sizes are named (".../n:1000"), so that the sheet run's filters of the design's stages by
// size ("/100000$") leave these out: their growth is the CAD run's (run_cad_bench.py).
void CadSizes(benchmark::internal::Benchmark* b) {
  b->ArgName("n")->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_CadLoops, star, CadStar)->Apply(CadSizes);
BENCHMARK_CAPTURE(BM_CadLoops, grid, CadGrid)->Apply(CadSizes);
BENCHMARK_CAPTURE(BM_CadLoops, crossing, CadCrossingRow)->Apply(CadSizes);
BENCHMARK_CAPTURE(BM_CadLoops, nested, CadNested)
    ->ArgName("n")
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CadLoops, sheet, CadSheet)
    ->ArgName("n")
    ->RangeMultiplier(10)
    ->Range(200, 20000)
    ->Unit(benchmark::kMillisecond);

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
