#include "platform/app.h"
#include "platform/desktop.h"
// clang-format off
#include "platform/win32/win32_bridge.h"
// clang-format on

namespace zeq {
namespace {

// The desktop's popup menu at the point, with its own loop, until a choice; the chosen id
// comes back here (TPM_RETURNCMD), and the layer posts it to the owner.
UINT_PTR ShowMenu(const std::vector<MenuItem>& items, UINT flags, POINT at, CWnd* owner) {
  if (items.empty()) return 0;  // an empty popup shows nothing
  const ::HMENU menu = ::CreatePopupMenu();
  if (menu == nullptr) return 0;
  for (const MenuItem& item : items) {
    ::AppendMenuW(menu, item.flags, item.id, WideFromUtf8(item.text).c_str());
  }
  const ::HWND hwnd = HwndOf(owner);
  // The menu closes when the person clicks elsewhere only if its owner is in front.
  ::SetForegroundWindow(hwnd);
  const ::BOOL chosen =
      ::TrackPopupMenu(menu, flags | TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, 0, hwnd, nullptr);
  ::DestroyMenu(menu);
  return chosen > 0 ? static_cast<UINT_PTR>(chosen) : 0;
}

class Win32PopupMenu : public PopupMenuSeam {
 public:
  POINT CursorPos() override {
    ::POINT p{};
    ::GetCursorPos(&p);
    return {p.x, p.y};
  }
  UINT_PTR Choose(const std::vector<MenuItem>& items, UINT flags, POINT at, CWnd* owner) override {
    return ShowMenu(items, flags, at, owner);
  }
};

}  // namespace

PopupMenuSeam& DesktopPopupMenu() {
  static Win32PopupMenu desktop;
  return desktop;
}

}  // namespace zeq
