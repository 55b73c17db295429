#pragma once

// Inside the layer only: what a window is, apart from the desktop's own object for it.

#include <memory>
#include <vector>

#include "dialog_template.h"
#include "platform/win_types.h"
#include "view/draw_surface.h"

namespace zeq {

class CWnd;
// The backend's object for the window (a widget, a native handle); defined by the backend.
struct NativeWindow;

struct WndImpl {
  WndImpl();
  ~WndImpl();

  int id = 0;
  ControlClass controlClass = ControlClass::kStatic;
  bool isDialog = false;
  DWORD style = 0;
  CWnd* parent = nullptr;
  std::vector<std::unique_ptr<CWnd>> children;  // a dialog's controls, template order
  int baseUnitX = 0;                            // the dialog font's base units
  int baseUnitY = 0;
  std::unique_ptr<DrawSurface> paintSurface;  // while the window paints
  RECT updateRect{};                          // likewise
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
  std::unique_ptr<NativeWindow> native;
};

}  // namespace zeq
