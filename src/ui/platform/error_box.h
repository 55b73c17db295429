#pragma once

#include <string>

#include "platform/win_types.h"

namespace zeq {

// A message box owned by the application's main window; its caption is the application's
// name. Returns IDOK.
int AfxMessageBox(const std::string& text, UINT type = MB_OK | MB_ICONEXCLAMATION);

// The error box for a file error raised while reading: names the file and the reason.
void ReportFileReadError(const std::string& path, int errorNumber);

// The text of that box: "读取文件 “path” 时发生意外错误。" and, for an error number other than
// 0, its reason (ErrorNumberText) on a second line.
std::string FileReadErrorText(const std::string& path, int errorNumber);

// The reason an error number (errno) gives, in Chinese: "输入/输出错误"; "未知错误 N" for a
// number without a text of its own.
std::string ErrorNumberReason(int errorNumber);
// The same followed by the system's own text in brackets: "输入/输出错误 (Input/output error)".
std::string ErrorNumberText(int errorNumber);

}  // namespace zeq
