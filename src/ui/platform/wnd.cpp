/*
 * Implements what a window does without asking the desktop: finding relatives, passing messages
 * through the map, lending device contexts and working out a centred position. SendMessage enters
 * WindowProc at once, while PostMessage only queues. WindowProc tries the message map, then the
 * application for commands, then DefWindowProc, and keeps the message in current_ so that a
 * handler can call Default.
 */
#include "platform/wnd.h"

#include "platform/app.h"
#include "platform/desktop.h"
#include "platform/menu.h"
#include "platform/message_queue.h"
#include "platform/seams.h"
#include "platform/wnd_impl.h"
#include "view/dc.h"

namespace zeq {

// The window tree, the message's way through the map and the device contexts: the same on
// every desktop. What the desktop shows and answers is the backend's (qt/wnd.cpp).

CWnd::CWnd() : impl_(std::make_unique<WndImpl>()) { RegisterWindow(this); }

CWnd::~CWnd() { UnregisterWindow(this); }

int CWnd::GetDlgCtrlID() const { return impl_->id; }

CWnd* CWnd::GetParent() const { return impl_->parent; }

CWnd* CWnd::GetWindow(UINT command) const {
  // The pointers returned here stay owned by the parent's children list.
  if (command == GW_CHILD) return impl_->children.empty() ? nullptr : impl_->children.front().get();
  if (command != GW_HWNDNEXT || impl_->parent == nullptr) return nullptr;
  const auto& siblings = impl_->parent->Impl()->children;
  // Comparing i + 1 with the size leaves out the last sibling, which has no next one, and avoids
  // an unsigned wrap on an empty list.
  for (std::size_t i = 0; i + 1 < siblings.size(); ++i) {
    if (siblings[i].get() == this) return siblings[i + 1].get();
  }
  return nullptr;
}

// Looks at direct children only; of several with the same id, the first in the list wins.
CWnd* CWnd::GetDlgItem(int id) const {
  for (const auto& child : impl_->children) {
    if (child->GetDlgCtrlID() == id) return child.get();
  }
  return nullptr;
}

void CWnd::ScreenToClient(RECT* rect) const {
  POINT topLeft{rect->left, rect->top};
  POINT bottomRight{rect->right, rect->bottom};
  ScreenToClient(&topLeft);
  ScreenToClient(&bottomRight);
  *rect = {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

BOOL CWnd::GetUpdateRect(RECT* rect) const {
  *rect = impl_->updateRect;
  return rect->right > rect->left && rect->bottom > rect->top ? TRUE : FALSE;
}

std::string CWnd::GetClassName() const {
  // Tested first, since controlClass defaults to kStatic and a dialog could otherwise pass for a
  // "Static".
  if (impl_->isDialog) return "#32770";
  switch (impl_->controlClass) {
    case ControlClass::kButton:
      return "Button";
    case ControlClass::kEdit:
      return "Edit";
    case ControlClass::kStatic:
      return "Static";
  }
  return {};
}

DWORD CWnd::GetStyle() const {
  // The stored visibility bit is replaced by the window's present state.
  DWORD style = impl_->style & ~WS_VISIBLE;
  if (IsWindowVisible()) style |= WS_VISIBLE;
  return style;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  PostToQueue(MSG{this, message, wParam, lParam});
  return TRUE;
}

CMenu* CWnd::GetSystemMenu(BOOL revert) {
  if (revert) {
    // This destroys the menu, so pointers handed out by earlier calls are no longer valid.
    systemMenu_.reset();
    return nullptr;
  }
  if (!systemMenu_) {
    systemMenu_ = std::make_unique<CMenu>();
    systemMenu_->CreatePopupMenu();
  }
  return systemMenu_.get();
}

BOOL CWnd::TrackSystemMenu(POINT at) {
  if (!systemMenu_ || systemMenu_->Items().empty()) return FALSE;
  PopupMenuSeam* seam = CurrentPopupMenuSeam();
  // A seam, when one is set, chooses in place of the desktop's menu. An id of 0 means no choice,
  // so nothing is posted.
  const UINT_PTR id =
      (seam != nullptr ? *seam : DesktopPopupMenu()).Choose(systemMenu_->Items(), 0, at, this);
  if (id == 0) return FALSE;
  PostMessage(WM_SYSCOMMAND, static_cast<WPARAM>(id), 0);
  return TRUE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A handler may send this window another message, which overwrites current_. Restoring it
  // afterwards lets the outer handler's Default still see its own message.
  const MSG saved = current_;
  current_ = MSG{this, message, wParam, lParam};
  LRESULT result = 0;
  const MessageMapEntry* entry = FindMessageEntry(GetMessageMap(), message, wParam);
  if (entry != nullptr) {
    result = entry->thunk(*this, wParam, lParam);
  } else if (message == WM_COMMAND && AfxGetApp() != nullptr &&
             AfxGetApp()->OnCmdMsg(LOWORD(wParam), HIWORD(wParam), &result)) {
    // A command the window does not take goes on to the application (ID_HELP).
  } else {
    result = DefWindowProc(message, wParam, lParam);
  }
  current_ = saved;
  return result;
}

// Passes on the parameters as they arrived, not as a handler may have changed its copies;
// meaningful only while WindowProc is running.
LRESULT CWnd::Default() {
  return DefWindowProc(current_.message, current_.wParam, current_.lParam);
}

CDC* CWnd::GetDC() {
  // The surface is looked up now, so a context obtained outside painting has none. The window owns
  // the context until ReleaseDC, and its address holds when the vector grows.
  dcs_.push_back(std::make_unique<CDC>(ActivePaintSurface(this)));
  return dcs_.back().get();
}

int CWnd::ReleaseDC(CDC* dc) {
  for (auto it = dcs_.begin(); it != dcs_.end(); ++it) {
    if (it->get() == dc) {
      dcs_.erase(it);
      return 1;
    }
  }
  return 0;
}

void CWnd::CenterWindow() {
  RECT window;
  GetWindowRect(&window);
  MoveFrameTo(CenteredOrigin(window, DesktopWorkArea()));
}

POINT CenteredOrigin(const RECT& window, const RECT& area) {
  const int width = window.Width();
  const int height = window.Height();
  // A width of 200 in an area from 0 to 1024 gives x = 412. A width of 1200 gives -88, then -176
  // from the right-edge test, and finally 0 from the left-edge test, which must come last.
  int x = area.left + (area.Width() - width) / 2;
  int y = area.top + (area.Height() - height) / 2;
  if (x + width > area.right) x = area.right - width;
  if (x < area.left) x = area.left;
  if (y + height > area.bottom) y = area.bottom - height;
  if (y < area.top) y = area.top;
  return {x, y};
}

DrawSurface* ActivePaintSurface(CWnd* window) { return window->Impl()->paintSurface.get(); }

}  // namespace zeq
