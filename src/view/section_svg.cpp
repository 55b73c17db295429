#include "view/section_svg.h"

#include "view/dc.h"
#include "view/section_view.h"
#include "view/svg_surface.h"
#include "view/view_frame.h"

namespace zeq {

std::string SectionSvg(const SectionModel& model, const RegionCurves* curves) {
  const RECT frame = ViewFrameRect(kDialogFontBaseUnits);
  SvgSurface surface(frame, {kDialogFontBaseUnits.x, kDialogFontBaseUnits.y});
  if (model.regionCount > 0) {
    CDC dc(&surface);
    dc.SetROP2(R2_COPYPEN);
    DrawSection(dc, model, frame, curves);
  }
  return surface.Document();
}

}  // namespace zeq
