/*
 * Holds a pointer to the application object, which registers itself on construction and withdraws
 * on destruction; AfxGetApp and AfxGetMainWnd answer from it, with null while none is registered.
 */
#include "platform/app.h"

#include "platform/desktop.h"

namespace zeq {
namespace {

CWinApp*& TheApp() {
  static CWinApp* app = nullptr;
  return app;
}

}  // namespace

CWinApp::CWinApp(const char* appName) : appName_(appName != nullptr ? appName : "") {
  TheApp() = this;
}

CWinApp::~CWinApp() {
  // An object whose place a later one has taken must not clear the pointer.
  if (TheApp() == this) TheApp() = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

std::string CWinApp::AppName() const {
  if (!appName_.empty()) return appName_;
  const std::string desktopName = DesktopApplicationName();
  return desktopName.empty() ? "zeq" : desktopName;
}

const MessageMap* CWinApp::GetMessageMap() const {
  static const MessageMap kMap{nullptr, {}};
  return &kMap;
}

CWinApp* AfxGetApp() { return TheApp(); }

CWnd* AfxGetMainWnd() { return TheApp() != nullptr ? TheApp()->m_pMainWnd : nullptr; }

}  // namespace zeq
