#pragma once

namespace zeq {

// The busy cursor over the application for the object's lifetime, as MFC's CWaitCursor:
// constructed before a long computation in a message handler, destroyed after it. Nested
// objects stack; the last one destroyed restores the cursor that was there before.
class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;

  // How many wait cursors stand now (for the tests: the cursor itself is the desktop's).
  static int Depth();
};

}  // namespace zeq
