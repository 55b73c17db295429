#pragma once

namespace zeq {

// The wait cursor over the program's windows for the life of the object, so that a command
// that takes a while (reading, computing, toggling) does not look like a hang. Nested ones
// keep it until the outermost ends.
class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
};

// Whether a wait cursor is up now.
bool IsWaitCursorShown();

}  // namespace zeq
