#include "platform/message_queue.h"

#include <deque>
#include <unordered_set>

#include "platform/desktop.h"
#include "platform/wnd.h"

namespace zeq {
namespace {

struct Queue {
  std::deque<MSG> messages;
  bool pumping = false;
  bool scheduled = false;
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

std::unordered_set<const CWnd*>& LiveWindows() {
  static std::unordered_set<const CWnd*> windows;
  return windows;
}

// The loop looks at the queue as soon as the desktop's event processing runs again.
void Schedule() {
  Queue& q = TheQueue();
  if (q.scheduled) return;
  q.scheduled = WakeLoopSoon([] {
    TheQueue().scheduled = false;
    PumpQueue();
  });
}

}  // namespace

void RegisterWindow(CWnd* window) { LiveWindows().insert(window); }
void UnregisterWindow(CWnd* window) { LiveWindows().erase(window); }
bool IsLiveWindow(const CWnd* window) { return LiveWindows().count(window) != 0; }

CWnd* FindLiveWindow(const std::function<bool(const CWnd&)>& matches) {
  for (const CWnd* w : LiveWindows()) {
    if (matches(*w)) return const_cast<CWnd*>(w);
  }
  return nullptr;
}

void PostToQueue(const MSG& msg) {
  TheQueue().messages.push_back(msg);
  Schedule();
}

void RouteMessage(MSG msg) {
  for (CWnd* w = msg.hwnd; w != nullptr; w = w->GetParent()) {
    if (w->PreTranslateMessage(&msg)) return;
    // A handler may have destroyed the window.
    if (!IsLiveWindow(msg.hwnd)) return;
  }
  msg.hwnd->WindowProc(msg.message, msg.wParam, msg.lParam);
}

void PumpQueue() {
  Queue& q = TheQueue();
  if (q.pumping) return;  // a nested loop leaves the dialog's messages to the dialog's loop
  q.pumping = true;
  while (!q.messages.empty()) {
    const MSG msg = q.messages.front();
    q.messages.pop_front();
    if (msg.hwnd == nullptr || !IsLiveWindow(msg.hwnd)) continue;
    RouteMessage(msg);
  }
  q.pumping = false;
}

}  // namespace zeq
