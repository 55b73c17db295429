/*
 * Keeps a drop's paths in a heap object behind the handle from NewDropFiles until DragFinish
 * deletes it; a null handle counts as an empty drop.
 */
#include "platform/drop_files.h"

namespace zeq {

struct DropFiles {
  std::vector<std::string> paths;
};

HDROP NewDropFiles(std::vector<std::string> paths) { return new DropFiles{std::move(paths)}; }

UINT DragQueryFileCount(HDROP drop) {
  return drop != nullptr ? static_cast<UINT>(drop->paths.size()) : 0;
}

std::string DragQueryFile(HDROP drop, UINT index) {
  if (drop == nullptr || index >= drop->paths.size()) return {};
  return drop->paths[index];
}

void DragFinish(HDROP drop) { delete drop; }

}  // namespace zeq
