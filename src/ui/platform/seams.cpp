#include "platform/seams.h"

namespace zeq {
namespace {

// Each seam type instantiates its own static pointer, so the kinds never share a slot.
template <typename T>
T*& Slot() {
  static T* seam = nullptr;
  return seam;
}

template <typename T>
T* Replace(T* seam) {
  T* previous = Slot<T>();
  Slot<T>() = seam;
  return previous;
}

}  // namespace

OpenFileSeam* SetOpenFileSeam(OpenFileSeam* seam) { return Replace(seam); }
PopupMenuSeam* SetPopupMenuSeam(PopupMenuSeam* seam) { return Replace(seam); }
ClipboardSeam* SetClipboardSeam(ClipboardSeam* seam) { return Replace(seam); }
MessageBoxSeam* SetMessageBoxSeam(MessageBoxSeam* seam) { return Replace(seam); }

OpenFileSeam* CurrentOpenFileSeam() { return Slot<OpenFileSeam>(); }
PopupMenuSeam* CurrentPopupMenuSeam() { return Slot<PopupMenuSeam>(); }
ClipboardSeam* CurrentClipboardSeam() { return Slot<ClipboardSeam>(); }
MessageBoxSeam* CurrentMessageBoxSeam() { return Slot<MessageBoxSeam>(); }

}  // namespace zeq
