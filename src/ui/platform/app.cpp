#include "platform/app.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QLocale>
#include <QMetaObject>
#include <QTranslator>

#include "platform/qt_bridge.h"
#include "platform/wnd.h"

namespace zeq {
namespace {

CWinApp*& TheApp() {
  static CWinApp* app = nullptr;
  return app;
}

// The desktop's own dialogs (the file dialog, the message box) in the program's language,
// where the translations are installed.
void LoadDesktopTranslations() {
  static QTranslator* translator = nullptr;
  if (translator != nullptr) return;
  translator = new QTranslator;
  if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  }
}

}  // namespace

CWinApp::CWinApp(const char* appName) : appName_(appName != nullptr ? appName : "") {
  TheApp() = this;
}

CWinApp::~CWinApp() {
  if (TheApp() == this) TheApp() = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

std::string CWinApp::AppName() const {
  if (!appName_.empty()) return appName_;
  if (QCoreApplication::instance() != nullptr) {
    return FromQString(QCoreApplication::applicationName());
  }
  return "zeq";
}

const MessageMap* CWinApp::GetMessageMap() const {
  static const MessageMap kMap{nullptr, {}};
  return &kMap;
}

CWinApp* AfxGetApp() { return TheApp(); }

CWnd* AfxGetMainWnd() { return TheApp() != nullptr ? TheApp()->m_pMainWnd : nullptr; }

void EnsureDesktopApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "zeq";
  static char* argv[] = {name, nullptr};
  // Kept for the process's life: windows and icons may outlive any scope that made it.
  new QApplication(argc, argv);
  LoadDesktopTranslations();
}

void ProcessPendingEvents() {
  EnsureDesktopApplication();
  for (int round = 0; round < 4; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    PumpQueue();
  }
}

void RunSoon(void (*task)(void*), void* context) {
  EnsureDesktopApplication();
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [task, context] { task(context); }, Qt::QueuedConnection);
}

int AfxWinMain(int argc, char** argv) {
  // The program reads no command line: the desktop connection gets the program name alone.
  int qtArgc = argc > 0 ? 1 : 0;
  char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
  QApplication application(qtArgc, qtArgv);
  LoadDesktopTranslations();
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return 1;
  if (!app->InitInstance()) return 0;  // the dialog was the whole program
  return QApplication::exec();
}

}  // namespace zeq
