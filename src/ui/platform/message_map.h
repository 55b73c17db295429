#pragma once

// Message maps: tables that bind a handler to a message, or to a command id and
// notification code, looked up in the class's own table first and then in its base's.

#include <span>
#include <type_traits>

#include "platform/win_types.h"

namespace zeq {

class CCmdTarget;

using MessageThunk = LRESULT (*)(CCmdTarget& target, WPARAM wParam, LPARAM lParam);

struct MessageMapEntry {
  UINT message;
  UINT code;  // notification code, WM_COMMAND only
  UINT id;    // command or control id, WM_COMMAND only
  MessageThunk thunk;
};

struct MessageMap {
  const MessageMap* base;
  std::span<const MessageMapEntry> entries;
};

namespace message_map_detail {

template <typename T>
struct Member;
template <typename C, typename R>
struct Member<R (C::*)()> {
  using Class = C;
  using Result = R;
};
// A handler of one argument takes the message's wParam (OnDropFiles(HDROP)).
template <typename C, typename R, typename A>
struct Member<R (C::*)(A)> {
  using Class = C;
  using Result = R;
  using Argument = A;
};

template <typename A>
A FromWParam(WPARAM wParam) {
  if constexpr (std::is_pointer_v<A>) {
    return reinterpret_cast<A>(wParam);
  } else {
    return static_cast<A>(wParam);
  }
}

template <auto Handler, typename M>
auto Invoke(typename M::Class& self, WPARAM wParam) {
  if constexpr (requires { typename M::Argument; }) {
    return (self.*Handler)(FromWParam<typename M::Argument>(wParam));
  } else {
    return (self.*Handler)();
  }
}

template <auto Handler>
LRESULT Call(CCmdTarget& target, WPARAM wParam, LPARAM) {
  using M = Member<decltype(Handler)>;
  auto& self = static_cast<typename M::Class&>(target);
  if constexpr (std::is_void_v<typename M::Result>) {
    Invoke<Handler, M>(self, wParam);
    return 0;
  } else if constexpr (std::is_pointer_v<typename M::Result>) {
    return reinterpret_cast<LRESULT>(Invoke<Handler, M>(self, wParam));
  } else {
    return static_cast<LRESULT>(Invoke<Handler, M>(self, wParam));
  }
}

}  // namespace message_map_detail

// A handler for a window message (WM_PAINT, WM_QUERYDRAGICON, ...), taking no argument or
// the message's wParam.
template <auto Handler>
constexpr MessageMapEntry OnMessage(UINT message) {
  return {message, 0, 0, &message_map_detail::Call<Handler>};
}

// A handler for WM_COMMAND with the given control id and notification code.
template <auto Handler>
constexpr MessageMapEntry OnCommand(UINT id, UINT code = BN_CLICKED) {
  return {WM_COMMAND, code, id, &message_map_detail::Call<Handler>};
}

// Finds the entry for a message in the map chain, or nullptr.
const MessageMapEntry* FindMessageEntry(const MessageMap* map, UINT message, WPARAM wParam);

}  // namespace zeq
