#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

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
  // The UTF-8 text as text/plain and under the names some programs ask for:
  // text/plain;charset=utf-8 and X11's UTF8_STRING. Under X11, Qt hands the text to a
  // clipboard manager, where one runs, when the program ends (the QApplication goes).
  void SetUnicodeText(const std::string& utf8) override {
    auto* data = new QMimeData;
    data->setText(ToQString(utf8));
    data->setData(QStringLiteral("text/plain;charset=utf-8"), QByteArray::fromStdString(utf8));
    data->setData(QStringLiteral("UTF8_STRING"), QByteArray::fromStdString(utf8));
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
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

std::vector<std::string> GetClipboardFormats() {
  EnsureDesktopApplication();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  std::vector<std::string> formats;
  if (data != nullptr) {
    for (const QString& f : data->formats()) formats.push_back(FromQString(f));
  }
  return formats;
}

std::string GetClipboardData(const std::string& format) {
  EnsureDesktopApplication();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  return data != nullptr ? data->data(ToQString(format)).toStdString() : std::string();
}

std::string GetClipboardUnicodeText() {
  EnsureDesktopApplication();
  QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard != nullptr ? FromQString(clipboard->text(QClipboard::Clipboard)) : std::string();
}

}  // namespace zeq
