#pragma once

// Inside the layer only: what a desktop backend provides to the backend-neutral part, beside
// the windows' own calls that it defines for CWnd and CDialog (src/ui/platform/qt/ on Qt 6
// Widgets). Each of the desktop's answers comes in the form of its test seam, so the neutral
// code asks the installed seam or else the desktop, the same way.

#include <string>

#include "platform/seams.h"

namespace zeq {

class CWnd;

OpenFileSeam& DesktopOpenFile();
PopupMenuSeam& DesktopPopupMenu();
ClipboardSeam& DesktopClipboard();
MessageBoxSeam& DesktopMessageBox();

// Runs the task once the running loop next looks at its events; false (and nothing runs)
// while no desktop connection is up.
bool WakeLoopSoon(void (*task)());

// The program's name as the desktop knows it, for captions; empty when it knows none.
std::string DesktopApplicationName();

}  // namespace zeq
