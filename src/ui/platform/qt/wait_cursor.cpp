#include "platform/wait_cursor.h"

#include <QApplication>
#include <QCursor>

#include "platform/app.h"
#include "platform/desktop.h"

namespace zeq {

void DesktopShowWaitCursor(bool shown) {
  EnsureDesktopApplication();
  if (shown) {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  } else {
    QApplication::restoreOverrideCursor();
  }
}

}  // namespace zeq
