#include "platform/wait_cursor.h"

#include "platform/app.h"
#include "platform/desktop.h"
// clang-format off
#include "platform/win32/win32_bridge.h"
// clang-format on

namespace zeq {

// The cursor is set now, for a command that does not look at its messages while it runs;
// the dialog answers WM_SETCURSOR with it too while the wait lasts (its dialog procedure).
void DesktopShowWaitCursor(bool shown) {
  static ::HCURSOR before = nullptr;
  if (shown) {
    before = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
  } else {
    ::SetCursor(before != nullptr ? before : ::LoadCursorW(nullptr, IDC_ARROW));
    before = nullptr;
  }
}

}  // namespace zeq
