// zeq_torsion_validation [CSV]: the validation table (shape, closed form, ZEQ, error,
// elements, time) in Markdown on standard output, each case at the automatic mesh size, the
// time the best of 5 runs. With CSV, also writes the convergence data: every case at a
// series of fixed mesh sizes, the elements against the relative error of J.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "torsion/torsion.h"
#include "torsion_shapes.h"

int main(int argc, char** argv) {
  using Clock = std::chrono::steady_clock;
  const std::vector<zeq::TorsionShape> shapes = zeq::ValidationShapes();
  std::printf(
      "| Shape | Closed form | J exact (cm4) | J ZEQ (cm4) | Error | Elements | Time (ms) |\n");
  std::printf("|---|---|---|---|---|---|---|\n");
  for (const zeq::TorsionShape& s : shapes) {
    zeq::TorsionResult r;
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
      const Clock::time_point t0 = Clock::now();
      r = zeq::ComputeTorsion(s.input);
      best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    std::printf("| %s | %s | %.6g | %.6g | %+.4f %% | %ld | %.1f |\n", s.name.c_str(),
                s.formula.c_str(), s.j, r.J, (r.J / s.j - 1) * 100, r.elements, best * 1e3);
  }
  if (argc < 2) return 0;
  std::FILE* csv = std::fopen(argv[1], "w");
  if (!csv) return 1;
  std::fprintf(csv, "shape,mesh_size_mm,elements,J_cm4,relative_error\n");
  for (const zeq::TorsionShape& s : shapes) {
    if (s.name.find("IPE") != std::string::npos) continue;  // a catalogue value, not exact
    double scale = 0;
    for (const auto& loop : s.input.loops) {
      for (const auto& e : loop.edges) {
        scale = std::max({scale, std::abs(e.start.x), std::abs(e.start.y), e.radius});
      }
    }
    for (double size = scale / 2; size > scale / 200; size /= std::sqrt(2.0)) {
      zeq::TorsionOptions options;
      options.mesh_size = size;
      const zeq::TorsionResult r = zeq::ComputeTorsion(s.input, options);
      std::fprintf(csv, "%s,%.6g,%ld,%.10g,%.6e\n", s.name.c_str(), size, r.elements, r.J,
                   std::abs(r.J / s.j - 1));
    }
  }
  std::fclose(csv);
  return 0;
}
