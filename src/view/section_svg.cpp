/*
 * Renders a section as the text of an SVG document by running the view's own drawing code on an
 * SvgSurface. The SectionSvg overloads differ in the picture they draw, region curves or a CAD
 * picture, and in whether shading is added. Each wraps its DrawSection call in a lambda and leaves
 * the surface, the device context and the order of painting to Svg. With shading, a forwarding
 * surface sits between the context and the SVG.
 */
#include "view/section_svg.h"

#include "view/dc.h"
#include "view/section_view.h"
#include "view/svg_surface.h"
#include "view/view_frame.h"

namespace zeq {
namespace {

// Passes every call on to the SVG; right after the first, the field that the view paints
// before anything else, the shading goes in.
class UnderlaySurface : public DrawSurface {
 public:
  // The surface, model and shading are held by reference and must outlive this object; the frame
  // is copied.
  UnderlaySurface(SvgSurface& svg, const SectionModel& model, const RECT& frame,
                  const ShadedTriangles& shading)
      : svg_(svg), model_(model), frame_(frame), shading_(shading) {}

  void FillRect(const RECT& rect, COLORREF color) override {
    svg_.FillRect(rect, color);
    // The shading has to follow the field, which would otherwise hide it, and precede the lines
    // and labels, which it would otherwise cover. Later fills just pass through.
    if (done_) return;
    done_ = true;
    // Drawn straight onto the SVG, so the fills of the shading do not come back through this
    // method.
    DrawShadedTriangles(svg_, model_, frame_, shading_);
  }
  void Line(POINT from, POINT to, COLORREF color, int width) override {
    svg_.Line(from, to, color, width);
  }
  void EllipseOutline(const RECT& box, COLORREF color, int width) override {
    svg_.EllipseOutline(box, color, width);
  }
  void EllipseFill(const RECT& box, COLORREF color) override { svg_.EllipseFill(box, color); }
  SIZE TextExtent(const std::string& text) override { return svg_.TextExtent(text); }
  void Text(POINT topLeft, const std::string& text, COLORREF color) override {
    svg_.Text(topLeft, text, color);
  }
  void Icon(POINT topLeft, HICON icon) override { svg_.Icon(topLeft, icon); }

 private:
  SvgSurface& svg_;
  const SectionModel& model_;
  const RECT frame_;
  const ShadedTriangles& shading_;
  bool done_ = false;
};

template <typename Draw>
std::string Svg(const SectionModel& model, Draw draw, const ShadedTriangles* shading = nullptr) {
  const RECT frame = ViewFrameRect(kDialogFontBaseUnits);
  SvgSurface surface(frame, {kDialogFontBaseUnits.x, kDialogFontBaseUnits.y});
  // A model without regions skips all drawing, the legend included, and still yields a document.
  if (model.regionCount > 0) {
    if (shading == nullptr) {
      CDC dc(&surface);
      dc.SetROP2(R2_COPYPEN);
      draw(dc, frame);
    } else {
      UnderlaySurface underlay(surface, model, frame, *shading);
      CDC dc(&underlay);
      dc.SetROP2(R2_COPYPEN);
      draw(dc, frame);
      // The legend comes after the section, so it lies on top, and it bypasses the forwarding
      // surface.
      DrawShadingLegend(surface, model, frame, *shading);
    }
  }
  return surface.Document();
}

}  // namespace

std::string SectionSvg(const SectionModel& model, const RegionCurves* curves) {
  // Capturing by reference is enough, because Svg calls the lambda before it returns and does not
  // keep it.
  return Svg(model, [&](CDC& dc, const RECT& frame) { DrawSection(dc, model, frame, curves); });
}

std::string SectionSvg(const SectionModel& model, const RegionCurves* curves,
                       const ShadedTriangles& shading) {
  return Svg(
      model, [&](CDC& dc, const RECT& frame) { DrawSection(dc, model, frame, curves); }, &shading);
}

std::string SectionSvg(const SectionModel& model, const CadPicture& cad) {
  return Svg(model, [&](CDC& dc, const RECT& frame) { DrawSection(dc, model, frame, cad); });
}

std::string SectionSvg(const SectionModel& model, const CadPicture& cad,
                       const ShadedTriangles& shading) {
  return Svg(
      model, [&](CDC& dc, const RECT& frame) { DrawSection(dc, model, frame, cad); }, &shading);
}

}  // namespace zeq
