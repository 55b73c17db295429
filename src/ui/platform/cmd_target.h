#pragma once

#include "platform/message_map.h"
#include "platform/win_types.h"

namespace zeq {

// Anything that takes commands through a message map: windows and the application.
class CCmdTarget {
 public:
  CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;
  virtual ~CCmdTarget() = default;

  // Runs the map's handler for a command id and notification code; false when the map
  // has no entry for it.
  bool OnCmdMsg(UINT id, UINT code, LRESULT* result);

 protected:
  virtual const MessageMap* GetMessageMap() const;
};

}  // namespace zeq
