#pragma once

// Seams: where a test stands in for the person at the desktop. Each answers one question
// the platform would otherwise put to the user or to the desktop (which file, which menu
// item, whether the clipboard can be had, the error box). With none installed, the real
// desktop answers. Installing returns the previous seam; nullptr restores the desktop.

#include <string>
#include <vector>

#include "platform/menu.h"
#include "platform/win_types.h"

namespace zeq {

class CFileDialog;
class CWnd;

class OpenFileSeam {
 public:
  virtual ~OpenFileSeam() = default;
  // IDOK with the full path, or IDCANCEL.
  virtual INT_PTR Answer(const CFileDialog& dialog, std::string* path) = 0;
};

class PopupMenuSeam {
 public:
  virtual ~PopupMenuSeam() = default;
  virtual POINT CursorPos() = 0;
  // The id of the chosen item, or 0 when the menu is closed without a choice.
  virtual UINT_PTR Choose(const std::vector<MenuItem>& items, UINT flags, POINT at,
                          CWnd* owner) = 0;
};

class ClipboardSeam {
 public:
  virtual ~ClipboardSeam() = default;
  virtual bool Open(CWnd* owner) = 0;
  virtual void Empty() = 0;
  virtual void SetUnicodeText(const std::string& utf8) = 0;
  virtual void Close() = 0;
};

class MessageBoxSeam {
 public:
  virtual ~MessageBoxSeam() = default;
  virtual int Show(const std::string& text, const std::string& caption, UINT type) = 0;
};

OpenFileSeam* SetOpenFileSeam(OpenFileSeam* seam);
PopupMenuSeam* SetPopupMenuSeam(PopupMenuSeam* seam);
ClipboardSeam* SetClipboardSeam(ClipboardSeam* seam);
MessageBoxSeam* SetMessageBoxSeam(MessageBoxSeam* seam);

OpenFileSeam* CurrentOpenFileSeam();
PopupMenuSeam* CurrentPopupMenuSeam();
ClipboardSeam* CurrentClipboardSeam();
MessageBoxSeam* CurrentMessageBoxSeam();

// The keyboard and the close box, delivered to a window as the desktop delivers them.
void DeliverKeyPress(CWnd* window, int virtualKey);
void DeliverCloseBox(CWnd* dialog);
// Drags onto the window and drops there what a file manager or an editor would: the files
// (full paths) and the text given. True when the drop was taken.
bool DeliverDrop(CWnd* window, const std::vector<std::string>& files, const std::string& text);
// Minimises or restores the window, as the window manager would.
void SetWindowMinimized(CWnd* window, bool minimized);

}  // namespace zeq
