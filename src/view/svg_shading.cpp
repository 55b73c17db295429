#include "view/svg_shading.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "view/dc.h"
#include "view/section_view.h"

namespace zeq {
namespace {

// viridis at 0, 1/8, ..., 1.
constexpr COLORREF kViridis[9] = {
    RGB(0x44, 0x01, 0x54), RGB(0x47, 0x2d, 0x7b), RGB(0x3b, 0x52, 0x8b),
    RGB(0x2c, 0x72, 0x8e), RGB(0x21, 0x91, 0x8c), RGB(0x28, 0xae, 0x80),
    RGB(0x5e, 0xc9, 0x62), RGB(0xad, 0xdc, 0x30), RGB(0xfd, 0xe7, 0x25)};

constexpr COLORREF kLegendText = RGB(255, 255, 255);

// Model coordinates to device pixels exactly as DrawSection maps the regions' vertices, so
// that the shading's boundary lands on the outlines' pixels.
class ViewMapping {
 public:
  ViewMapping(const SectionModel& model, const RECT& frame) {
    const RECT drawing{frame.left + 5, frame.top + 5, frame.right - 5, frame.bottom - 5};
    eX_ = TruncToInt(model.extentX);
    eY_ = TruncToInt(model.extentY);
    ApplyFitRule(dc_, eX_, eY_, drawing);
    for (int i = 0; i < model.regionCount; ++i) {
      const Region& region = model.regions[i];
      for (int k = 1; k < region.GetSize(); ++k) {
        minX_ = std::min(minX_, region[k].x);
        minY_ = std::min(minY_, region[k].y);
      }
    }
  }

  POINT operator()(const std::array<double, 2>& p) const {
    POINT d{TruncToInt((p[0] - minX_) * 10),
            ClampToInt(eY_ - static_cast<long long>(TruncToInt((p[1] - minY_) * 10)))};
    dc_.LPtoDP(&d);
    return d;
  }

  // Where the fit rule puts the drawing's extent on the device.
  RECT DrawingBox() const {
    RECT box{0, 0, eX_, eY_};
    dc_.LPtoDP(&box);
    return box;
  }

 private:
  CDC dc_;
  int eX_ = 0;
  int eY_ = 0;
  double minX_ = 1e100;
  double minY_ = 1e100;
};

// Twice the signed area of a device triangle: 0 when it covers no area on the screen.
long long TwiceArea(const POINT& a, const POINT& b, const POINT& c) {
  return (static_cast<long long>(b.x) - a.x) * (static_cast<long long>(c.y) - a.y) -
         (static_cast<long long>(c.x) - a.x) * (static_cast<long long>(b.y) - a.y);
}

// A value for a legend label: three significant digits.
std::string Label(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", v);
  return text;
}

// Characters, not bytes, of a UTF-8 text: the legend's captions are measured in cells.
int Cells(const std::string& text) {
  int n = 0;
  for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

}  // namespace

int ShadeLevel(double value, double maxValue) {
  if (!(value > 0) || !(maxValue > 0)) return 0;
  const double band = std::floor(value / maxValue * kShadeLevels);
  if (!(band < kShadeLevels - 1)) return kShadeLevels - 1;
  return static_cast<int>(band);
}

COLORREF ShadeColour(int level) {
  const double t = std::clamp(static_cast<double>(level) / (kShadeLevels - 1), 0.0, 1.0) * 8;
  const int i = std::min(static_cast<int>(t), 7);
  const double f = t - i;
  const auto mix = [f](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * f)); };
  const COLORREF a = kViridis[i], b = kViridis[i + 1];
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
             mix(GetBValue(a), GetBValue(b)));
}

void DrawShadedTriangles(SvgSurface& svg, const SectionModel& model, const RECT& frame,
                         const ShadedTriangles& shading) {
  if (model.regionCount == 0) return;
  const ViewMapping map(model, frame);
  std::vector<std::vector<std::vector<POINT>>> bands(kShadeLevels);
  const std::size_t n = std::min(shading.points.size(), shading.values.size()) / 3 * 3;
  for (std::size_t t = 0; t < n; t += 3) {
    const POINT a = map(shading.points[t]);
    const POINT b = map(shading.points[t + 1]);
    const POINT c = map(shading.points[t + 2]);
    // A triangle within a pixel's width adds nothing its neighbours do not cover.
    if (TwiceArea(a, b, c) == 0) continue;
    const double mean = (shading.values[t] + shading.values[t + 1] + shading.values[t + 2]) / 3;
    bands[ShadeLevel(mean, shading.maxValue)].push_back({a, b, c});
  }
  svg.BeginGroup("shading");
  for (int k = 0; k < kShadeLevels; ++k) svg.FillPolygons(bands[k], ShadeColour(k));
  svg.EndGroup();
}

void DrawShadingLegend(SvgSurface& svg, const SectionModel& model, const RECT& frame,
                       const ShadedTriangles& shading) {
  constexpr int kMargin = 8, kBar = 12, kGap = 4;
  constexpr int kTall = 128, kWide = 192;  // the bar's length, a whole number of pixels a band
  const SIZE cell = svg.TextExtent("0");
  const auto width = [&](const std::string& text) { return cell.cx * Cells(text); };
  const std::string labels[] = {Label(shading.maxValue), Label(shading.maxValue / 2), "0"};
  const int labelWidth = std::max({width(labels[0]), width(labels[1]), width(labels[2])});
  const int right = frame.right - kMargin;
  const int bottom = frame.bottom - kMargin;
  // A column at the right where the fit leaves room for one; else a row along the foot when
  // that leaves more (a wide section).
  const RECT box = model.regionCount > 0 ? ViewMapping(model, frame).DrawingBox() : frame;
  const int roomRight = frame.right - std::max(box.left, box.right) - 1;
  const int roomBelow = frame.bottom - std::max(box.top, box.bottom) - 1;
  const int tallWidth =
      std::max({labelWidth + kGap + kBar, width(shading.caption), width(shading.note)});
  const bool wide = roomRight < tallWidth + 2 * kMargin && roomBelow > roomRight;

  svg.BeginGroup("shading-legend");
  if (!wide) {
    // A column in the top-right corner: caption, the bar from 0 at the foot, note.
    const int barLeft = right - kBar;
    // The values stand centred on the bar's ends: half a cell beyond them on either side.
    const int barTop = frame.top + kMargin + cell.cy + cell.cy / 2 + kGap;
    const int barBottom = barTop + kTall;
    svg.Text({right - width(shading.caption), frame.top + kMargin}, shading.caption, kLegendText);
    for (int k = 0; k < kShadeLevels; ++k) {
      const int b = barBottom - k * kTall / kShadeLevels;
      svg.FillRect({barLeft, b - kTall / kShadeLevels, right, b}, ShadeColour(k));
    }
    for (int i = 0; i < 3; ++i) {
      const int y = barTop + i * kTall / 2;
      svg.Text({barLeft - kGap - width(labels[i]), y - cell.cy / 2}, labels[i], kLegendText);
    }
    svg.Text({right - width(shading.note), barBottom + cell.cy / 2 + kGap}, shading.note,
             kLegendText);
  } else {
    // A row in the bottom-right corner: the bar with the values under it, 0 at its left end;
    // the caption beside the bar and the note beside the values, right-aligned before them.
    const int barRight = right - width(labels[0]) / 2;
    const int barLeft = barRight - kWide;
    const int labelTop = bottom - cell.cy;
    const int barTop = labelTop - kGap - kBar;
    const int textRight = barLeft - width(labels[2]) / 2 - 3 * kGap;
    svg.Text({textRight - width(shading.caption), barTop + (kBar - cell.cy) / 2}, shading.caption,
             kLegendText);
    svg.Text({textRight - width(shading.note), labelTop}, shading.note, kLegendText);
    for (int k = 0; k < kShadeLevels; ++k) {
      const int l = barLeft + k * kWide / kShadeLevels;
      svg.FillRect({l, barTop, l + kWide / kShadeLevels, barTop + kBar}, ShadeColour(k));
    }
    for (int i = 0; i < 3; ++i) {
      const int x = barRight - i * kWide / 2;
      svg.Text({x - width(labels[i]) / 2, labelTop}, labels[i], kLegendText);
    }
  }
  svg.EndGroup();
}

}  // namespace zeq
