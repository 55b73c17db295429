#pragma once

// Where the main dialog's template puts the section view, in client pixels, reckoned the way
// the dialog lays out its controls, for drawing the view without the dialog.

#include "dialog_template.h"
#include "view/gdi_types.h"

namespace zeq {

// Dialog units to pixels: a quarter of the base width and an eighth of the base height.
struct DialogBaseUnits {
  int x;
  int y;
};

// The base units of the dialog's font, 宋体 9 pt at 96 dots per inch: a 12-pixel Song face
// whose Latin letters average 6 pixels.
inline constexpr DialogBaseUnits kDialogFontBaseUnits{6, 12};

// A control's rectangle in the client area: its position and its size are each converted
// (rounded as MulDiv rounds), as the desktop places a template's controls.
RECT ControlRect(const ControlTemplate& control, DialogBaseUnits units);

// The frame of the section view (IDC_VIEW_FRAME of IDD_SECTION_DIALOG); empty when the
// program's resources carry no such control.
RECT ViewFrameRect(DialogBaseUnits units);

}  // namespace zeq
