// zeq_torsion_run FILE [--mesh-size H] [--max-elements N] [--solver auto|direct|iterative]:
// what `zeq-cli --torsion` does for one drawing (read, flatten, assemble regions, torsion), as
// one process, printed as one JSON object with the results, the mesh, the time of the torsion
// alone and of each of its stages, and the peak memory. Time the whole process from outside
// (`/usr/bin/time`) for the process target.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/load_section.h"
#include "torsion/torsion.h"
#include "torsion/torsion_input.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: zeq_torsion_run FILE [--mesh-size H] [--max-elements N] [--solver S]\n");
    return 2;
  }
  zeq::TorsionOptions options;
  for (int i = 2; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--mesh-size") == 0) options.mesh_size = std::atof(argv[i + 1]);
    if (std::strcmp(argv[i], "--max-elements") == 0) options.maxElements = std::atol(argv[i + 1]);
    if (std::strcmp(argv[i], "--solver") == 0) {
      if (std::strcmp(argv[i + 1], "direct") == 0) options.solver = zeq::TorsionSolver::kDirect;
      if (std::strcmp(argv[i + 1], "iterative") == 0)
        options.solver = zeq::TorsionSolver::kIterative;
    }
  }
  auto model = std::make_unique<zeq::SectionModel>();
  if (zeq::LoadSection(argv[1], *model).status != zeq::LoadStatus::kOk) {
    std::fprintf(stderr, "zeq_torsion_run: %s: cannot read\n", argv[1]);
    return 1;
  }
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
  const zeq::TorsionPhases& p = r.phases;
  std::printf(
      "{\"J\":%.10g,\"Wt\":%.10g,\"xs\":%.10g,\"ys\":%.10g,\"Iw\":%.10g,\"elements\":%ld,"
      "\"nodes\":%ld,\"meshes\":%d,\"mesh_size\":%.6g,\"converged\":%s,\"torsion_s\":%.6f,"
      "\"peak_kb\":%ld,\"phases\":{\"sampling\":%.6f,\"triangulation\":%.6f,"
      "\"refinement\":%.6f,\"nodes\":%.6f,\"assembly\":%.6f,\"setup\":%.6f,\"solves\":%.6f,"
      "\"results\":%.6f,\"iterations\":%d}}\n",
      r.J, r.Wt, r.xs, r.ys, r.Iw, r.elements, r.nodes, r.meshes, r.meshSize,
      r.converged ? "true" : "false", seconds, usage.ru_maxrss, p.sampling, p.triangulation,
      p.refinement, p.nodes, p.assembly, p.setup, p.solves, p.results, p.iterations);
  return 0;
}
