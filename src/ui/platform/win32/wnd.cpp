/*
 * Carries out the window operations that need a real HWND: text, geometry, repainting, tooltips,
 * icons, focus and a pixel copy of the client area. Without a handle the native calls are skipped
 * and queries give empty or zero answers, though tooltip text and icons are still kept in the
 * object. Messages left over by the message map arrive in DefWindowProc. CaptureClientArea either
 * copies the screen or, for a minimised window, lends WndImpl a paint surface and an update
 * rectangle while WM_PAINT runs.
 */
#include "platform/wnd.h"

#include <vector>

#include "platform/desktop.h"
#include "platform/message_queue.h"
#include "platform/win32/gdi_surface.h"
#include "view/dc.h"
// clang-format off
#include "platform/win32/win32_bridge.h"
// clang-format on

namespace zeq {

// The Win32 side of a window: what the desktop shows of it and answers about it.

WndImpl::WndImpl() : native(std::make_unique<NativeWindow>()) {}

// Defaulted here, where NativeWindow is a complete type; the unique_ptr to it could not be
// destroyed from the header's forward declaration.
WndImpl::~WndImpl() = default;

// Converts in two passes: the first call only measures, the second fills a string of that size.
// The byte count is passed, so no terminator is counted; the two bytes C3 A9 give n = 1.
std::wstring WideFromUtf8(const std::string& utf8) {
  // The API rejects a length of zero, so empty text is answered without it.
  if (utf8.empty()) return {};
  const int n =
      ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

// A negative length means that the text ends in a zero and must not be null. With a length of 0
// the pointer is never read.
std::string Utf8FromWide(const wchar_t* text, int length) {
  if (length < 0) length = static_cast<int>(wcslen(text));
  if (length == 0) return {};
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), n, nullptr, nullptr);
  return utf8;
}

// Searches the live windows for the one holding this handle, so a handle from outside the layer
// gives nullptr.
CWnd* WindowOfHwnd(::HWND hwnd) {
  // Without this test a null handle would match any CWnd that has no native window yet, since
  // HwndOf gives nullptr for it too.
  if (hwnd == nullptr) return nullptr;
  return FindLiveWindow([hwnd](const CWnd& w) { return HwndOf(&w) == hwnd; });
}

void CWnd::SetWindowText(const std::string& text) {
  const ::HWND hwnd = HwndOf(this);
  if (hwnd != nullptr) ::SetWindowTextW(hwnd, WideFromUtf8(text).c_str());
}

std::string CWnd::GetWindowText() const {
  const ::HWND hwnd = HwndOf(this);
  if (hwnd == nullptr) return {};
  // One more than the length, for the terminating zero that GetWindowTextW writes.
  std::vector<wchar_t> text(static_cast<std::size_t>(::GetWindowTextLengthW(hwnd)) + 1);
  const int n = ::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
  // The count actually copied is used, as the length reported beforehand may be larger than the
  // text.
  return Utf8FromWide(text.data(), n);
}

void CWnd::GetWindowRect(RECT* rect) const {
  ::RECT r{};
  if (const ::HWND hwnd = HwndOf(this)) ::GetWindowRect(hwnd, &r);
  *rect = {r.left, r.top, r.right, r.bottom};
}

namespace {

// A minimised dialog keeps the client area it has when restored: its paint (the icon,
// centred) is worked in that area.
bool RestoredClientRect(::HWND hwnd, ::RECT* client) {
  // On false the caller's rectangle is left untouched, and the caller must ask for the live client
  // area instead.
  if (!::IsIconic(hwnd)) return false;
  ::WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (!::GetWindowPlacement(hwnd, &placement)) return false;
  ::RECT frame{0, 0, 0, 0};
  ::AdjustWindowRectEx(&frame, static_cast<::DWORD>(::GetWindowLongPtrW(hwnd, GWL_STYLE)), FALSE,
                       static_cast<::DWORD>(::GetWindowLongPtrW(hwnd, GWL_EXSTYLE)));
  // The frame grown from an empty client area gives the border sizes. With a frame of {-8, -31, 8,
  // 8}, a normal position of 300 x 200 leaves a client area of 284 x 161. Only sizes are taken
  // from the placement, so its coordinate origin does not matter.
  const ::RECT& normal = placement.rcNormalPosition;
  *client = {0, 0, (normal.right - normal.left) - (frame.right - frame.left),
             (normal.bottom - normal.top) - (frame.bottom - frame.top)};
  return true;
}

}  // namespace

void CWnd::GetClientRect(RECT* rect) const {
  ::RECT r{};
  if (const ::HWND hwnd = HwndOf(this)) {
    if (!RestoredClientRect(hwnd, &r)) ::GetClientRect(hwnd, &r);
  }
  *rect = {r.left, r.top, r.right, r.bottom};
}

// Without a native window the point stays as it was given.
void CWnd::ScreenToClient(POINT* point) const {
  const ::HWND hwnd = HwndOf(this);
  if (hwnd == nullptr) return;
  ::POINT p{point->x, point->y};
  ::ScreenToClient(hwnd, &p);
  *point = {p.x, p.y};
}

BOOL CWnd::InvalidateRect(const RECT* rect, BOOL erase) {
  const ::HWND hwnd = HwndOf(this);
  if (hwnd == nullptr) return FALSE;
  if (rect == nullptr) return ::InvalidateRect(hwnd, nullptr, erase);
  const ::RECT r{rect->left, rect->top, rect->right, rect->bottom};
  return ::InvalidateRect(hwnd, &r, erase);
}

void CWnd::UpdateWindow() {
  const ::HWND hwnd = HwndOf(this);
  if (hwnd == nullptr || !::IsWindowVisible(hwnd)) return;
  // What waits for a repaint, the controls included, is painted now, not after the command.
  ::RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CWnd::MoveFrameTo(POINT topLeft) {
  // A top-level window's position is its frame's.
  if (const ::HWND hwnd = HwndOf(this)) {
    ::SetWindowPos(hwnd, nullptr, topLeft.x, topLeft.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CWnd::DragAcceptFiles(BOOL accept) {
  if (const ::HWND hwnd = HwndOf(this)) ::DragAcceptFiles(hwnd, accept);
}

namespace {

// The tooltip control of the control's dialog, made on first use; it is owned by the dialog
// and goes with it.
::HWND ToolTipsOf(CWnd* control) {
  // The tooltip control is kept with the parent, so the controls of one dialog share it.
  CWnd* dialog = control->GetParent() != nullptr ? control->GetParent() : control;
  NativeWindow* native = dialog->Impl()->native.get();
  // Nothing is made until the dialog has its handle; the result is then nullptr, and a later call
  // tries again.
  if (native->toolTips == nullptr && native->hwnd != nullptr) {
    native->toolTips = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                         WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, native->hwnd,
                                         nullptr, ::GetModuleHandleW(nullptr), nullptr);
  }
  return native->toolTips;
}

}  // namespace

void CWnd::SetToolTipText(const std::string& text) {
  NativeWindow* native = impl_->native.get();
  // Both copies are stored before the window is looked at, so GetToolTipText answers even when no
  // tooltip control can be reached.
  native->toolTip = text;
  native->toolTipWide = WideFromUtf8(text);
  const ::HWND hwnd = native->hwnd;
  if (hwnd == nullptr) return;
  const ::HWND tips = ToolTipsOf(this);
  if (tips == nullptr) return;
  // The tool is the control's own window; the tooltip control watches its mouse messages.
  ::TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // The pair of hwnd and uId identifies the tool. It must be built the same way on every call, or
  // an existing tool would not be found and would be added a second time.
  tool.hwnd = ::GetParent(hwnd) != nullptr ? ::GetParent(hwnd) : hwnd;
  tool.uId = reinterpret_cast<::UINT_PTR>(hwnd);
  ::TTTOOLINFOW found = tool;
  wchar_t shown[1024] = {};  // the tool's present text is copied here; tooltips are short
  found.lpszText = shown;
  const bool known = ::SendMessageW(tips, TTM_GETTOOLINFOW, 0, reinterpret_cast<::LPARAM>(&found));
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.lpszText = native->toolTipWide.data();
  // Empty text removes a known tool and does nothing for an unknown one; other text updates a
  // known tool or adds a new one.
  if (text.empty()) {
    if (known) ::SendMessageW(tips, TTM_DELTOOLW, 0, reinterpret_cast<::LPARAM>(&tool));
  } else if (known) {
    ::SendMessageW(tips, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<::LPARAM>(&tool));
  } else {
    ::SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<::LPARAM>(&tool));
  }
}

std::string CWnd::GetToolTipText() const { return impl_->native->toolTip; }

RECT DesktopWorkArea() {
  ::RECT area{};
  // If the work area cannot be read, the whole primary screen stands in for it.
  if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) {
    area = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  }
  return {area.left, area.top, area.right, area.bottom};
}

BOOL CWnd::IsIconic() const {
  const ::HWND hwnd = HwndOf(this);
  // Asked of the root window, because a control is not itself minimised when its dialog is.
  return hwnd != nullptr && ::IsIconic(::GetAncestor(hwnd, GA_ROOT)) ? TRUE : FALSE;
}

BOOL CWnd::IsWindowVisible() const {
  const ::HWND hwnd = HwndOf(this);
  // The desktop also counts the parents here: a control of a hidden dialog is not visible,
  // whatever its own style says.
  return hwnd != nullptr && ::IsWindowVisible(hwnd) ? TRUE : FALSE;
}

BOOL CWnd::IsWindowEnabled() const {
  const ::HWND hwnd = HwndOf(this);
  return hwnd != nullptr && ::IsWindowEnabled(hwnd) ? TRUE : FALSE;
}

CWnd* CWnd::SetFocus() {
  // Read before the focus moves; nullptr when the focus was on no window of this layer.
  CWnd* previous = GetFocus();
  if (const ::HWND hwnd = HwndOf(this)) ::SetFocus(hwnd);
  return previous;
}

CWnd* CWnd::GetFocus() { return WindowOfHwnd(::GetFocus()); }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const ::HWND hwnd = HwndOf(this);
  switch (message) {
    case BM_CLICK:
      // A click by the program: the button's notification to the dialog, whose loop takes
      // the command; the focus stays where it is, as no mouse was involved.
      if (hwnd != nullptr && impl_->controlClass == ControlClass::kButton) {
        ::SendMessageW(::GetParent(hwnd), WM_COMMAND,
                       MAKEWPARAM(static_cast<unsigned>(impl_->id), BN_CLICKED),
                       reinterpret_cast<::LPARAM>(hwnd));
      }
      return 0;
    case WM_SETICON: {
      // Any wParam other than ICON_BIG selects the small icon.
      HICON& slot = wParam == ICON_BIG ? impl_->bigIcon : impl_->smallIcon;
      HICON previous = slot;
      // Stored even without a handle. The layer's HICON points to a pair of native icons, of which
      // the desktop is sent the one that fits wParam.
      slot = reinterpret_cast<HICON>(lParam);
      if (hwnd != nullptr && slot != nullptr) {
        ::SendMessageW(hwnd, WM_SETICON, wParam,
                       reinterpret_cast<::LPARAM>(wParam == ICON_BIG ? slot->big : slot->small));
      }
      return reinterpret_cast<LRESULT>(previous);
    }
    case WM_ICONERASEBKGND: {
      // The device context comes in wParam; if it cannot be resolved, nothing is filled, but the
      // message still counts as handled.
      CDC* dc = CDC::FromHandle(wParam);
      ::RECT client{};
      if (hwnd != nullptr) ::GetClientRect(hwnd, &client);
      if (dc != nullptr) {
        const ::COLORREF face = ::GetSysColor(COLOR_3DFACE);
        dc->FillSolidRect(RECT{0, 0, client.right, client.bottom}, face);
      }
      return 1;
    }
    default:
      // Painting: the dialog manager has erased the background and validates the area.
      return 0;
  }
}

// Gives an image of width and height 0 without a window. The pixels stay empty too when the client
// area has no extent.
ClientImage CWnd::CaptureClientArea() {
  ClientImage image;
  const ::HWND hwnd = HwndOf(this);
  if (hwnd == nullptr) return image;
  ::RECT client;
  const bool iconic = RestoredClientRect(hwnd, &client);
  if (!iconic) {
    // The client area as the screen shows it after a full repaint, controls included.
    ::RedrawWindow(hwnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpQueue();
    ::GetClientRect(hwnd, &client);
  }
  image.width = client.right;
  image.height = client.bottom;
  if (image.width <= 0 || image.height <= 0) return image;
  ::BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = image.width;
  info.bmiHeader.biHeight = -image.height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  // With 32 bits a pixel fills one uint32 and rows need no padding, so the copy below can run
  // straight through the whole block.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const ::HDC screen = ::GetDC(hwnd);
  const ::HDC memory = ::CreateCompatibleDC(screen);
  const ::HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // The former bitmap is kept so that it can be selected back before the cleanup; a bitmap still
  // selected into a device context cannot be deleted.
  const ::HGDIOBJ old = ::SelectObject(memory, bitmap);
  if (iconic) {
    // The desktop shows no client area of a minimised window: its paint goes to the image.
    const ::RECT all{0, 0, image.width, image.height};
    ::FillRect(memory, &all, ::GetSysColorBrush(COLOR_3DFACE));
    // The whole area is marked and the surface set before WM_PAINT is routed, since GetUpdateRect
    // and GetDC read them from WndImpl during the paint.
    impl_->updateRect = {0, 0, image.width, image.height};
    impl_->paintSurface = std::make_unique<GdiSurface>(memory, impl_->native->font);
    RouteMessage(MSG{this, WM_PAINT, 0, 0});
    // Dropped while the memory device context it was built on still exists; from here GetDC no
    // longer finds a surface.
    impl_->paintSurface.reset();
    impl_->updateRect = {};
  } else {
    ::BitBlt(memory, 0, 0, image.width, image.height, screen, 0, 0, SRCCOPY);
  }
  ::GdiFlush();
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  // GDI may batch its drawing, so the bits are read only after the flush above.
  const auto* row = static_cast<const std::uint32_t*>(bits);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const std::uint32_t p = row[i];  // 0x00RRGGBB
    // Red and blue change places: 0x00112233 in the bitmap becomes the COLORREF 0x00332211.
    image.pixels[i] = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  ::SelectObject(memory, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(hwnd, screen);
  return image;
}

}  // namespace zeq
