#include <QMessageBox>

#include "platform/app.h"
#include "platform/desktop.h"
#include "platform/qt/qt_bridge.h"

namespace zeq {
namespace {

// A warning box owned by the application's main window, with its own loop; always IDOK.
class QtMessageBox : public MessageBoxSeam {
 public:
  int Show(const std::string& text, const std::string& caption, UINT) override {
    EnsureDesktopApplication();
    QMessageBox box(QMessageBox::Warning, ToQString(caption), ToQString(text), QMessageBox::Ok,
                    WidgetOf(AfxGetMainWnd()));
    box.exec();
    return IDOK;
  }
};

}  // namespace

MessageBoxSeam& DesktopMessageBox() {
  static QtMessageBox desktop;
  return desktop;
}

}  // namespace zeq
