#include "platform/seams.h"

// clang-format off
#include "platform/win32/win32_bridge.h"
// clang-format on

namespace zeq {

// The desktop's own ways in: a key and the close box arrive through the thread's queue, as
// the keyboard and the window frame deliver them, and so pass the dialog's loop.

void DeliverKeyPress(CWnd* window, int virtualKey) {
  if (const ::HWND hwnd = HwndOf(window)) {
    ::PostMessageW(hwnd, WM_KEYDOWN, static_cast<::WPARAM>(virtualKey), 1);
  }
}

void DeliverCloseBox(CWnd* dialog) {
  if (const ::HWND hwnd = HwndOf(dialog)) ::PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void SetWindowMinimized(CWnd* window, bool minimized) {
  if (const ::HWND hwnd = HwndOf(window)) ::ShowWindow(hwnd, minimized ? SW_MINIMIZE : SW_RESTORE);
}

}  // namespace zeq
