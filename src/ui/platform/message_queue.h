#pragma once

// Inside the layer only: the thread's message queue, taken by the dialog's loop (one message
// at a time, never re-entered from a nested loop such as a menu's or the file dialog's), and
// the register of live windows that a message may still be delivered to.

#include <functional>

#include "platform/win_types.h"

namespace zeq {

class CWnd;

void PostToQueue(const MSG& msg);
void PumpQueue();
// One message's way: PreTranslateMessage of the target and its parents, then its map.
void RouteMessage(MSG msg);
bool IsLiveWindow(const CWnd* window);
void RegisterWindow(CWnd* window);
void UnregisterWindow(CWnd* window);
// The first live window that matches, or nullptr.
CWnd* FindLiveWindow(const std::function<bool(const CWnd&)>& matches);

}  // namespace zeq
