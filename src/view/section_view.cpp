#include "view/section_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace zeq {
namespace {

constexpr COLORREF kField = RGB(0, 0, 0);
constexpr COLORREF kOuter = RGB(255, 255, 255);
constexpr COLORREF kHole = RGB(128, 128, 128);
constexpr COLORREF kCross = RGB(255, 255, 0);
constexpr COLORREF kLabel = RGB(255, 0, 0);

// One trial scale e -> V on both axes; the size in pixels of the logical point (eX, eY).
POINT TrialSize(CDC& dc, int e, int V, int eX, int eY) {
  dc.SetWindowExtEx(e, e);
  dc.SetWindowOrgEx(0, 0);
  dc.SetViewportExtEx(V, V);
  dc.SetViewportOrgEx(0, 0);
  POINT size{eX, eY};
  dc.LPtoDP(&size);
  return size;
}

void SelectIfMade(CDC& dc, HPEN pen) {
  if (pen != nullptr) dc.SelectObject(pen);
}

void DeleteIfMade(HPEN pen) {
  if (pen != nullptr) DeleteObject(pen);
}

// The sweep an arc is drawn through: whole turns past the first add nothing to the picture.
double DrawnSpan(double sweep) {
  constexpr double kTurn = 2 * std::numbers::pi;
  const double span = std::fabs(sweep);
  return span > kTurn ? kTurn + std::fmod(span, kTurn) : span;
}

}  // namespace

int ArcChordCount(double radiusPixels, double sweep) {
  const double span = DrawnSpan(sweep);
  if (!(radiusPixels > kArcSagittaPixels) || !(span > 0)) return 1;
  // A chord through the angle theta has the sagitta r (1 - cos(theta / 2)).
  const double theta = 2 * std::acos(1 - kArcSagittaPixels / radiusPixels);
  const double n = std::ceil(span / theta);
  if (!(n < kMaxArcChords)) return kMaxArcChords;
  return std::max(1, static_cast<int>(n));
}

void ApplyFitRule(CDC& dc, int eX, int eY, const RECT& drawing) {
  const int left = drawing.left;
  const int top = drawing.top;
  const int W = drawing.right - drawing.left;
  const int H = drawing.bottom - drawing.top;
  dc.SetMapMode(MM_ANISOTROPIC);
  if (eX >= eY) {
    const POINT s = TrialSize(dc, eX, W, eX, eY);
    if (s.y <= H) {
      dc.SetViewportOrgEx(left, top + (H - s.y) / 2);
      return;
    }
    const POINT t = TrialSize(dc, eY, H, eX, eY);
    dc.SetViewportOrgEx(left + (W - t.x) / 2, top);
  } else {
    const POINT s = TrialSize(dc, eY, H, eX, eY);
    if (s.x <= W) {
      dc.SetViewportOrgEx(left + (W - s.x) / 2, top);
      return;
    }
    const POINT t = TrialSize(dc, eX, W, eX, eY);
    dc.SetViewportOrgEx(left, top + (H - t.y) / 2);
  }
}

namespace {

// The picture around its regions: the field, the fit, the regions as `drawRegions(X, Y,
// pixelsPerLogical)` draws them with the white and grey pens, then the cross and labels.
template <typename DrawRegions>
void Paint(CDC& dc, const SectionModel& model, const RECT& frame, DrawRegions drawRegions) {
  // The field: the whole frame in black, which stays the background colour (label cells).
  dc.SetBkColor(kField);
  dc.ExtTextOutA(0, 0, ETO_OPAQUE, &frame, nullptr, 0, nullptr);

  const RECT drawing{frame.left + 5, frame.top + 5, frame.right - 5, frame.bottom - 5};
  const int eX = TruncToInt(model.extentX);
  const int eY = TruncToInt(model.extentY);
  ApplyFitRule(dc, eX, eY, drawing);

  // Where the drawing lies now: after a computation its vertices are centred on the
  // centroid, so the corner is found afresh.
  double minX = 1e100;
  double minY = 1e100;
  for (int i = 0; i < model.regionCount; ++i) {
    const Region& region = model.regions[i];
    for (int k = 1; k < region.GetSize(); ++k) {
      if (region[k].x < minX) minX = region[k].x;
      if (region[k].y < minY) minY = region[k].y;
    }
  }
  const auto X = [&](double x) { return TruncToInt((x - minX) * 10); };
  const auto Y = [&](double y) {
    return ClampToInt(eY - static_cast<long long>(TruncToInt((y - minY) * 10)));
  };

  const int windowExt = dc.GetWindowExt().cx;
  const double pixelsPerLogical =
      windowExt == 0 ? 0 : std::fabs(static_cast<double>(dc.GetViewportExt().cx) / windowExt);

  HPEN white = CreatePen(PS_SOLID, 1, kOuter);
  HPEN grey = CreatePen(PS_SOLID, 1, kHole);
  drawRegions(X, Y, pixelsPerLogical, white, grey);
  dc.SelectObject(GetStockObject(NULL_PEN));
  DeleteIfMade(white);
  DeleteIfMade(grey);

  // The axis cross and circle at the model's origin; both arms take their length from
  // the drawing's height. The origin of a drawing far from (0, 0) saturates, so the sums
  // are worked in 64 bits and brought back into int for the device context.
  const long long Ox = TruncToInt(-minX * 10);
  const long long Oy = static_cast<long long>(eY) - TruncToInt(-minY * 10);
  const int L = eY / 20;
  const int R = L / 2;
  HPEN yellow = CreatePen(PS_SOLID, 1, kCross);
  SelectIfMade(dc, yellow);
  dc.MoveToEx(ClampToInt(Ox - L), ClampToInt(Oy));
  dc.LineTo(ClampToInt(Ox + L), ClampToInt(Oy));
  dc.MoveToEx(ClampToInt(Ox), ClampToInt(Oy - L));
  dc.LineTo(ClampToInt(Ox), ClampToInt(Oy + L));
  dc.SelectObject(GetStockObject(NULL_BRUSH));
  dc.Ellipse(ClampToInt(Ox - R), ClampToInt(Oy - R), ClampToInt(Ox + R), ClampToInt(Oy + R));

  // Labels: "X" right of the horizontal arm, centred on it; "Y" above the vertical arm.
  // Both are placed with the measure of "X".
  SIZE extent{};
  dc.GetTextExtentPoint32A("X", 1, &extent);
  dc.SetTextColor(kLabel);
  dc.TextOutA(ClampToInt(Ox + L), ClampToInt(Oy - extent.cy / 2), "X", 1);
  dc.TextOutA(ClampToInt(Ox - extent.cx / 2), ClampToInt(Oy - L - extent.cy), "Y", 1);

  dc.SelectObject(GetStockObject(NULL_PEN));
  DeleteIfMade(yellow);
}

}  // namespace

void DrawSection(CDC& dc, const SectionModel& model, const RECT& frame,
                 const RegionCurves* curves) {
  Paint(dc, model, frame,
        [&](const auto& X, const auto& Y, double pixelsPerLogical, HPEN white, HPEN grey) {
          for (int i = 0; i < model.regionCount; ++i) {
            const Region& region = model.regions[i];
            SelectIfMade(dc, region[0].n != 0 ? white : grey);
            for (int j = 1; j <= region.GetSize() - 2; ++j) {
              dc.MoveToEx(X(region[j].x), Y(region[j].y));
              const CurveEdge edge = EdgeCurve(curves, i, j);
              if (edge.kind == CurveKind::kCircularArc) {
                // Points on the circle from the start, in the direction of travel; the last chord
                // ends on the edge's own end vertex.
                const ArcTurns t = SplitTurns(edge.arc, region[j].x, region[j].y, region[j + 1].x,
                                              region[j + 1].y);
                const double direction = edge.arc.sweep < 0 ? -1.0 : 1.0;
                const double span = DrawnSpan(edge.arc.sweep);
                const double start = std::atan2(t.restMidY, t.restMidX) - direction * t.halfRest;
                const int n =
                    ArcChordCount(edge.arc.radius * 10 * pixelsPerLogical, edge.arc.sweep);
                for (int c = 1; c < n; ++c) {
                  const double a = start + direction * span * c / n;
                  dc.LineTo(X(t.cx + edge.arc.radius * std::cos(a)),
                            Y(t.cy + edge.arc.radius * std::sin(a)));
                }
              }
              dc.LineTo(X(region[j + 1].x), Y(region[j + 1].y));
            }
          }
        });
}

int CadEdgeChordCount(const cad::CadDrawing& drawing, const cad::CadEdge& edge,
                      double pixelsPerUnit) {
  switch (edge.kind) {
    case cad::CadEdgeKind::kLine:
      return 1;
    case cad::CadEdgeKind::kCircularArc:
      return ArcChordCount(std::fabs(edge.radius) * pixelsPerUnit, edge.sweep);
    case cad::CadEdgeKind::kEllipticalArc:
      return ArcChordCount(std::hypot(edge.majorAxis.x, edge.majorAxis.y) * pixelsPerUnit,
                           edge.sweep);
    case cad::CadEdgeKind::kBezier:
      break;
  }
  const std::size_t n = edge.poleCount;
  if (n < 3) return 1;
  double second = 0;
  double wMin = 1, wMax = 1;
  for (std::size_t k = 0; k < n; ++k) {
    const cad::CadPoint& p = drawing.poles[edge.firstPole + k];
    if (edge.rational) {
      const double w = drawing.weights[edge.firstPole + k];
      wMin = k == 0 ? w : std::min(wMin, w);
      wMax = k == 0 ? w : std::max(wMax, w);
    }
    if (k + 2 < n) {
      const cad::CadPoint& q = drawing.poles[edge.firstPole + k + 1];
      const cad::CadPoint& r = drawing.poles[edge.firstPole + k + 2];
      second = std::max(second, std::hypot(r.x - 2 * q.x + p.x, r.y - 2 * q.y + p.y));
    }
  }
  const double d = static_cast<double>(n - 1);
  double bound = d * (d - 1) * second * pixelsPerUnit;
  if (edge.rational && wMin > 0) bound *= (wMax / wMin) * (wMax / wMin);
  const double chords = std::ceil(std::sqrt(bound / (8 * kArcSagittaPixels)));
  if (!(chords < kMaxArcChords)) return chords == chords ? kMaxArcChords : 1;
  return std::max(1, static_cast<int>(chords));
}

void DrawSection(CDC& dc, const SectionModel& model, const RECT& frame, const CadPicture& cad) {
  if (cad.drawing == nullptr || cad.loops == nullptr) {
    DrawSection(dc, model, frame);
    return;
  }
  Paint(dc, model, frame,
        [&](const auto& X, const auto& Y, double pixelsPerLogical, HPEN white, HPEN grey) {
          const std::size_t shown =
              std::min(cad.loops->loops.size(), static_cast<std::size_t>(model.regionCount));
          for (std::size_t i = 0; i < shown; ++i) {
            const cad::CadLoop& loop = cad.loops->loops[i];
            SelectIfMade(dc, model.regions[i][0].n != 0 ? white : grey);
            const auto point = [&](const cad::CadPoint& p) {
              return POINT{X(p.x - cad.originX), Y(p.y - cad.originY)};
            };
            bool first = true;
            for (const cad::CadLoopEdge& loopEdge : loop.edges) {
              const cad::CadEdge& edge = cad.drawing->edges[loopEdge.edge];
              const cad::CadPoint from = loopEdge.reversed ? edge.end : edge.start;
              const POINT a = point(from);
              // A gap within the joining tolerance is drawn as the straight piece it counts as.
              if (first)
                dc.MoveToEx(a.x, a.y);
              else
                dc.LineTo(a.x, a.y);
              first = false;
              const int n = CadEdgeChordCount(*cad.drawing, edge, 10 * pixelsPerLogical);
              for (int c = 1; c <= n; ++c) {
                const double u = static_cast<double>(c) / n;
                const POINT b =
                    point(c == n ? (loopEdge.reversed ? edge.start : edge.end)
                                 : cad::PointAt(*cad.drawing, edge, loopEdge.reversed ? 1 - u : u));
                dc.LineTo(b.x, b.y);
              }
            }
            if (!first && !loop.edges.empty()) {
              const cad::CadEdge& edge = cad.drawing->edges[loop.edges.front().edge];
              const POINT a = point(loop.edges.front().reversed ? edge.end : edge.start);
              dc.LineTo(a.x, a.y);
            }
          }
        });
}

}  // namespace zeq
