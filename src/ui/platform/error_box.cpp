#include "platform/error_box.h"

#include <QMessageBox>
#include <cstring>

#include "platform/app.h"
#include "platform/qt_bridge.h"
#include "platform/seams.h"

namespace zeq {

int AfxMessageBox(const std::string& text, UINT type) {
  const std::string caption = AfxGetApp() != nullptr ? AfxGetApp()->AppName() : "zeq";
  if (MessageBoxSeam* seam = CurrentMessageBoxSeam()) return seam->Show(text, caption, type);
  EnsureDesktopApplication();
  CWnd* owner = AfxGetMainWnd();
  QMessageBox box(QMessageBox::Warning, ToQString(caption), ToQString(text), QMessageBox::Ok,
                  owner != nullptr ? owner->Impl()->widget.data() : nullptr);
  box.exec();
  return IDOK;
}

std::string FileReadErrorText(const std::string& path, int errorNumber) {
  std::string text = "读取文件 “";
  text.append(path).append("” 时发生意外错误。");
  if (errorNumber != 0) text.append("\n").append(std::strerror(errorNumber));
  return text;
}

void ReportFileReadError(const std::string& path, int errorNumber) {
  AfxMessageBox(FileReadErrorText(path, errorNumber), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace zeq
