#include "platform/app.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QLocale>
#include <QMetaObject>
#include <QTranslator>

#include "platform/desktop.h"
#include "platform/message_queue.h"
#include "platform/qt/qt_bridge.h"

namespace zeq {
namespace {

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

std::string DesktopApplicationName() {
  if (QCoreApplication::instance() == nullptr) return {};
  return FromQString(QCoreApplication::applicationName());
}

bool WakeLoopSoon(void (*task)()) {
  if (QCoreApplication::instance() == nullptr) return false;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [task] { task(); }, Qt::QueuedConnection);
  return true;
}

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
