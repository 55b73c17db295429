// For the driven test of zeq.exe: prints the texts of the running dialog's eleven result
// boxes, one a line (UTF-8), as another program reads them (WM_GETTEXT across processes).
// Exit status 1 when no dialog is open.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

// The dialog's caption; after a reading the title goes on with the drawing's name.
constexpr wchar_t kCaption[] = L"ZEQ - \u622A\u9762\u8D28\u91CF\u7279\u6027\u8BA1\u7B97";

BOOL CALLBACK FindDialog(HWND hwnd, LPARAM found) {
  wchar_t name[16] = {};
  GetClassNameW(hwnd, name, 16);
  wchar_t title[512] = {};
  GetWindowTextW(hwnd, title, 512);
  const std::size_t n = std::wcslen(kCaption);
  if (std::wcscmp(name, L"#32770") != 0 || std::wcsncmp(title, kCaption, n) != 0) return TRUE;
  if (title[n] != L'\0' && title[n] != L' ') return TRUE;
  *reinterpret_cast<HWND*>(found) = hwnd;
  return FALSE;
}

}  // namespace

int main() {
  HWND dialog = nullptr;
  EnumWindows(FindDialog, reinterpret_cast<LPARAM>(&dialog));
  if (dialog == nullptr) return 1;
  // The boxes' control ids, area to Sy, in the order of the clipboard's columns.
  for (int id = 1003; id <= 1013; ++id) {
    wchar_t text[256] = {};
    GetDlgItemTextW(dialog, id, text, 256);
    char utf8[1024] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    std::fputs(utf8, stdout);
    std::fputc('\n', stdout);
  }
  return 0;
}
