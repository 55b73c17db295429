/*
 * Shows the desktop's open or save dialog for a CFileDialog and hands the chosen path back in
 * UTF-8. Answer converts the dialog's settings to wide strings, points an OPENFILENAMEW at them
 * and waits for the choice. Win32FilterString lays out the filter list it passes.
 */
#include "platform/file_dialog.h"

#include <vector>

#include "platform/app.h"
#include "platform/desktop.h"
#include "platform/win32/win32_file_filter.h"
// clang-format off
#include "platform/win32/win32_bridge.h"
// clang-format on

namespace zeq {
namespace {

// The desktop's open-file (or save-file) dialog, with its own loop.
class Win32OpenFile : public OpenFileSeam {
 public:
  INT_PTR Answer(const CFileDialog& d, std::string* path) override {
    EnsureDesktopApplication();
    const std::wstring filter = WideFromUtf8(Win32FilterString(d.Filters()));
    const std::wstring extension = WideFromUtf8(d.DefaultExtension());
    std::vector<wchar_t> name(32768, L'\0');
    const std::wstring initial = WideFromUtf8(d.InitialFileName());
    // At most 32767 units are copied, so the last zero stays; the dialog writes its choice over
    // this same buffer.
    initial.copy(name.data(), std::min(initial.size(), name.size() - 1));
    ::OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = HwndOf(d.Owner());
    ofn.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = static_cast<::DWORD>(d.FilterIndex());
    ofn.lpstrFile = name.data();
    ofn.nMaxFile = static_cast<::DWORD>(name.size());
    ofn.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    ofn.Flags = static_cast<::DWORD>(d.Flags()) | OFN_EXPLORER;
    const ::BOOL chosen = d.IsOpenDialog() ? ::GetOpenFileNameW(&ofn) : ::GetSaveFileNameW(&ofn);
    // Cancelling and a failed call both end here, with *path untouched.
    if (!chosen) return IDCANCEL;
    *path = Utf8FromWide(name.data());
    return IDOK;
  }
};

}  // namespace

// A label Text with the patterns *.txt and *.log gives Text\0*.txt;*.log\0, and one more zero
// closes the whole list.
std::string Win32FilterString(const std::vector<FileFilter>& filters) {
  std::string out;
  for (const FileFilter& f : filters) {
    out.append(f.label).push_back('\0');
    for (std::size_t i = 0; i < f.patterns.size(); ++i) {
      if (i != 0) out.push_back(';');
      out.append(f.patterns[i]);
    }
    out.push_back('\0');
  }
  // Without filters the string stays empty, which Answer turns into a null lpstrFilter.
  if (!out.empty()) out.push_back('\0');
  return out;
}

OpenFileSeam& DesktopOpenFile() {
  static Win32OpenFile desktop;
  return desktop;
}

}  // namespace zeq
