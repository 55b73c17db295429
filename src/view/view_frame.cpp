/*
 * Finds the frame control in the dialog template by its id and converts its dialog units to client
 * pixels.
 */
#include "view/view_frame.h"

#include "resource.h"
#include "view/dc.h"

namespace zeq {

RECT ControlRect(const ControlTemplate& c, DialogBaseUnits units) {
  const int left = MulDiv(c.x, units.x, 4);
  const int top = MulDiv(c.y, units.y, 8);
  // With a base width of 6, x = 1 and cx = 1 each round to 2, so right is 4.
  return {left, top, left + MulDiv(c.cx, units.x, 4), top + MulDiv(c.cy, units.y, 8)};
}

RECT ViewFrameRect(DialogBaseUnits units) {
  const DialogTemplate* dialog = FindDialogTemplate(IDD_SECTION_DIALOG);
  if (dialog == nullptr) return {};
  for (const ControlTemplate& c : dialog->controls) {
    if (c.id == IDC_VIEW_FRAME) return ControlRect(c, units);
  }
  return {};
}

}  // namespace zeq
