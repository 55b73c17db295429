#include "app/code_page.h"

#include <iconv.h>

#include <cerrno>
#include <string_view>

namespace zeq {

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
      const char replacement[] = "\xef\xbf\xbd";
      if (outLeft < 3) {
        const std::size_t used = static_cast<std::size_t>(dst - out.data());
        out.resize(out.size() * 2 + 3);
        dst = out.data() + used;
        outLeft = out.size() - used;
      }
      for (char c : std::string_view(replacement, 3)) *dst++ = c, --outLeft;
    }
  }
  iconv_close(cd);
  out.resize(static_cast<std::size_t>(dst - out.data()));
  return out;
}

}  // namespace zeq
