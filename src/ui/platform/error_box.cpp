#include "platform/error_box.h"

#include <cstring>

#include "platform/app.h"
#include "platform/desktop.h"
#include "platform/seams.h"

namespace zeq {

int AfxMessageBox(const std::string& text, UINT type) {
  const std::string caption = AfxGetApp() != nullptr ? AfxGetApp()->AppName() : "zeq";
  MessageBoxSeam* seam = CurrentMessageBoxSeam();
  return (seam != nullptr ? *seam : DesktopMessageBox()).Show(text, caption, type);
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
