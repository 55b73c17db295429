#include "platform/clipboard.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/desktop.h"
// clang-format off
#include "platform/win32/win32_bridge.h"
// clang-format on

namespace zeq {
namespace {

// A movable block of the desktop's, holding the bytes and a closing zero of their unit.
::HGLOBAL DesktopBlock(const void* data, std::size_t bytes, std::size_t zero) {
  ::HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes + zero);
  if (block == nullptr) return nullptr;
  auto* target = static_cast<char*>(::GlobalLock(block));
  std::memcpy(target, data, bytes);
  std::memset(target + bytes, 0, zero);
  ::GlobalUnlock(block);
  return block;
}

// The desktop's clipboard. The text goes on it twice: as CF_UNICODETEXT, and as CF_TEXT in
// code page 936, the bytes the results have always had there (the program's own ANSI code
// page is UTF-8, so the desktop's synthesised CF_TEXT would not be those bytes).
class Win32Clipboard : public ClipboardSeam {
 public:
  bool Open(CWnd* owner) override { return ::OpenClipboard(HwndOf(owner)) != 0; }
  void Empty() override { ::EmptyClipboard(); }
  void SetUnicodeText(const std::string& utf8) override {
    const std::wstring wide = WideFromUtf8(utf8);
    if (::HGLOBAL unicode =
            DesktopBlock(wide.data(), wide.size() * sizeof(wchar_t), sizeof(wchar_t))) {
      if (::SetClipboardData(CF_UNICODETEXT, unicode) == nullptr) ::GlobalFree(unicode);
    }
    const int n = ::WideCharToMultiByte(936, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                        0, nullptr, nullptr);
    std::string ansi(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(936, 0, wide.data(), static_cast<int>(wide.size()), ansi.data(), n,
                          nullptr, nullptr);
    if (::HGLOBAL text = DesktopBlock(ansi.data(), ansi.size(), 1)) {
      if (::SetClipboardData(CF_TEXT, text) == nullptr) ::GlobalFree(text);
    }
  }
  void Close() override { ::CloseClipboard(); }
};

}  // namespace

ClipboardSeam& DesktopClipboard() {
  static Win32Clipboard desktop;
  return desktop;
}

namespace {

// The desktop's name of a clipboard format: the predefined ones by their constant's name,
// the registered ones by their registered name.
std::string FormatName(::UINT format) {
  switch (format) {
    case CF_TEXT:
      return "CF_TEXT";
    case CF_OEMTEXT:
      return "CF_OEMTEXT";
    case CF_UNICODETEXT:
      return "CF_UNICODETEXT";
    case CF_LOCALE:
      return "CF_LOCALE";
    default:
      break;
  }
  wchar_t name[256];
  const int n = ::GetClipboardFormatNameW(format, name, 256);
  return n > 0 ? Utf8FromWide(name, n) : "#" + std::to_string(format);
}

}  // namespace

std::vector<std::string> GetClipboardFormats() {
  std::vector<std::string> formats;
  if (!::OpenClipboard(nullptr)) return formats;
  for (::UINT f = ::EnumClipboardFormats(0); f != 0; f = ::EnumClipboardFormats(f)) {
    formats.push_back(FormatName(f));
  }
  ::CloseClipboard();
  return formats;
}

// The bytes of the format's block, up to its closing zero for the text formats.
std::string GetClipboardData(const std::string& format) {
  std::string bytes;
  if (!::OpenClipboard(nullptr)) return bytes;
  ::UINT found = 0;
  for (::UINT f = ::EnumClipboardFormats(0); f != 0 && found == 0; f = ::EnumClipboardFormats(f)) {
    if (FormatName(f) == format) found = f;
  }
  if (::HANDLE data = found != 0 ? ::GetClipboardData(found) : nullptr) {
    if (const auto* p = static_cast<const char*>(::GlobalLock(data))) {
      bytes.assign(p, ::GlobalSize(data));
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  if (found == CF_UNICODETEXT) {
    std::size_t n = 0;
    while (n + 1 < bytes.size() && (bytes[n] != 0 || bytes[n + 1] != 0)) n += 2;
    bytes.resize(n);
  } else if (found == CF_TEXT || found == CF_OEMTEXT) {
    bytes.resize(std::strlen(bytes.c_str()));
  }
  return bytes;
}

std::string GetClipboardUnicodeText() {
  std::string text;
  if (!::OpenClipboard(nullptr)) return text;
  if (::HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* wide = static_cast<const wchar_t*>(::GlobalLock(data))) {
      text = Utf8FromWide(wide);
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return text;
}

}  // namespace zeq
