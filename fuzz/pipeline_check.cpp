#include "pipeline_check.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>

#include "app/code_page.h"
#include "app/compute_section.h"
#include "app/load_section.h"
#include "app/section.h"
#include "app/toggle_region.h"
#include "contour/arc_flattening.h"
#include "contour/exact_regions.h"
#include "contour/region_assembly.h"
#include "dxf/dxf_reader.h"
#include "dxf/input_limits.h"
#include "properties/result_fields.h"
#include "properties/result_text.h"
#include "properties/section_properties.h"
#include "reference/literal_dxf_reader.h"
#include "reference/literal_region_assembly.h"

namespace zeq::fuzzing {

namespace {

// The word-for-word assembly is quadratic; above this many segments it would slow the
// search down more than it finds.
constexpr int kLiteralAssemblyLimit = 400;

// The read command is run a second time, on its own, for drawings up to this many segments
// after flattening: ordinary drawings are far below it, while the inputs that spend the whole
// chord budget would only pay twice for what the first run checked.
constexpr int kSecondReadLimit = 100000;

// The word-for-word reader allocates every polyline's declared count up front, as the
// reading rules describe it; it reads only drawings whose every line that could be a count
// has fewer than six digits.
constexpr int kLiteralReaderDigits = 6;

bool Finite(const Segment& s) {
  return std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) && std::isfinite(s.y2);
}

bool Finite(const Arc& a) {
  return std::isfinite(a.cx) && std::isfinite(a.cy) && std::isfinite(a.r) &&
         std::isfinite(a.startAngle) && std::isfinite(a.endAngle);
}

// Exact equality in which two NaNs count as the same value (a translation by a NaN centroid
// turns both copies of the closing vertex into NaN alike).
bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool SamePoint(const Vertex& a, const Vertex& b) { return Same(a.x, b.x) && Same(a.y, b.y); }

std::string Where(std::string_view stage, const std::string& what) {
  return std::string(stage) + ": " + what;
}

// The records the reader appends are finite, and there are never more of them than bytes:
// every segment or arc needs at least a group of its own in the file.
std::string CheckRead(const SectionModel& m, std::size_t byteCount) {
  for (const Segment& s : m.segments) {
    if (!Finite(s)) return Where("read", "a segment with a non-finite coordinate was stored");
  }
  for (const Arc& a : m.arcs) {
    if (!Finite(a)) return Where("read", "an arc with a non-finite field was stored");
  }
  const std::size_t records =
      static_cast<std::size_t>(m.segments.GetSize()) + static_cast<std::size_t>(m.arcs.GetSize());
  if (records > byteCount) {
    return Where("read",
                 std::to_string(records) + " records from " + std::to_string(byteCount) + " bytes");
  }
  if (m.regionCount != 0 || !m.endpoints.IsEmpty()) {
    return Where("read", "the reader touched the regions or the endpoint table");
  }
  return {};
}

// Every arc gets at least one chord and the drawing as a whole no more than its budget
// (plus the one chord that each arc keeps once the budget is spent).
std::string CheckFlattening(const SectionModel& m, int segmentsBefore) {
  const long long added = static_cast<long long>(m.segments.GetSize()) - segmentsBefore;
  const long long bound = kMaxChordsPerDrawing + m.arcs.GetSize();
  if (added < 0 || added > bound) {
    return Where("flatten", std::to_string(added) + " chords for " +
                                std::to_string(m.arcs.GetSize()) + " arcs");
  }
  for (int i = segmentsBefore; i < m.segments.GetSize(); ++i) {
    if (!Finite(m.segments[i])) return Where("flatten", "a non-finite chord was stored");
  }
  return {};
}

// What every stored region must be: at least a header and two vertices, closed exactly.
std::string CheckRegionShape(const Region& r, int index, const char* stage) {
  const std::string name = "region " + std::to_string(index);
  if (r.GetSize() < 3)
    return Where(stage, name + " has " + std::to_string(r.GetSize()) + " elements");
  if (!SamePoint(r[1], r[r.GetSize() - 1])) return Where(stage, name + " is not closed");
  if (r[0].n != 0 && r[0].n != 1)
    return Where(stage, name + " has outer flag " + std::to_string(r[0].n));
  return {};
}

std::string CheckRegionTable(const SectionModel& m, const char* stage) {
  if (m.regionCount < 0 || m.regionCount > kMaxRegions) {
    return Where(stage, "regionCount " + std::to_string(m.regionCount));
  }
  for (int r = 0; r < kMaxRegions; ++r) {
    const Region& region = m.regions[static_cast<std::size_t>(r)];
    if (r >= m.regionCount) {
      if (!region.IsEmpty()) return Where(stage, "free slot " + std::to_string(r) + " is in use");
      continue;
    }
    std::string broken = CheckRegionShape(region, r, stage);
    if (!broken.empty()) return broken;
  }
  return {};
}

// The winding that the flag asks for, allowing for the rounding of a sum that reversal
// adds up in the opposite order.
bool WindingMatchesFlag(const Region& r) {
  double sum = 0;
  double magnitude = 0;
  for (int j = 1; j + 1 < r.GetSize(); ++j) {
    const double term = (r[j + 1].x - r[j].x) * (r[j].y + r[j + 1].y) * 0.5;
    sum += term;
    magnitude += std::fabs(term);
  }
  if (!std::isfinite(magnitude) || std::isnan(sum)) return true;
  const double slack = magnitude * 1e-9;
  return r[0].n == 1 ? sum >= -slack : sum <= slack;
}

// After assembly: region 0 outer and the rest holes, each wound to match; the drawing moved
// to its bounding-box corner; nothing created from nothing.
std::string CheckAssembly(const SectionModel& m, int segmentsBefore, bool coordinatesModerate) {
  std::string broken = CheckRegionTable(m, "assemble");
  if (!broken.empty()) return broken;
  if (m.segments.GetSize() > segmentsBefore) return Where("assemble", "segments were added");
  if (m.endpoints.GetSize() > 2 * segmentsBefore)
    return Where("assemble", "the table outgrew the ends");
  double minX = INFINITY, minY = INFINITY;
  for (int r = 0; r < m.regionCount; ++r) {
    const Region& region = m.regions[static_cast<std::size_t>(r)];
    if (region[0].n != (r == 0 ? 1 : 0)) {
      return Where("assemble", "region " + std::to_string(r) + " has the wrong outer flag");
    }
    if (!WindingMatchesFlag(region)) {
      return Where("assemble", "region " + std::to_string(r) + " winds against its flag");
    }
    for (int j = 1; j < region.GetSize(); ++j) {
      if (region[j].x < minX) minX = region[j].x;
      if (region[j].y < minY) minY = region[j].y;
    }
  }
  if (m.regionCount > 0 && coordinatesModerate && (minX != 0 || minY != 0)) {
    return Where("assemble", "the lower-left corner is not at the origin");
  }
  if (m.regionCount > 0 && (minX < 0 || minY < 0)) {
    return Where("assemble", "a vertex lies left of or below the origin");
  }
  return {};
}

// Both assemblies must leave the model in exactly the same state.
std::string CompareWithLiteral(const SectionModel& fast, const SectionModel& literal) {
  if (fast.regionCount != literal.regionCount) {
    return Where("assemble", std::to_string(fast.regionCount) + " regions, word-for-word " +
                                 std::to_string(literal.regionCount));
  }
  for (int r = 0; r < fast.regionCount; ++r) {
    const Region& a = fast.regions[static_cast<std::size_t>(r)];
    const Region& b = literal.regions[static_cast<std::size_t>(r)];
    bool same = a.GetSize() == b.GetSize() && a[0].n == b[0].n;
    for (int j = 1; same && j < a.GetSize(); ++j) same = SamePoint(a[j], b[j]);
    if (!same)
      return Where("assemble", "region " + std::to_string(r) + " differs from word-for-word");
  }
  if (fast.segments.Storage() != literal.segments.Storage()) {
    return Where("assemble", "left-over segments differ from word-for-word");
  }
  const auto& fe = fast.endpoints.Storage();
  const auto& le = literal.endpoints.Storage();
  bool sameTable = fe.size() == le.size();
  for (std::size_t k = 0; sameTable && k < fe.size(); ++k) sameTable = SamePoint(fe[k], le[k]);
  if (!sameTable) return Where("assemble", "left-over table differs from word-for-word");
  if (fast.regionCount > 0 &&
      (!Same(fast.extentX, literal.extentX) || !Same(fast.extentY, literal.extentY))) {
    return Where("assemble", "extents differ from word-for-word");
  }
  return {};
}

// The read command of both programs gives what the stages gave one by one; a reading that
// stopped at a limit is not assembled.
std::string CheckLoadSection(std::string_view bytes, DxfReadStatus readStatus,
                             const SectionModel& staged) {
  auto loaded = std::make_unique<SectionModel>();
  const LoadStatus status = LoadSectionFromMemory(bytes, *loaded).status;
  if (readStatus != DxfReadStatus::kOk) {
    const bool limit =
        (status == LoadStatus::kLineTooLong) == (readStatus == DxfReadStatus::kLineTooLong);
    if (!limit || status == LoadStatus::kOk || loaded->regionCount != 0) {
      return Where("load", "a reading stopped at a limit was not stopped alike");
    }
    return {};
  }
  if (status != LoadStatus::kOk) return Where("load", "the read command did not succeed");
  const std::string broken = CompareWithLiteral(*loaded, staged);
  return broken.empty() ? broken : "load, as the stages: " + broken;
}

// The bytes that the reader takes in: those before a Ctrl-Z, and of them those before the
// first line longer than the line limit (found here by a plain scan, line by line).
std::string_view WithinLineLimit(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1a'));
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    if (end - at > kMaxLineBytes) return bytes.substr(0, at);
    at = end + 1;
  }
  return bytes;
}

bool CountsAreSmall(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    std::size_t k = at;
    while (k < end && (bytes[k] == ' ' || (bytes[k] >= '\t' && bytes[k] <= '\r'))) ++k;
    if (k < end && (bytes[k] == '+' || bytes[k] == '-')) ++k;
    int digits = 0;
    while (k < end && bytes[k] >= '0' && bytes[k] <= '9' && digits < kLiteralReaderDigits) {
      ++k;
      ++digits;
    }
    if (digits >= kLiteralReaderDigits) return false;
    at = end + 1;
  }
  return true;
}

// The reader must append exactly the records of the reading rules read word for word.
std::string CompareReadWithLiteral(std::string_view bytes, const SectionModel& m) {
  const testing::LiteralDxfOutput literal = testing::LiteralReadDxf(std::string(bytes));
  if (m.segments.Storage() != literal.segments) {
    return Where("read", std::to_string(m.segments.GetSize()) + " segments, word-for-word " +
                             std::to_string(literal.segments.size()) + " or others");
  }
  if (m.arcs.Storage() != literal.arcs) {
    return Where("read", std::to_string(m.arcs.GetSize()) + " arcs, word-for-word " +
                             std::to_string(literal.arcs.size()) + " or others");
  }
  return {};
}

// Reading the same bytes again appends the same records again: no state survives a read.
// The second read goes onto a copy of the first one's model, which holds what a read into an
// empty model gives, so that the first read is not run twice.
std::string CheckReadAgain(std::string_view bytes, const SectionModel& first) {
  SectionModel again(first);
  ReadDxfFromMemory(bytes, again);
  const auto& s = first.segments.Storage();
  const auto& a = first.arcs.Storage();
  const auto& s2 = again.segments.Storage();
  const auto& a2 = again.arcs.Storage();
  const bool same = s2.size() == 2 * s.size() && a2.size() == 2 * a.size() &&
                    std::equal(s.begin(), s.end(), s2.begin()) &&
                    std::equal(s.begin(), s.end(), s2.begin() + static_cast<long>(s.size())) &&
                    std::equal(a.begin(), a.end(), a2.begin()) &&
                    std::equal(a.begin(), a.end(), a2.begin() + static_cast<long>(a.size()));
  return same ? std::string() : Where("read", "a second read appended other records");
}

bool AllModerate(const SectionModel& m) {
  constexpr double kModerate = 1e99;  // well inside the +-1e100 start of the bounding box
  for (const Segment& s : m.segments) {
    if (!Finite(s)) continue;
    if (std::fabs(s.x1) >= kModerate || std::fabs(s.y1) >= kModerate ||
        std::fabs(s.x2) >= kModerate || std::fabs(s.y2) >= kModerate) {
      return false;
    }
  }
  return true;
}

// The outer-contour menu on one region chosen from the input: the flag flips, the vertices
// stay the same set in the same cycle.
std::string CheckToggle(SectionModel& m, std::size_t choice) {
  if (m.regionCount == 0) return {};
  const int k = static_cast<int>(choice % static_cast<std::size_t>(m.regionCount));
  Region& region = m.regions[static_cast<std::size_t>(k)];
  const int size = region.GetSize();
  const bool wasOuter = region[0].n == 1;
  if (!ToggleRegion(m, k)) return Where("toggle", "a region in the table was not toggled");
  if (region.GetSize() != size) return Where("toggle", "the region changed its size");
  if (region[0].n != (wasOuter ? 0 : 1)) return Where("toggle", "the flag did not flip");
  if (!WindingMatchesFlag(region)) return Where("toggle", "the region winds against its flag");
  return CheckRegionTable(m, "toggle");
}

// Eleven values in two lines of eleven TAB-separated columns each.
std::string CheckTexts(const SectionProperties& p);

// After a read that keeps the true curves (READING names it): a toggle of the first region
// there and back restores its flag, the full set's text is two lines, and the eleven results'
// texts form.
std::string CheckToggleBackAndTexts(Section& section, std::string_view reading) {
  const SectionModel& m = section.model;
  if (m.regionCount > 0) {
    const int flag = m.regions[0][0].n;
    ToggleRegion(section, 0);
    ToggleRegion(section, 0);
    if (m.regions[0][0].n != flag) {
      return Where(std::string(reading) + " toggle", "two toggles changed the flag");
    }
  }
  const SectionResults results = ComputeSectionResults(section, 2.7);
  const std::string text = FormatClipboardText(results, FullResultFields(true));
  if (std::count(text.begin(), text.end(), '\n') != 2 || Cp936ToUtf8(text).empty()) {
    return Where(std::string(reading) + " texts", "the full set's text is not two lines");
  }
  return CheckTexts(results.standard);
}

// The read with true curves and the full set: the reader's rules give the same status; each
// stored region has one curve per edge (or none, all straight) and its flag agrees with its
// true orientation; a toggle there and back restores the flag; the full set's texts form.
std::string CheckExactPipeline(std::string_view bytes, DxfReadStatus readStatus) {
  auto section = std::make_unique<Section>();
  LoadOptions options;
  options.exact = true;
  const LoadStatus status = LoadSectionFromMemory(bytes, *section, options).status;
  const bool sameStatus =
      (readStatus == DxfReadStatus::kOk && status == LoadStatus::kOk) ||
      (readStatus == DxfReadStatus::kLineTooLong && status == LoadStatus::kLineTooLong) ||
      (readStatus == DxfReadStatus::kFileTooLarge && status == LoadStatus::kFileTooLarge);
  if (!sameStatus) return Where("exact read", "the status differs from the reader's");
  if (status != LoadStatus::kOk) return {};
  const SectionModel& m = section->model;
  if (m.regionCount < 0 || m.regionCount > kMaxRegions) {
    return Where("exact read", "region count out of range");
  }
  for (int r = 0; r < m.regionCount; ++r) {
    const Region& region = m.regions[static_cast<std::size_t>(r)];
    const std::vector<CurveEdge>& edges = section->curves.edges[static_cast<std::size_t>(r)];
    if (region.GetSize() < 3) return Where("exact read", "a region without vertices");
    if (!edges.empty() && edges.size() != static_cast<std::size_t>(region.GetSize() - 2)) {
      return Where("exact read", "a region's curves do not match its edges");
    }
    // A region whose true area is zero to rounding (a figure eight of equal loops, a line
    // there and back, an arc there and back) may stand either way: the sum of its reversal
    // is not the exact negation. The bound on the sum's rounding grows with its terms' sizes.
    double scale = 0;
    for (int k = 1; k + 1 < region.GetSize(); ++k) {
      scale += (std::fabs(region[k].x) + std::fabs(region[k + 1].x)) *
               (std::fabs(region[k].y) + std::fabs(region[k + 1].y));
    }
    for (const CurveEdge& e : edges) {
      if (e.kind == CurveKind::kCircularArc) scale += std::fabs(ArcSegmentArea(e.arc));
    }
    const double noise = 1e-9 * scale;
    const double s = ExactOrientationSum(region, edges);
    if ((region[0].n != 0 && s < -noise) || (region[0].n == 0 && s > noise)) {
      return Where("exact read", "a region's flag disagrees with its true orientation");
    }
  }
  return CheckToggleBackAndTexts(*section, "exact");
}

std::string CheckTexts(const SectionProperties& p) {
  const std::string text = FormatClipboardText(p);
  std::size_t tabs = 0, feeds = 0;
  for (char c : text) {
    tabs += c == '\t';
    feeds += c == '\n';
  }
  if (tabs != 20 || feeds != 2 || text.back() != '\n') {
    return Where("texts", "the clipboard text is not two lines of eleven columns");
  }
  if (Cp936ToUtf8(text).empty()) return Where("texts", "the text did not convert");
  for (double v : {p.A, p.x, p.y, p.Ix, p.Iy, p.Wx1, p.Wx2, p.Wy1, p.Wy2, p.Sx, p.Sy}) {
    const std::string box = FormatBoxText(v);
    if (box.size() < 8 || box.find('\n') != std::string::npos) {
      return Where("texts", "a box text is malformed: '" + box + "'");
    }
  }
  return {};
}

// The CAD reading of the same bytes: a status of its own (the structured reader may refuse
// what the design's reader takes), never a crash, a hang or unbounded memory; a read drawing
// gives a region table in range, a toggle and its undoing restore the flag, and its texts are
// two lines.
std::string CheckCadPipeline(std::string_view bytes) {
  auto section = std::make_unique<Section>();
  LoadOptions options;
  options.cad = true;
  const LoadStatus status = LoadSectionFromMemory(bytes, *section, options).status;
  if (status != LoadStatus::kOk) return {};
  const SectionModel& m = section->model;
  if (m.regionCount < 0 || m.regionCount > kMaxRegions) {
    return Where("cad read", "region count out of range");
  }
  for (int r = 0; r < m.regionCount; ++r) {
    const std::string broken =
        CheckRegionShape(m.regions[static_cast<std::size_t>(r)], r, "cad read");
    if (!broken.empty()) return broken;
  }
  return CheckToggleBackAndTexts(*section, "cad");
}

}  // namespace

std::string CheckWholePipeline(std::string_view bytes) {
  // The model holds 100 regions inline; keep it off the stack.
  auto model = std::make_unique<SectionModel>();
  SectionModel& m = *model;

  const DxfReadResult read = ReadDxfFromMemory(bytes, m);
  const std::string_view taken = WithinLineLimit(bytes);
  if ((read.status == DxfReadStatus::kLineTooLong) !=
      (taken.size() < bytes.size() && taken.size() < bytes.find('\x1a'))) {
    return Where("read", "the line limit was applied where no line passes it, or not applied");
  }
  std::string broken = CheckRead(m, bytes.size());
  if (!broken.empty()) return broken;
  broken = CheckReadAgain(bytes, m);
  if (!broken.empty()) return broken;
  if (CountsAreSmall(taken)) {
    broken = CompareReadWithLiteral(taken, m);
    if (!broken.empty()) return broken;
  }

  const int segmentsRead = m.segments.GetSize();
  FlattenArcs(m);
  broken = CheckFlattening(m, segmentsRead);
  if (!broken.empty()) return broken;

  std::unique_ptr<SectionModel> literal;
  if (m.segments.GetSize() <= kLiteralAssemblyLimit) literal = std::make_unique<SectionModel>(m);
  const int segmentsBefore = m.segments.GetSize();
  const bool moderate = AllModerate(m);
  BuildRegions(m);
  broken = CheckAssembly(m, segmentsBefore, moderate);
  if (!broken.empty()) return broken;
  if (literal) {
    testing::LiteralBuildRegions(*literal);
    broken = CompareWithLiteral(m, *literal);
    if (!broken.empty()) return broken;
  }

  if (segmentsBefore <= kSecondReadLimit) {
    broken = CheckLoadSection(bytes, read.status, m);
    if (!broken.empty()) return broken;
  }

  broken = CheckToggle(m, bytes.size());
  if (!broken.empty()) return broken;

  const SectionProperties p = ComputeSection(m);
  broken = CheckRegionTable(m, "compute");
  if (!broken.empty()) return broken;
  broken = CheckTexts(p);
  if (!broken.empty()) return broken;
  if (segmentsBefore > kSecondReadLimit) return {};
  broken = CheckExactPipeline(bytes, read.status);
  if (!broken.empty()) return broken;
  return CheckCadPipeline(bytes);
}

}  // namespace zeq::fuzzing
