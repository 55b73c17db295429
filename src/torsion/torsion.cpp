/*
 * Computes the torsion constants of a section by meshing it, solving for the warping function and
 * evaluating the results. Compute first has CheckInput vet the loops and measure the net area,
 * then runs Analyse once for a given size or on successively halved sizes until J settles. Analyse
 * works in millimetres and ToResult converts to centimetres. Failures travel as a status and
 * message, and ComputeTorsion turns standard exceptions into the same form.
 */
#include "torsion/torsion.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "torsion/boundary_sampling.h"
#include "torsion/stage_clock.h"
#include "torsion/torsion_assembly.h"
#include "torsion/torsion_mesh.h"
#include "torsion/warping_results.h"
#include "torsion/warping_solve.h"

namespace zeq {

namespace {

// The first automatic size: about this many element edges across the square root of the
// area.
constexpr double kInitialDivisions = 8;
// Also used to predict the element count of the next mesh, so the two stay consistent if it
// changes.
constexpr double kRefinement = 0.5;
// Re-entrant corners grade the mesh within this fraction of the square root of the area.
constexpr double kGradingRadius = 0.25;

// The outcome of one mesh, in millimetre units. The properties and the field mean something only
// when status is kOk.
struct Analysis {
  MeshStatus status = MeshStatus::kOk;
  std::string message;
  WarpingProperties properties;
  long elements = 0;
  long nodes = 0;
  TorsionPhases phases;
  std::shared_ptr<const TorsionField> field;
};

using Clock = std::chrono::steady_clock;

void Add(TorsionPhases& sum, const TorsionPhases& p) {
  sum.sampling += p.sampling;
  sum.triangulation += p.triangulation;
  sum.refinement += p.refinement;
  sum.nodes += p.nodes;
  sum.assembly += p.assembly;
  sum.setup += p.setup;
  sum.solves += p.solves;
  sum.results += p.results;
  sum.iterations = p.iterations;
}

TorsionResult Unmeshable(std::string message) {
  TorsionResult r;
  r.status = TorsionStatus::kUnmeshable;
  r.message = std::move(message);
  return r;
}

// Loops are indexed from 0 but named from 1 in messages: index 0 reads "loop 1".
std::string LoopName(int loop) { return "loop " + std::to_string(loop + 1); }

bool Finite(const TorsionPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Checks what the mesher needs: closed loops of finite points, each enclosing an area, no
// two crossing, and material left over. Returns an empty string when the input is fit.
std::string CheckInput(const TorsionInput& input, double& netArea, double& scale) {
  if (input.loops.empty()) return "no loop";
  for (int l = 0; l < static_cast<int>(input.loops.size()); ++l) {
    const auto& edges = input.loops[l].edges;
    if (edges.empty()) return LoopName(l) + " has no edge";
    for (const TorsionEdge& e : edges) {
      if (!Finite(e.start) || !Finite(e.end))
        return LoopName(l) + " has a point that is not a number";
      // Written as a negation so that a NaN radius is refused as well.
      if (e.kind == TorsionEdgeKind::kArc && !(e.radius > 0 && std::isfinite(e.sweep))) {
        return LoopName(l) + " has an arc without a radius";
      }
      // Calling an empty std::function throws, so this must come before any point of the curve is
      // evaluated.
      if (e.kind == TorsionEdgeKind::kCurve && !e.curve) return LoopName(l) + " has an empty curve";
    }
  }
  // The extent from the curves' points too: a full circle's ends are one point.
  double xmin = std::numeric_limits<double>::infinity(), xmax = -xmin, ymin = xmin, ymax = -xmin;
  for (const SampledLoop& loop : SampleBoundary(input, 0)) {
    for (const BoundarySample& s : loop.points) {
      if (!Finite(s.p)) return LoopName(loop.loop) + " has a point that is not a number";
      xmin = std::min(xmin, s.p.x);
      xmax = std::max(xmax, s.p.x);
      ymin = std::min(ymin, s.p.y);
      ymax = std::max(ymax, s.p.y);
    }
  }
  scale = std::max(xmax - xmin, ymax - ymin);
  // With no sample at all the extent is minus infinity, which this refuses too. Past this point
  // scale is positive and finite, so the relative tolerances below are usable.
  if (!(scale > 0) || !std::isfinite(scale)) return "zero area";
  // Relative to the extent: a section 200 mm across may have gaps of up to 2e-7 mm, enough to
  // absorb rounding in computed arc ends.
  const double gapTolerance = 1e-9 * scale;
  for (int l = 0; l < static_cast<int>(input.loops.size()); ++l) {
    const auto& edges = input.loops[l].edges;
    for (std::size_t i = 0; i < edges.size(); ++i) {
      const TorsionPoint& a = edges[i].end;
      // The modulo pairs the last edge with the first; a loop of one edge, such as a full circle,
      // is checked against its own start.
      const TorsionPoint& b = edges[(i + 1) % edges.size()].start;
      if (std::hypot(a.x - b.x, a.y - b.y) > gapTolerance) return LoopName(l) + " is not closed";
    }
  }
  // A fine sampling for the areas and for crossings of the exact curves.
  const std::vector<SampledLoop> loops = SampleBoundary(input, scale / 256);
  int a = 0, b = 0;
  if (FindCrossing(loops, a, b)) {
    return "crossing loops: " +
           (a == b ? LoopName(a) + " crosses itself"
                   : LoopName(std::min(a, b)) + " and " + LoopName(std::max(a, b)) + " cross");
  }
  netArea = 0;
  for (const SampledLoop& loop : loops) {
    const double a = std::abs(PolygonArea(loop));
    // The threshold grows with the square of the extent, as areas do: 4e-8 mm^2 for a section 200
    // mm across.
    if (!(a > 1e-12 * scale * scale)) return "zero area: " + LoopName(loop.loop) + " encloses none";
    // The loop's role decides the sign: a 100 x 100 outline with an 80 x 80 hole leaves 10000 -
    // 6400 = 3600 mm^2.
    netArea += loop.material ? a : -a;
  }
  if (!(netArea > 1e-12 * scale * scale)) return "zero area: the holes take all the material";
  return {};
}

// The mesh moves into the field: the analysis has no use for it after the results.
std::shared_ptr<const TorsionField> KeepField(TorsionMesh& mesh, const SectionGeometry& g,
                                              const WarpingSolution& sol, double j) {
  auto field = std::make_shared<TorsionField>();
  field->nodes = std::move(mesh.nodes);
  field->elements = std::move(mesh.elements);
  field->omega.assign(sol.omega.data(), sol.omega.data() + sol.omega.size());
  field->centroid = {g.cx, g.cy};
  field->j = j;
  return field;
}

// Runs one mesh from sampling to results, each step using the output of the one before. The first
// step that fails sets the status and returns, leaving the properties at their defaults.
Analysis Analyse(const TorsionInput& input, double size, double gradingRadius, long maxElements,
                 TorsionSolver solver, bool keepField) {
  Analysis a;
  auto clock = Clock::now();
  const std::vector<SampledLoop> loops = SampleBoundary(input, size);
  a.phases.sampling = SecondsSince(clock);
  TorsionMesh mesh;
  const MeshOutcome outcome = MeshSection(input, loops, size, gradingRadius, maxElements, mesh);
  // The value is dropped on purpose: the mesher reports its own stage times, and this call just
  // moves the clock so that meshing is not charged to assembly.
  SecondsSince(clock);
  a.phases.triangulation = outcome.triangulationSeconds;
  a.phases.refinement = outcome.refinementSeconds;
  a.phases.nodes = outcome.nodesSeconds;
  // The stage times are already stored, so a refused mesh still reports the time it took.
  if (outcome.status != MeshStatus::kOk) {
    a.status = outcome.status;
    a.message = outcome.message;
    return a;
  }
  a.elements = static_cast<long>(mesh.elements.size());
  a.nodes = static_cast<long>(mesh.nodes.size());
  const SectionGeometry g = IntegrateSection(mesh);
  // Must precede assembly, which relies on the centroid and moments; IntegrateSection leaves those
  // unset when the area is not positive.
  if (!g.valid || !(g.area > 0)) {
    a.status = MeshStatus::kFailed;
    a.message = "the mesh has folded elements";
    return a;
  }
  const WarpingSystem sys = AssembleWarpingSystem(mesh, g);
  a.phases.assembly = SecondsSince(clock);
  WarpingSolution sol;
  if (!SolveWarping(sys, mesh, solver, sol)) {
    a.status = MeshStatus::kFailed;
    a.message = "the stiffness matrix is singular";
    return a;
  }
  // Restarts the clock after the solve, whose times come from the solution itself.
  SecondsSince(clock);
  a.phases.setup = sol.setupSeconds;
  a.phases.solves = sol.solveSeconds;
  a.phases.iterations = sol.iterations;
  a.properties = EvaluateWarping(mesh, g, sys, sol);
  a.phases.results = SecondsSince(clock);
  // Has to stay last, since it empties the mesh that EvaluateWarping reads.
  if (keepField) a.field = KeepField(mesh, g, sol, a.properties.j);
  return a;
}

// The status stays at its default kOk and the message empty; callers add a note where the result
// did not converge. A j of 5,000,000 mm^4 becomes 500 cm4.
TorsionResult ToResult(const Analysis& a, double size, int meshes, bool converged,
                       const TorsionPhases& phases) {
  TorsionResult r;
  r.phases = phases;
  // mm to cm: 10^-4 for mm^4, 10^-3 for mm^3, 10^-1 for mm, 10^-6 for mm^6.
  r.J = a.properties.j * 1e-4;
  r.Wt = a.properties.wt * 1e-3;
  r.xs = a.properties.xs * 1e-1;
  r.ys = a.properties.ys * 1e-1;
  r.Iw = a.properties.iw * 1e-6;
  r.elements = a.elements;
  r.nodes = a.nodes;
  r.meshSize = size;
  r.meshes = meshes;
  r.converged = converged;
  r.field = a.field;
  return r;
}

TorsionResult Compute(const TorsionInput& input, const TorsionOptions& options) {
  auto clock = Clock::now();
  double netArea = 0, scale = 0;
  const std::string problem = CheckInput(input, netArea, scale);
  if (!problem.empty()) return Unmeshable(problem);
  TorsionPhases phases;
  phases.sampling = SecondsSince(clock);

  // Keeps a zero or negative bound from reaching the mesher.
  const long maxElements = std::max(options.maxElements, 1L);
  // Based on the net area and fixed for the whole run, so refinement changes the element size but
  // not the graded zone. For 3600 mm^2 it is 0.25 * 60 = 15 mm.
  const double gradingRadius = kGradingRadius * std::sqrt(netArea);
  // A given size means a single mesh with nothing to compare it to, hence converged is false.
  // Zero, negative and NaN sizes fall through to the automatic choice.
  if (options.mesh_size > 0) {
    const Analysis a = Analyse(input, options.mesh_size, gradingRadius, maxElements, options.solver,
                               options.keepField);
    if (a.status != MeshStatus::kOk) return Unmeshable(a.message);
    Add(phases, a.phases);
    return ToResult(a, options.mesh_size, 1, false, phases);
  }

  // For a net area of 3600 mm^2 the sizes run 60 / 8 = 7.5 mm, then 3.75, 1.875 and so on.
  double size = std::sqrt(netArea) / kInitialDivisions;
  Analysis previous;
  bool havePrevious = false;
  double previousSize = 0;
  // Ends when J settles, a mesh fails or the element bound is reached. The comparison of J is
  // strict, so a tolerance of 0 leaves the loop to the other two exits.
  for (int meshes = 1;; ++meshes) {
    const Analysis a =
        Analyse(input, size, gradingRadius, maxElements, options.solver, options.keepField);
    if (a.status == MeshStatus::kFailed) return Unmeshable(a.message);
    Add(phases, a.phases);
    if (a.status == MeshStatus::kTooManyElements) {
      // On the first mesh there is nothing to fall back on; later, the results of the last mesh
      // that was solved are returned with a note.
      if (!havePrevious) return Unmeshable(a.message);
      TorsionResult r = ToResult(previous, previousSize, meshes, false, phases);
      r.message = "not converged within the element bound";
      return r;
    }
    if (havePrevious && std::abs(a.properties.j - previous.properties.j) <
                            options.tolerance * std::abs(a.properties.j)) {
      // The finer of the two meshes supplies the results. With J going from 1,000,000 to 1,000,400
      // mm^4, the change of 400 is below 5e-4 * 1,000,400 = 500.2, so it counts as converged.
      return ToResult(a, size, meshes, true, phases);
    }
    // Each halving of the size quadruples the elements; stop before the bound.
    if (static_cast<double>(a.elements) / (kRefinement * kRefinement) > maxElements) {
      // With a bound of 1,000,000, a mesh of 300,000 elements predicts 300,000 / 0.25 = 1,200,000
      // and ends here; one of 200,000 predicts 800,000 and goes on. The first mesh can end here
      // too, before any comparison.
      TorsionResult r = ToResult(a, size, meshes, false, phases);
      r.message = "not converged within the element bound";
      return r;
    }
    // Copying is cheap even with a kept field, because the copies share it through the pointer.
    previous = a;
    // Saved before the halving below, so that a fallback reports the size its results belong to.
    previousSize = size;
    havePrevious = true;
    size *= kRefinement;
  }
}

}  // namespace

// std::bad_alloc derives from std::exception, so its handler must stay first to give its own
// message.
TorsionResult ComputeTorsion(const TorsionInput& input, const TorsionOptions& options) {
  try {
    return Compute(input, options);
  } catch (const std::bad_alloc&) {
    return Unmeshable("out of memory");
  } catch (const std::exception& e) {
    return Unmeshable(e.what());
  }
}

}  // namespace zeq
