#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

namespace zeq {

// The files of one drop, as WM_DROPFILES hands them to a window that accepts dropped files
// (CWnd::DragAcceptFiles). The handle belongs to the window that receives the message, which
// gives it back with DragFinish.
struct DropFiles;
using HDROP = DropFiles*;

// The backend's side: a handle for the dropped files' full paths, in the order dropped.
HDROP NewDropFiles(std::vector<std::string> paths);

// The number of dropped files.
UINT DragQueryFileCount(HDROP drop);
// The full path of dropped file `index` (from 0), or "" past the last.
std::string DragQueryFile(HDROP drop, UINT index);
void DragFinish(HDROP drop);

}  // namespace zeq
