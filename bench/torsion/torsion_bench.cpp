// Torsion benchmarks: the IPE 200 drawing to the 0.05 % convergence, and one mesh of the
// IPE 200 outline at sizes that give about 10^3 to 10^6 elements, reporting the elements
// so that the time per element compares across sizes (Google Benchmark's complexity fit
// against n log n).

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "app/load_section.h"
#include "torsion/torsion.h"
#include "torsion_shapes.h"

namespace zeq {
namespace {

void BM_TorsionIpe200Converged(benchmark::State& state) {
  SectionModel model;
  LoadSection(std::string(ZEQ_EXAMPLES_DIR) + "/ibeam_fillets.dxf", model);
  const TorsionInput input = TorsionInputFromModel(model);
  TorsionResult r;
  for (auto _ : state) {
    r = ComputeTorsion(input);
    benchmark::DoNotOptimize(r);
  }
  state.counters["elements"] = static_cast<double>(r.elements);
  state.counters["meshes"] = r.meshes;
  state.counters["J_cm4"] = r.J;
}
BENCHMARK(BM_TorsionIpe200Converged)->Unit(benchmark::kMillisecond);

void BM_TorsionGrowth(benchmark::State& state) {
  const TorsionInput input{{Ipe200Outline()}};
  // About five elements per square of the size over the area (2848 mm^2).
  TorsionOptions options;
  options.mesh_size = std::sqrt(5 * 2848 / static_cast<double>(state.range(0)));
  options.maxElements = 4'000'000;
  TorsionResult r;
  for (auto _ : state) {
    r = ComputeTorsion(input, options);
    benchmark::DoNotOptimize(r);
  }
  state.SetComplexityN(r.elements);
  state.SetItemsProcessed(state.iterations() * r.elements);
  state.counters["elements"] = static_cast<double>(r.elements);
}
BENCHMARK(BM_TorsionGrowth)
    ->RangeMultiplier(10)
    ->Range(1000, 1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity(benchmark::oNLogN);

}  // namespace
}  // namespace zeq

BENCHMARK_MAIN();
