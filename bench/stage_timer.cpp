// zeq_stage_timer FILE [RUNS]: the stages of zeq-cli on one drawing, each timed on its own,
// best of RUNS (default 5), printed as one JSON object. "file" is ReadDxf on the path (the
// file's bytes from the page cache plus the reader), "read" the reader alone on the bytes
// already in memory. The "first_" figures are those of the first run, whose memory is new
// to the process, as in a zeq-cli run (later runs reuse what the allocator kept).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "contour/arc_flattening.h"
#include "contour/region_assembly.h"
#include "dxf/dxf_reader.h"
#include "properties/section_properties.h"

namespace zeq {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

struct StageTimes {
  double file = 1e9;
  double read = 1e9;
  double flatten = 1e9;
  double assemble = 1e9;
  double compute = 1e9;
  double total = 1e9;  // read + flatten + assemble + compute of one run
};

struct Counts {
  int segmentsRead = 0;
  int arcs = 0;
  int segments = 0;
  int regions = 0;
};

void TimeOnce(const std::string& path, const std::string& bytes, StageTimes& best,
              StageTimes& first, Counts& counts, bool isFirst) {
  SectionModel model;
  const Clock::time_point f0 = Clock::now();
  ReadDxf(path, model);
  const double file = Seconds(f0, Clock::now());
  best.file = std::min(best.file, file);
  model.segments.SetSize(0);
  model.arcs.SetSize(0);
  const Clock::time_point t0 = Clock::now();
  ReadDxfFromMemory(bytes, model);
  const Clock::time_point t1 = Clock::now();
  counts.segmentsRead = model.segments.GetSize();
  counts.arcs = model.arcs.GetSize();
  FlattenArcs(model);
  const Clock::time_point t2 = Clock::now();
  counts.segments = model.segments.GetSize();
  BuildRegions(model);
  const Clock::time_point t3 = Clock::now();
  volatile double area = ComputeProperties(model).A;
  (void)area;
  const Clock::time_point t4 = Clock::now();
  counts.regions = model.regionCount;
  best.read = std::min(best.read, Seconds(t0, t1));
  best.flatten = std::min(best.flatten, Seconds(t1, t2));
  best.assemble = std::min(best.assemble, Seconds(t2, t3));
  best.compute = std::min(best.compute, Seconds(t3, t4));
  best.total = std::min(best.total, Seconds(t0, t4));
  if (isFirst) {
    first = StageTimes{
        file, Seconds(t0, t1), Seconds(t1, t2), Seconds(t2, t3), Seconds(t3, t4), Seconds(t0, t4)};
  }
}

}  // namespace
}  // namespace zeq

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: zeq_stage_timer FILE [RUNS]\n");
    return 2;
  }
  const std::string path = argv[1];
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "zeq_stage_timer: cannot open %s\n", path.c_str());
    return 1;
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

  zeq::StageTimes best;
  zeq::StageTimes first;
  zeq::Counts counts;
  for (int i = 0; i < runs; ++i) zeq::TimeOnce(path, bytes, best, first, counts, i == 0);

  std::printf(
      "{\"bytes\": %zu, \"segments_read\": %d, \"arcs\": %d, \"segments\": %d, \"regions\": %d, "
      "\"file_s\": %.6f, \"read_s\": %.6f, \"flatten_s\": %.6f, \"assemble_s\": %.6f, "
      "\"compute_s\": %.6f, \"total_s\": %.6f, \"first_file_s\": %.6f, "
      "\"first_flatten_s\": %.6f, \"first_assemble_s\": %.6f}\n",
      bytes.size(), counts.segmentsRead, counts.arcs, counts.segments, counts.regions, best.file,
      best.read, best.flatten, best.assemble, best.compute, best.total, first.file, first.flatten,
      first.assemble);
  return 0;
}
