#include "platform/seams.h"

// clang-format off
#include "platform/win32/win32_bridge.h"
// clang-format on

namespace zeq {

// The desktop's own ways in, delivered now: a key reaches the dialog's loop as the keyboard
// delivers it to the focused window, the close box sends the window's close command.

void DeliverKeyPress(CWnd* window, int virtualKey) {
  const ::HWND hwnd = HwndOf(window);
  if (hwnd == nullptr) return;
  ::MSG msg{};
  msg.hwnd = hwnd;
  msg.message = WM_KEYDOWN;
  msg.wParam = static_cast<::WPARAM>(virtualKey);
  msg.lParam = 1;
  msg.time = ::GetMessageTime();
  DispatchDesktopMessage(msg);
}

void DeliverCloseBox(CWnd* dialog) {
  if (const ::HWND hwnd = HwndOf(dialog)) ::SendMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void SetWindowMinimized(CWnd* window, bool minimized) {
  if (const ::HWND hwnd = HwndOf(window)) ::ShowWindow(hwnd, minimized ? SW_MINIMIZE : SW_RESTORE);
}

}  // namespace zeq
