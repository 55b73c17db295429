// zeq_torsion_run FILE [--mesh-size H] [--max-elements N]: what `zeq-cli --torsion` does for
// one drawing (read, flatten, assemble regions, torsion), as one process, printed as one JSON
// object with the results, the mesh, the time of the torsion alone and the peak memory. Time
// the whole process from outside (`/usr/bin/time`, or farm-bench) for the process target.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "contour/arc_flattening.h"
#include "contour/region_assembly.h"
#include "dxf/dxf_reader.h"
#include "torsion/torsion.h"
#include "torsion/torsion_input.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: zeq_torsion_run FILE [--mesh-size H] [--max-elements N]\n");
    return 2;
  }
  zeq::TorsionOptions options;
  for (int i = 2; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--mesh-size") == 0) options.mesh_size = std::atof(argv[i + 1]);
    if (std::strcmp(argv[i], "--max-elements") == 0) options.maxElements = std::atol(argv[i + 1]);
  }
  auto model = std::make_unique<zeq::SectionModel>();
  if (zeq::ReadDxf(argv[1], *model).status != zeq::DxfReadStatus::kOk) {
    std::fprintf(stderr, "zeq_torsion_run: %s: cannot read\n", argv[1]);
    return 1;
  }
  zeq::FlattenArcs(*model);
  zeq::BuildRegions(*model);
  const auto t0 = std::chrono::steady_clock::now();
  const zeq::TorsionResult r = zeq::ComputeTorsion(zeq::TorsionInputFromModel(*model), options);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  if (r.status != zeq::TorsionStatus::kOk) {
    std::fprintf(stderr, "zeq_torsion_run: %s: %s\n", argv[1], r.message.c_str());
    return 1;
  }
  std::printf(
      "{\"J\":%.6g,\"Wt\":%.6g,\"xs\":%.6g,\"ys\":%.6g,\"Iw\":%.6g,\"elements\":%ld,"
      "\"nodes\":%ld,\"meshes\":%d,\"mesh_size\":%.6g,\"converged\":%s,\"torsion_s\":%.6f,"
      "\"peak_kb\":%ld}\n",
      r.J, r.Wt, r.xs, r.ys, r.Iw, r.elements, r.nodes, r.meshes, r.meshSize,
      r.converged ? "true" : "false", seconds, usage.ru_maxrss);
  return 0;
}
