/*
 * Finds the handler for a message by walking a chain of maps from the most derived class to its
 * bases, and runs it for commands.
 */
#include "platform/cmd_target.h"

namespace zeq {

const MessageMapEntry* FindMessageEntry(const MessageMap* map, UINT message, WPARAM wParam) {
  for (; map != nullptr; map = map->base) {
    for (const MessageMapEntry& entry : map->entries) {
      if (entry.message != message) continue;
      // Other messages match by number alone; a command needs both its id and its notification
      // code to match. The first match wins, so a derived entry overrides a base one.
      if (message != WM_COMMAND) return &entry;
      if (entry.id == LOWORD(wParam) && entry.code == HIWORD(wParam)) return &entry;
    }
  }
  return nullptr;
}

const MessageMap* CCmdTarget::GetMessageMap() const {
  static const MessageMap kMap{nullptr, {}};
  return &kMap;
}

bool CCmdTarget::OnCmdMsg(UINT id, UINT code, LRESULT* result) {
  const MessageMapEntry* entry =
      FindMessageEntry(GetMessageMap(), WM_COMMAND, MAKEWPARAM(id, code));
  if (entry == nullptr) return false;
  const LRESULT r = entry->thunk(*this, MAKEWPARAM(id, code), 0);
  if (result != nullptr) *result = r;
  return true;
}

}  // namespace zeq
