#include "platform/app.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QLocale>
#include <QMetaObject>
#include <QTranslator>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/message_queue.h"
#include "platform/qt/qt_bridge.h"

namespace zeq {
namespace {

// The texts of the file dialog's type column that Qt's own Simplified Chinese translations
// (qt6-translations-l10n) leave in English.
class FileTypeTranslator : public QTranslator {
 public:
  QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                    int /*n*/) const override {
    if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
    if (qstrcmp(sourceText, "Folder") == 0) return QString::fromUtf8("文件夹");
    if (qstrcmp(sourceText, "Drive") == 0) return QString::fromUtf8("驱动器");
    if (qstrcmp(sourceText, "Unknown") == 0) return QString::fromUtf8("未知");
    return {};
  }
  bool isEmpty() const override { return false; }
};

// The desktop's own dialogs (the file dialog, the message box, their standard buttons) in
// the program's language, where Qt's translations are installed. The default locale gives
// the dialog's dates, sizes and file type names in Chinese too.
void LoadDesktopTranslations() {
  static QTranslator* translator = nullptr;
  if (translator != nullptr) return;
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  translator = new QTranslator;
  if (translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  }
  // Installed last, so asked first; it answers only what the above leaves untranslated.
  QCoreApplication::installTranslator(new FileTypeTranslator);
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
  // The command line is the program's: the desktop connection gets the program name alone,
  // so that no argument is taken for one of Qt's options.
  int qtArgc = argc > 0 ? 1 : 0;
  char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
  QApplication application(qtArgc, qtArgv);
  // The desktop entry's name, so that a desktop finds the entry (and its icon) of the window.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.zeq.zeq"));
  LoadDesktopTranslations();
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return 1;
  app->SetCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
  if (!app->InitInstance()) return 0;  // the dialog was the whole program
  return QApplication::exec();
}

}  // namespace zeq
