// A proof of the Win32 backend's first steps, not the backend: the section dialog made from
// the program's template data through an in-memory template, with native controls, the
// program icon, and the ends the dialog knows (Esc, Enter outside a push button, the close
// box). Built with -DZEQ_BUILD_WIN32_PROOF=ON in a Windows build.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/win32/dlg_template_bytes.h"

namespace {

constexpr int kSectionDialogId = 102;
constexpr int kMainIconId = 128;

INT_PTR CALLBACK ProofDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      const HINSTANCE instance = GetModuleHandleW(nullptr);
      const auto big = static_cast<HICON>(
          LoadImageW(instance, MAKEINTRESOURCEW(kMainIconId), IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
      const auto small = static_cast<HICON>(
          LoadImageW(instance, MAKEINTRESOURCEW(kMainIconId), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
      SendMessageW(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
      SendMessageW(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
      return TRUE;
    }
    case WM_COMMAND:
      // Esc gives IDCANCEL, Enter outside a push button IDOK: both end the dialog.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  const std::vector<std::uint16_t> words = zeq::win32::DlgTemplateWords(kSectionDialogId);
  if (words.empty()) return 1;
  const INT_PTR ended = DialogBoxIndirectParamW(
      instance, reinterpret_cast<const DLGTEMPLATE*>(words.data()), nullptr, ProofDialogProc, 0);
  return ended == IDOK || ended == IDCANCEL ? 0 : 1;
}
