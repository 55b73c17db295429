#pragma once

// Inside the Win32 backend only: the native side of windows and icons, and text between
// the layer's UTF-8 and the desktop's UTF-16.

#include <string>
#include <vector>

#include "platform/wnd.h"
#include "platform/wnd_impl.h"
// clang-format off
#include "platform/win32/windows_api.h"
// clang-format on

namespace zeq {

struct IconImage {
  ::HICON big = nullptr;    // 32 x 32
  ::HICON small = nullptr;  // 16 x 16
};

// The native side of a window.
struct NativeWindow {
  ::HWND hwnd = nullptr;
  ::HFONT font = nullptr;        // a dialog's font, made by the dialog manager
  ::HWND nextControl = nullptr;  // a dialog being created: the next control to bind
  ::HWND toolTips = nullptr;     // a dialog's tooltip control, made for its first tooltip
  std::string toolTip;           // a control's tooltip text, UTF-8
  std::wstring toolTipWide;      // the same, as the tooltip control reads it
};

// The window's handle, or nullptr (no window, or not created).
inline ::HWND HwndOf(const CWnd* window) {
  return window != nullptr ? window->Impl()->native->hwnd : nullptr;
}

// The window whose handle this is, or nullptr.
CWnd* WindowOfHwnd(::HWND hwnd);

std::wstring WideFromUtf8(const std::string& utf8);
std::string Utf8FromWide(const wchar_t* text, int length = -1);

// The arguments after the program's name in a command line as the desktop gives it
// (GetCommandLineW: UTF-16, so that any file name comes through whole), as UTF-8.
std::vector<std::string> CommandLineArguments(const wchar_t* commandLine);

// One message of the desktop's queue, the way every loop of the dialog takes it: Esc, Enter
// and F1 go to the dialog's own loop as WM_KEYDOWN; Tab and the other keys of the dialog
// manager go to it; everything else is dispatched.
void DispatchDesktopMessage(::MSG& msg);

// Runs the layer's tasks already posted to the thread (RunSoon, the dialog's wake-ups): an
// ending dialog loop hands them over at once, as an event loop delivers a posted batch.
void RunPostedTasks();

}  // namespace zeq
