#include "view/section_svg.h"

#include "view/dc.h"
#include "view/section_view.h"
#include "view/svg_surface.h"
#include "view/view_frame.h"

namespace zeq {
namespace {

template <typename Draw>
std::string Svg(const SectionModel& model, Draw draw) {
  const RECT frame = ViewFrameRect(kDialogFontBaseUnits);
  SvgSurface surface(frame, {kDialogFontBaseUnits.x, kDialogFontBaseUnits.y});
  if (model.regionCount > 0) {
    CDC dc(&surface);
    dc.SetROP2(R2_COPYPEN);
    draw(dc, frame);
  }
  return surface.Document();
}

}  // namespace

std::string SectionSvg(const SectionModel& model, const RegionCurves* curves) {
  return Svg(model, [&](CDC& dc, const RECT& frame) { DrawSection(dc, model, frame, curves); });
}

std::string SectionSvg(const SectionModel& model, const CadPicture& cad) {
  return Svg(model, [&](CDC& dc, const RECT& frame) { DrawSection(dc, model, frame, cad); });
}

}  // namespace zeq
