#include "platform/seams.h"

#include <cstring>
#include <string>
#include <vector>

// clang-format off
#include "platform/win32/win32_bridge.h"
#include <shlobj.h>  // DROPFILES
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

bool DeliverDrop(CWnd* window, const std::vector<std::string>& files, const std::string&) {
  // As the desktop delivers a drop of files: to the window under the pointer or the nearest
  // of its parents that accepts files (DragAcceptFiles). No window here takes dropped text.
  ::HWND target = HwndOf(window);
  while (target != nullptr && (::GetWindowLongPtrW(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) == 0) {
    target = ::GetParent(target);
  }
  if (target == nullptr || files.empty()) return false;
  // The desktop's drop handle: a DROPFILES header, then the paths, each ending in a zero,
  // and one more zero.
  std::wstring list;
  for (const std::string& f : files) list.append(WideFromUtf8(f)).push_back(L'\0');
  list.push_back(L'\0');
  const std::size_t bytes = sizeof(::DROPFILES) + list.size() * sizeof(wchar_t);
  const ::HGLOBAL block = ::GlobalAlloc(GHND, bytes);
  if (block == nullptr) return false;
  auto* header = static_cast<::DROPFILES*>(::GlobalLock(block));
  header->pFiles = sizeof(::DROPFILES);
  header->fWide = TRUE;
  ::RECT client{};
  ::GetClientRect(target, &client);
  header->pt = {client.right / 2, client.bottom / 2};
  std::memcpy(reinterpret_cast<char*>(header) + sizeof(::DROPFILES), list.data(),
              list.size() * sizeof(wchar_t));
  ::GlobalUnlock(block);
  // The receiver gives the handle back (DragFinish).
  ::SendMessageW(target, WM_DROPFILES, reinterpret_cast<::WPARAM>(block), 0);
  return true;
}

void SetWindowMinimized(CWnd* window, bool minimized) {
  if (const ::HWND hwnd = HwndOf(window)) ::ShowWindow(hwnd, minimized ? SW_MINIMIZE : SW_RESTORE);
}

}  // namespace zeq
