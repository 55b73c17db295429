// zeq_cad_timer [--eleven] FILE: the stages of the CAD reading on one drawing, in one run as
// zeq-cli --cad makes them, printed as one JSON object: "read" (ReadCadDxf on the path),
// "loops" (FindCadLoops), "compute" (the eleven results, ComputeCadSection), their "total",
// then "full" (the full set as --all adds it, ComputeCadProperties; 0 with --eleven, which
// leaves it out so that the process does what zeq-cli --cad --json does) and "peak_rss_kb",
// the process's peak resident memory (also as it stood after reading and after the loops).

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "contour/cad_loops.h"
#include "dxf/cad_reader.h"
#include "properties/cad_properties.h"

namespace zeq::cad {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

int Run(const std::string& path, bool full) {
  const Clock::time_point t0 = Clock::now();
  CadDrawing drawing;
  const CadReadResult read = ReadCadDxf(path, {}, drawing);
  if (read.status != CadReadStatus::kOk) {
    std::fprintf(stderr, "zeq_cad_timer: %s\n", read.message.c_str());
    return 1;
  }
  const Clock::time_point t1 = Clock::now();
  const long readPeak = PeakRssKb();
  const CadLoopSet loops = FindCadLoops(drawing);
  const Clock::time_point t2 = Clock::now();
  const long loopsPeak = PeakRssKb();
  const SectionProperties eleven = ComputeCadSection(drawing, loops);
  const Clock::time_point t3 = Clock::now();
  const CadProperties p =
      full ? ComputeCadProperties(drawing, loops, std::nullopt) : CadProperties{};
  const Clock::time_point t4 = Clock::now();
  std::printf(
      "{\"read\": %.6f, \"loops\": %.6f, \"compute\": %.6f, \"total\": %.6f, \"full\": %.6f, "
      "\"peak_rss_kb\": %ld, \"peak_after_read_kb\": %ld, \"peak_after_loops_kb\": %ld, \"edges\": "
      "%zu, \"loops_found\": %zu, \"A\": %.17g, \"Ix\": %.17g, "
      "\"Sx\": %.17g, \"Wplx\": %.17g}\n",
      Seconds(t0, t1), Seconds(t1, t2), Seconds(t2, t3), Seconds(t0, t3), Seconds(t3, t4),
      PeakRssKb(), readPeak, loopsPeak, drawing.edges.size(), loops.loops.size(), eleven.A,
      eleven.Ix, eleven.Sx, p.full.Wplx);
  return 0;
}

}  // namespace
}  // namespace zeq::cad

int main(int argc, char** argv) {
  const bool eleven = argc == 3 && std::string(argv[1]) == "--eleven";
  if (argc != 2 && !eleven) {
    std::fprintf(stderr, "usage: zeq_cad_timer [--eleven] FILE\n");
    return 2;
  }
  return zeq::cad::Run(argv[argc - 1], !eleven);
}
