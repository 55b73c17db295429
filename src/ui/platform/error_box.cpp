/*
 * Turns an errno value into Chinese text and shows it in a message box. ReportFileReadError gets
 * its text from FileReadErrorText, which goes through ErrorNumberText to ErrorNumberReason and its
 * table. AfxMessageBox then hands the text to the installed seam or, without one, to the desktop's
 * box.
 */
#include "platform/error_box.h"

#include <cerrno>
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

namespace {

struct ErrorName {
  int number;
  const char* text;
};

// The errors a file's opening or reading can meet.
constexpr ErrorName kErrorNames[] = {
    {EPERM, "不允许的操作"},
    {ENOENT, "文件或目录不存在"},
    {EINTR, "读取被中断"},
    {EIO, "输入/输出错误"},
    {ENXIO, "设备不存在或无法访问"},
    {EBADF, "文件句柄无效"},
    {EAGAIN, "资源暂时不可用"},
    {ENOMEM, "内存不足"},
    {EACCES, "没有访问权限"},
    {EFAULT, "地址错误"},
    {EBUSY, "设备或资源忙"},
    {ENODEV, "设备不存在"},
    {ENOTDIR, "路径中有一项不是目录"},
    {EISDIR, "是一个目录"},
    {EINVAL, "参数无效"},
    {ENFILE, "系统打开的文件过多"},
    {EMFILE, "打开的文件过多"},
    {EFBIG, "文件过大"},
    {ENOSPC, "磁盘空间不足"},
    {EROFS, "只读文件系统"},
    {ENAMETOOLONG, "文件名过长"},
    {ELOOP, "符号链接层数过多"},
    {EOVERFLOW, "数值超出范围"},
    {ETIMEDOUT, "连接超时"},
#ifdef ESTALE  // not in every C library (mingw's has none)
    {ESTALE, "文件句柄已失效"},
#endif
};

}  // namespace

std::string ErrorNumberReason(int errorNumber) {
  for (const ErrorName& e : kErrorNames) {
    if (e.number == errorNumber) return e.text;
  }
  return "未知错误 " + std::to_string(errorNumber);
}

std::string ErrorNumberText(int errorNumber) {
  // strerror may reuse its buffer on a later call, so its text is copied into the new string at
  // once.
  return ErrorNumberReason(errorNumber) + " (" + std::strerror(errorNumber) + ")";
}

std::string FileReadErrorText(const std::string& path, int errorNumber) {
  std::string text = "读取文件 “";
  text.append(path).append("” 时发生意外错误。");
  // With 0 there is no reason to give, so the text ends after the first line instead of adding
  // strerror's text for success.
  if (errorNumber != 0) text.append("\n").append(ErrorNumberText(errorNumber));
  return text;
}

void ReportFileReadError(const std::string& path, int errorNumber) {
  AfxMessageBox(FileReadErrorText(path, errorNumber), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace zeq
