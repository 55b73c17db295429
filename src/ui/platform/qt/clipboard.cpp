#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/app.h"
#include "platform/desktop.h"
#include "platform/qt/qt_bridge.h"

namespace zeq {
namespace {

// The desktop's clipboard through Qt. It can always be had here: no other program holds a
// desktop clipboard open the way a Windows program can.
class QtClipboard : public ClipboardSeam {
 public:
  bool Open(CWnd*) override {
    EnsureDesktopApplication();
    return QGuiApplication::clipboard() != nullptr;
  }
  void Empty() override { emptied_ = true; }
  void SetUnicodeText(const std::string& utf8) override {
    QGuiApplication::clipboard()->setText(ToQString(utf8), QClipboard::Clipboard);
    emptied_ = false;
  }
  void Close() override {
    if (emptied_) QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    emptied_ = false;
  }

 private:
  bool emptied_ = false;
};

}  // namespace

ClipboardSeam& DesktopClipboard() {
  static QtClipboard desktop;
  return desktop;
}

std::string GetClipboardUnicodeText() {
  EnsureDesktopApplication();
  QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard != nullptr ? FromQString(clipboard->text(QClipboard::Clipboard)) : std::string();
}

}  // namespace zeq
