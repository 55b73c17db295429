#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/cmd_target.h"
#include "platform/win_types.h"
#include "view/draw_surface.h"

namespace zeq {

class CDC;
class CMenu;
struct WndImpl;

// The pixels of a window's client area, as a repaint leaves them (0x00BBGGRR).
struct ClientImage {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;
  COLORREF At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// A window: the dialog itself or one of its controls. Text is UTF-8 throughout.
class CWnd : public CCmdTarget {
 public:
  CWnd();
  ~CWnd() override;

  int GetDlgCtrlID() const;
  CWnd* GetDlgItem(int id) const;
  CWnd* GetParent() const;
  // GW_CHILD: the first control; GW_HWNDNEXT: the next sibling, in creation order.
  CWnd* GetWindow(UINT command) const;

  void SetWindowText(const std::string& text);
  std::string GetWindowText() const;

  // Screen coordinates, frame included for a top-level window.
  void GetWindowRect(RECT* rect) const;
  void GetClientRect(RECT* rect) const;
  void ScreenToClient(RECT* rect) const;
  void ScreenToClient(POINT* point) const;

  // Requests a repaint of the whole client area (rect nullptr) or a part of it.
  BOOL InvalidateRect(const RECT* rect, BOOL erase = TRUE);
  // Paints now what waits for a repaint, the area a window just closed has uncovered
  // included, so that a long command that follows leaves no stale image on the screen.
  void UpdateWindow();
  // While the window paints: the bounding box of the area being painted (FALSE when empty).
  BOOL GetUpdateRect(RECT* rect) const;
  BOOL IsIconic() const;
  BOOL IsWindowVisible() const;
  BOOL IsWindowEnabled() const;
  CWnd* SetFocus();
  static CWnd* GetFocus();
  // Places a top-level window, frame included, at the centre of the primary screen's work
  // area, kept inside it (CenteredOrigin).
  void CenterWindow();

  // From now on files dropped on the window (or on a control of it that takes no drop of its
  // own) reach it as WM_DROPFILES.
  void DragAcceptFiles(BOOL accept = TRUE);

  // The tooltip shown while the pointer rests on the window; empty for none.
  void SetToolTipText(const std::string& text);
  std::string GetToolTipText() const;

  // The window class of a control: "Button", "Static", "Edit"; "#32770" for a dialog.
  std::string GetClassName() const;
  DWORD GetStyle() const;

  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Queues the message for the dialog's loop, which runs it through PreTranslateMessage.
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

  // A device context for the whole client area; it draws only while the window paints.
  CDC* GetDC();
  int ReleaseDC(CDC* dc);

  // Repaints the client area (controls included) into an image, as the screen shows it.
  ClientImage CaptureClientArea();

  WndImpl* Impl() const { return impl_.get(); }

  // The window's system menu, made (empty) on first use; the program appends its own items.
  // With `revert` it is emptied again and nullptr returned.
  CMenu* GetSystemMenu(BOOL revert);
  // Shows the system menu's items at the screen point, when there are any; the chosen item
  // reaches the window through its loop as WM_SYSCOMMAND with the item's id. The backend
  // calls it where its desktop opens a window's menu.
  BOOL TrackSystemMenu(POINT at);

  virtual BOOL PreTranslateMessage(MSG* msg);
  // The message's way through the message map; what is not handled gets Default().
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  // The window's own handling of the message being processed.
  LRESULT Default();
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  void OnPaint() { Default(); }

  std::unique_ptr<WndImpl> impl_;

 private:
  // The backend's part: moves a top-level window's frame to the screen point.
  void MoveFrameTo(POINT topLeft);

  MSG current_{};
  std::unique_ptr<CMenu> systemMenu_;
  std::vector<std::unique_ptr<CDC>> dcs_;
};

// Where a window of the given rectangle (frame included) goes to stand centred in the work
// area: the centre of the area, rounded towards its top-left, and then moved, where the
// window would reach past the area's right or bottom edge, back inside, and likewise past
// its left or top edge, which wins for a window larger than the area.
POINT CenteredOrigin(const RECT& window, const RECT& workArea);

// The surface of a window that is painting right now, else nullptr: only then does a device
// context of the window draw.
DrawSurface* ActivePaintSurface(CWnd* window);

}  // namespace zeq
