#include "platform/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace zeq {
namespace {

int depth = 0;

// Without an application object (a test of the dialog's layout alone) there is no cursor.
bool HasApplication() { return QGuiApplication::instance() != nullptr; }

}  // namespace

CWaitCursor::CWaitCursor() {
  ++depth;
  if (HasApplication()) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CWaitCursor::~CWaitCursor() {
  --depth;
  if (HasApplication()) QGuiApplication::restoreOverrideCursor();
}

int CWaitCursor::Depth() { return depth; }

}  // namespace zeq
