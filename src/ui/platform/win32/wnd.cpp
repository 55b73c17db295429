#include "platform/wnd.h"

#include <vector>

#include "platform/message_queue.h"
#include "view/dc.h"
// clang-format off
#include "platform/win32/win32_bridge.h"
// clang-format on

namespace zeq {

// The Win32 side of a window: what the desktop shows of it and answers about it.

WndImpl::WndImpl() : native(std::make_unique<NativeWindow>()) {}

WndImpl::~WndImpl() = default;

std::wstring WideFromUtf8(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n =
      ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

std::string Utf8FromWide(const wchar_t* text, int length) {
  if (length < 0) length = static_cast<int>(wcslen(text));
  if (length == 0) return {};
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), n, nullptr, nullptr);
  return utf8;
}

CWnd* WindowOfHwnd(::HWND hwnd) {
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
  std::vector<wchar_t> text(static_cast<std::size_t>(::GetWindowTextLengthW(hwnd)) + 1);
  const int n = ::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
  return Utf8FromWide(text.data(), n);
}

void CWnd::GetWindowRect(RECT* rect) const {
  ::RECT r{};
  if (const ::HWND hwnd = HwndOf(this)) ::GetWindowRect(hwnd, &r);
  *rect = {r.left, r.top, r.right, r.bottom};
}

void CWnd::GetClientRect(RECT* rect) const {
  ::RECT r{};
  if (const ::HWND hwnd = HwndOf(this)) ::GetClientRect(hwnd, &r);
  *rect = {r.left, r.top, r.right, r.bottom};
}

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

BOOL CWnd::IsIconic() const {
  const ::HWND hwnd = HwndOf(this);
  return hwnd != nullptr && ::IsIconic(::GetAncestor(hwnd, GA_ROOT)) ? TRUE : FALSE;
}

BOOL CWnd::IsWindowVisible() const {
  const ::HWND hwnd = HwndOf(this);
  return hwnd != nullptr && ::IsWindowVisible(hwnd) ? TRUE : FALSE;
}

BOOL CWnd::IsWindowEnabled() const {
  const ::HWND hwnd = HwndOf(this);
  return hwnd != nullptr && ::IsWindowEnabled(hwnd) ? TRUE : FALSE;
}

CWnd* CWnd::SetFocus() {
  CWnd* previous = GetFocus();
  if (const ::HWND hwnd = HwndOf(this)) ::SetFocus(hwnd);
  return previous;
}

CWnd* CWnd::GetFocus() { return WindowOfHwnd(::GetFocus()); }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const ::HWND hwnd = HwndOf(this);
  switch (message) {
    case BM_CLICK:
      // The button's own click: it notifies the dialog, whose loop takes the command.
      if (hwnd != nullptr) ::SendMessageW(hwnd, BM_CLICK, 0, 0);
      return 0;
    case WM_SETICON: {
      HICON& slot = wParam == ICON_BIG ? impl_->bigIcon : impl_->smallIcon;
      HICON previous = slot;
      slot = reinterpret_cast<HICON>(lParam);
      if (hwnd != nullptr && slot != nullptr) {
        ::SendMessageW(hwnd, WM_SETICON, wParam,
                       reinterpret_cast<::LPARAM>(wParam == ICON_BIG ? slot->big : slot->small));
      }
      return reinterpret_cast<LRESULT>(previous);
    }
    case WM_ICONERASEBKGND: {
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

ClientImage CWnd::CaptureClientArea() {
  ClientImage image;
  const ::HWND hwnd = HwndOf(this);
  if (hwnd == nullptr) return image;
  // The client area as the screen shows it after a full repaint, controls included.
  ::RedrawWindow(hwnd, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpQueue();
  ::RECT client;
  ::GetClientRect(hwnd, &client);
  image.width = client.right;
  image.height = client.bottom;
  if (image.width <= 0 || image.height <= 0) return image;
  ::BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = image.width;
  info.bmiHeader.biHeight = -image.height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const ::HDC screen = ::GetDC(hwnd);
  const ::HDC memory = ::CreateCompatibleDC(screen);
  const ::HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const ::HGDIOBJ old = ::SelectObject(memory, bitmap);
  ::BitBlt(memory, 0, 0, image.width, image.height, screen, 0, 0, SRCCOPY);
  ::GdiFlush();
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  const auto* row = static_cast<const std::uint32_t*>(bits);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const std::uint32_t p = row[i];  // 0x00RRGGBB
    image.pixels[i] = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  ::SelectObject(memory, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(memory);
  ::ReleaseDC(hwnd, screen);
  return image;
}

}  // namespace zeq
