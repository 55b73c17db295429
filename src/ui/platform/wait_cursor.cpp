/*
 * Counts the living wait cursors and calls the desktop only when the first appears and the last
 * goes.
 */
#include "platform/wait_cursor.h"

#include "platform/desktop.h"

namespace zeq {
namespace {

int& Depth() {
  static int depth = 0;
  return depth;
}

}  // namespace

CWaitCursor::CWaitCursor() {
  if (Depth()++ == 0) DesktopShowWaitCursor(true);
}

CWaitCursor::~CWaitCursor() {
  if (--Depth() == 0) DesktopShowWaitCursor(false);
}

bool IsWaitCursorShown() { return Depth() > 0; }

}  // namespace zeq
