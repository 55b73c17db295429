#include "platform/dialog.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/drop_files.h"
#include "platform/menu.h"
#include "platform/message_queue.h"
#include "platform/wait_cursor.h"
#include "platform/win32/dlg_template_bytes.h"
#include "platform/win32/gdi_surface.h"
#include "platform/wnd_impl.h"
#include "view/dc.h"
#include "view/view_frame.h"
// clang-format off
#include "platform/win32/win32_bridge.h"
// clang-format on

namespace zeq {
namespace {

CDialog* DialogOf(::HWND hwnd) {
  auto* dialog = reinterpret_cast<CDialog*>(::GetWindowLongPtrW(hwnd, DWLP_USER));
  return dialog != nullptr && IsLiveWindow(dialog) ? dialog : nullptr;
}

// The paint: the layer's WM_PAINT runs with a drawing surface over the paint's HDC, in
// device pixels (the view maps its logical coordinates itself).
void Paint(::HWND hwnd, CDialog* dialog) {
  ::PAINTSTRUCT ps;
  const ::HDC hdc = ::BeginPaint(hwnd, &ps);
  WndImpl* impl = dialog->Impl();
  impl->updateRect = {ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom};
  impl->paintSurface = std::make_unique<GdiSurface>(hdc, impl->native->font);
  RouteMessage(MSG{dialog, WM_PAINT, 0, 0});
  impl->paintSurface.reset();
  impl->updateRect = {};
  ::EndPaint(hwnd, &ps);
}

// The program's items of the dialog's system menu (CWnd::GetSystemMenu) on the desktop's
// own system menu, after a separator, with their check marks as they are now. Items are only
// ever appended, so those already there keep their place.
void SyncSystemMenu(::HWND hwnd, CDialog* dialog) {
  const std::vector<MenuItem>& items = dialog->GetSystemMenu(FALSE)->Items();
  if (items.empty()) return;
  const ::HMENU menu = ::GetSystemMenu(hwnd, FALSE);
  if (menu == nullptr) return;
  bool separated = false;
  for (const MenuItem& item : items) {
    const auto id = static_cast<::UINT>(item.id);
    if (::GetMenuState(menu, id, MF_BYCOMMAND) == static_cast<::UINT>(-1)) {
      if (!separated) ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      ::AppendMenuW(menu, item.flags, item.id, WideFromUtf8(item.text).c_str());
    } else {
      ::CheckMenuItem(menu, id, MF_BYCOMMAND | (item.flags & MF_CHECKED));
    }
    separated = true;
  }
}

// Whether the command of a WM_SYSCOMMAND is one of the program's system menu items (the
// desktop uses the four low bits itself).
bool IsProgramSysCommand(CDialog* dialog, ::WPARAM wParam) {
  const UINT_PTR id = wParam & 0xFFF0;
  for (const MenuItem& item : dialog->GetSystemMenu(FALSE)->Items()) {
    if (item.id == id) return true;
  }
  return false;
}

// The full paths of the files of a drop, in the order dropped; the desktop's handle is
// given back.
std::vector<std::string> DroppedFiles(::HDROP drop) {
  std::vector<std::string> paths;
  const ::UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (::UINT i = 0; i < count; ++i) {
    std::vector<wchar_t> path(::DragQueryFileW(drop, i, nullptr, 0) + 1);
    const ::UINT n = ::DragQueryFileW(drop, i, path.data(), static_cast<::UINT>(path.size()));
    paths.push_back(Utf8FromWide(path.data(), static_cast<int>(n)));
  }
  ::DragFinish(drop);
  return paths;
}

// The dialog manager's procedure: what the desktop tells the dialog goes to the dialog's own
// loop, the way its messages always go (posted, then PreTranslateMessage, then the map).
::INT_PTR CALLBACK DialogProc(::HWND hwnd, ::UINT message, ::WPARAM wParam, ::LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    ::SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    return FALSE;  // the layer sets the focus itself, after OnInitDialog
  }
  CDialog* dialog = DialogOf(hwnd);
  if (dialog == nullptr) return FALSE;
  switch (message) {
    case WM_PAINT:
      Paint(hwnd, dialog);
      return TRUE;
    case WM_COMMAND: {
      // A push button's click; the dialog manager's own IDOK and IDCANCEL (from keys the
      // dialog's loop has already taken) and the edits' notifications are not the dialog's.
      CWnd* control = WindowOfHwnd(reinterpret_cast<::HWND>(lParam));
      if (HIWORD(wParam) != BN_CLICKED || control == nullptr ||
          control->GetClassName() != "Button") {
        return TRUE;
      }
      dialog->PostMessage(WM_COMMAND, MAKEWPARAM(LOWORD(wParam), BN_CLICKED),
                          reinterpret_cast<LPARAM>(control));
      return TRUE;
    }
    case WM_CLOSE:
      // The close box is a request to the dialog, which ends itself (IDCANCEL) or not.
      dialog->PostMessage(WM_CLOSE);
      return TRUE;
    case WM_INITMENUPOPUP:
      if (HIWORD(lParam) != 0) SyncSystemMenu(hwnd, dialog);
      return FALSE;
    case WM_SYSCOMMAND:
      // The program's items go to the dialog's loop; the desktop's own commands (move, close)
      // are the dialog manager's.
      if (!IsProgramSysCommand(dialog, wParam)) return FALSE;
      dialog->PostMessage(WM_SYSCOMMAND, static_cast<WPARAM>(wParam & 0xFFF0), 0);
      return TRUE;
    case WM_DROPFILES: {
      // Posted on as the desktop posts it: the drop completes before the dialog reads.
      std::vector<std::string> paths = DroppedFiles(reinterpret_cast<::HDROP>(wParam));
      dialog->PostMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(NewDropFiles(std::move(paths))));
      return TRUE;
    }
    case WM_SETCURSOR:
      // A command in progress keeps the wait cursor wherever the pointer goes.
      if (!IsWaitCursorShown()) return FALSE;
      ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
      ::SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, TRUE);
      return TRUE;
    case WM_SIZE:
      // Minimising and restoring switch the paint between the icon and the section.
      ::InvalidateRect(hwnd, nullptr, TRUE);
      return FALSE;
    default:
      return FALSE;
  }
}

bool IsSongFace(const char* face) {
  const std::string f = face != nullptr ? face : "";
  return f == "宋体" || f == "SimSun";
}

}  // namespace

void DispatchDesktopMessage(::MSG& msg) {
  if (msg.message == WM_KEYDOWN &&
      (msg.wParam == VK_ESCAPE || msg.wParam == VK_RETURN || msg.wParam == VK_F1)) {
    if (CWnd* target = WindowOfHwnd(msg.hwnd)) {
      target->PostMessage(WM_KEYDOWN, static_cast<WPARAM>(msg.wParam), 0);
      return;
    }
  }
  if (msg.hwnd != nullptr) {
    const ::HWND top = ::GetAncestor(msg.hwnd, GA_ROOT);
    if (top != nullptr && DialogOf(top) != nullptr && ::IsDialogMessageW(top, &msg)) return;
  }
  ::TranslateMessage(&msg);
  ::DispatchMessageW(&msg);
}

// ---- CDialog: the Win32 side ---------------------------------------------------------------

void CDialog::CreateNativeWindow(const DialogTemplate& t) {
  std::vector<std::uint16_t> words = win32::DlgTemplateWords(t);
  // Shown by the layer once OnInitDialog has run, not by the dialog manager.
  words[1] = static_cast<std::uint16_t>(words[1] & ~(WS_VISIBLE >> 16));
  NativeWindow* native = impl_->native.get();
  const ::HWND owner = HwndOf(parent_);
  native->hwnd = ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr),
                                              reinterpret_cast<const ::DLGTEMPLATE*>(words.data()),
                                              owner, DialogProc, reinterpret_cast<::LPARAM>(this));
  native->font = reinterpret_cast<::HFONT>(::SendMessageW(native->hwnd, WM_GETFONT, 0, 0));
  native->nextControl = ::GetWindow(native->hwnd, GW_CHILD);
  ::RECT units{0, 0, 4, 8};
  ::MapDialogRect(native->hwnd, &units);
  impl_->baseUnitX = units.right;
  impl_->baseUnitY = units.bottom;
  if (IsSongFace(t.fontFace)) {
    // 宋体's own base units, 6 x 12 at 96 dots per inch, scaled to the screen's resolution:
    // where the desktop has to draw another Song face in its place (whose line height may
    // round to 13), the dialog keeps the layout it has with 宋体 itself.
    const ::HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    impl_->baseUnitX = MulDiv(kDialogFontBaseUnits.x, dpi, 96);
    impl_->baseUnitY = MulDiv(kDialogFontBaseUnits.y, dpi, 96);
  }
  // The client area at the template's size in those units.
  RECT client{0, 0, t.cx, t.cy};
  MapDialogRect(&client);
  ::RECT frame{0, 0, client.right, client.bottom};
  ::AdjustWindowRectEx(&frame, static_cast<::DWORD>(::GetWindowLongPtrW(native->hwnd, GWL_STYLE)),
                       FALSE, static_cast<::DWORD>(::GetWindowLongPtrW(native->hwnd, GWL_EXSTYLE)));
  ::SetWindowPos(native->hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The layer centres it next (CWnd::CenterWindow), frame included.
}

void CDialog::CreateNativeControl(CWnd& control, const ControlTemplate&, const RECT& rect, CWnd*) {
  // The dialog manager has made the controls in template order, which is also their order
  // among the dialog's children (and so the tab order): each binds to the next.
  NativeWindow* native = impl_->native.get();
  const ::HWND hwnd = native->nextControl;
  if (hwnd == nullptr) return;
  native->nextControl = ::GetWindow(hwnd, GW_HWNDNEXT);
  control.Impl()->native->hwnd = hwnd;
  // The layer's own rectangle, so that every backend places it on the same pixels.
  ::MoveWindow(hwnd, rect.left, rect.top, rect.Width(), rect.Height(), FALSE);
}

void CDialog::ShowNativeWindow() {
  const ::HWND hwnd = HwndOf(this);
  // The program's items are on the system menu from the start, for keyboard and mouse alike.
  SyncSystemMenu(hwnd, this);
  ::ShowWindow(hwnd, SW_SHOW);
  ::SetForegroundWindow(hwnd);
  ::UpdateWindow(hwnd);
}

void CDialog::RunModalLoop() {
  const ::HWND owner = HwndOf(parent_);
  if (owner != nullptr) ::EnableWindow(owner, FALSE);
  ::MSG msg;
  while (!HasEnded()) {
    const ::BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) ::PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    DispatchDesktopMessage(msg);
  }
  RunPostedTasks();
  if (owner != nullptr) ::EnableWindow(owner, TRUE);
}

void CDialog::EndModalLoop() {
  const ::HWND hwnd = HwndOf(this);
  if (hwnd != nullptr) ::ShowWindow(hwnd, SW_HIDE);
  // The loop looks at HasEnded once its current message is done; this one wakes it.
  ::PostMessageW(hwnd, WM_NULL, 0, 0);
}

void CDialog::DestroyWindow() {
  const ::HWND hwnd = HwndOf(this);
  impl_->children.clear();
  if (hwnd != nullptr) {
    ::SetWindowLongPtrW(hwnd, DWLP_USER, 0);
    ::DestroyWindow(hwnd);
  }
  impl_->native->hwnd = nullptr;
  impl_->native->font = nullptr;
  impl_->native->nextControl = nullptr;
  impl_->native->toolTips = nullptr;  // owned by the dialog's window, gone with it
}

}  // namespace zeq
