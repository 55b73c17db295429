#include "platform/app.h"
#include "platform/desktop.h"
// clang-format off
#include "platform/win32/win32_bridge.h"
// clang-format on

namespace zeq {
namespace {

// The desktop's message box, owned by the application's main window; always IDOK.
class Win32MessageBox : public MessageBoxSeam {
 public:
  int Show(const std::string& text, const std::string& caption, UINT type) override {
    ::MessageBoxW(HwndOf(AfxGetMainWnd()), WideFromUtf8(text).c_str(),
                  WideFromUtf8(caption).c_str(), type);
    return IDOK;
  }
};

}  // namespace

MessageBoxSeam& DesktopMessageBox() {
  static Win32MessageBox desktop;
  return desktop;
}

}  // namespace zeq
