#include "app/code_page.h"

#include <string_view>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>

#include <cerrno>
#endif

namespace zeq {

namespace {

constexpr std::string_view kReplacement = "\xef\xbf\xbd";  // U+FFFD in UTF-8

}  // namespace

#ifdef _WIN32

namespace {

constexpr UINT kGbk = 936;

// UTF-16 to UTF-8 appended to out; the input holds whole characters only.
void AppendUtf8(const wchar_t* wide, int count, std::string& out) {
  if (count <= 0) return;
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, count, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return;
  const std::size_t used = out.size();
  out.resize(used + static_cast<std::size_t>(bytes));
  WideCharToMultiByte(CP_UTF8, 0, wide, count, out.data() + used, bytes, nullptr, nullptr);
}

// The whole text in one conversion, or false when some byte sequence is not code page 936.
bool ConvertWhole(const std::string& text, std::string& out) {
  const int size = static_cast<int>(text.size());
  const int count = MultiByteToWideChar(kGbk, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (count <= 0) return false;
  std::wstring wide(static_cast<std::size_t>(count), L'\0');
  MultiByteToWideChar(kGbk, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), count);
  AppendUtf8(wide.data(), count, out);
  return true;
}

}  // namespace

std::string Cp936ToUtf8(const std::string& text) {
  std::string out;
  if (text.empty() || ConvertWhole(text, out)) return out;
  // Character by character: a lead byte takes its trail byte with it, and a sequence the code
  // page rejects gives U+FFFD for its first byte, after which the next byte starts afresh.
  out.reserve(text.size() * 2);
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      ++i;
      continue;
    }
    const int length = IsDBCSLeadByteEx(kGbk, c) && i + 1 < text.size() ? 2 : 1;
    wchar_t wide[2];
    const int count =
        MultiByteToWideChar(kGbk, MB_ERR_INVALID_CHARS, text.data() + i, length, wide, 2);
    if (count > 0) {
      AppendUtf8(wide, count, out);
      i += static_cast<std::size_t>(length);
    } else {
      out.append(kReplacement);
      ++i;
    }
  }
  return out;
}

#else

std::string Cp936ToUtf8(const std::string& text) {
  // GB18030 is the superset of code page 936 that glibc always ships.
  iconv_t cd = iconv_open("UTF-8", "GB18030");
  if (cd == reinterpret_cast<iconv_t>(-1)) return text;
  std::string out(text.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char* dst = out.data();
  std::size_t outLeft = out.size();
  while (inLeft > 0) {
    if (iconv(cd, &in, &inLeft, &dst, &outLeft) != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      const std::size_t used = static_cast<std::size_t>(dst - out.data());
      out.resize(out.size() * 2);
      dst = out.data() + used;
      outLeft = out.size() - used;
    } else {
      // An invalid byte: keep it visible as U+FFFD and go on.
      ++in;
      --inLeft;
      if (outLeft < 3) {
        const std::size_t used = static_cast<std::size_t>(dst - out.data());
        out.resize(out.size() * 2 + 3);
        dst = out.data() + used;
        outLeft = out.size() - used;
      }
      for (char c : kReplacement) *dst++ = c, --outLeft;
    }
  }
  iconv_close(cd);
  out.resize(static_cast<std::size_t>(dst - out.data()));
  return out;
}

#endif

}  // namespace zeq
