/*
 * Imitates the Windows clipboard calls and global memory blocks over a replaceable backend. A text
 * passes from a code page 936 block through SetClipboardData, which converts it to UTF-8 and hands
 * it to the backend. The calls share one state: whether the clipboard is open, and which block it
 * owns. Emptying and setting work only between a successful OpenClipboard and CloseClipboard.
 */
#include "platform/clipboard.h"

#include <cstring>
#include <vector>

#include "app/code_page.h"
#include "platform/desktop.h"
#include "platform/seams.h"

namespace zeq {

struct GlobalBlock {
  std::vector<char> bytes;
  int locks = 0;
};

namespace {

struct ClipboardState {
  bool open = false;
  HGLOBAL held = nullptr;  // the block last handed over; the clipboard owns it
};

ClipboardState& State() {
  static ClipboardState state;
  return state;
}

// Looked up anew at each call, so the same seam should stay installed from opening to closing.
ClipboardSeam& Backend() {
  ClipboardSeam* seam = CurrentClipboardSeam();
  return seam != nullptr ? *seam : DesktopClipboard();
}

}  // namespace

HGLOBAL GlobalAlloc(UINT, std::size_t bytes) {
  auto* block = new GlobalBlock;
  block->bytes.assign(bytes, 0);
  return block;
}

void* GlobalLock(HGLOBAL block) {
  if (block == nullptr) return nullptr;
  ++block->locks;
  return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL block) {
  if (block == nullptr || block->locks == 0) return FALSE;
  --block->locks;
  // TRUE means still locked: after two locks the first unlock returns TRUE and the second FALSE.
  return block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL block) {
  delete block;
  return nullptr;
}

std::size_t GlobalSize(HGLOBAL block) { return block != nullptr ? block->bytes.size() : 0; }

BOOL OpenClipboard(CWnd* owner) {
  ClipboardState& state = State();
  if (state.open) return FALSE;
  if (!Backend().Open(owner)) return FALSE;
  state.open = true;
  return TRUE;
}

BOOL EmptyClipboard() {
  ClipboardState& state = State();
  if (!state.open) return FALSE;
  // Frees the owned block and leaves held null, so it can't be freed twice.
  state.held = GlobalFree(state.held);
  Backend().Empty();
  return TRUE;
}

HGLOBAL SetClipboardData(UINT format, HGLOBAL block) {
  ClipboardState& state = State();
  // On a null return ownership has not passed: the caller still has to free the block.
  if (!state.open || format != CF_TEXT || block == nullptr) return nullptr;
  // The search stops at the block's end, so a block without a zero byte is not read past it.
  const std::size_t length = strnlen(block->bytes.data(), block->bytes.size());
  const std::string ansi(block->bytes.data(), length);
  // The ANSI code page of this program is 936.
  Backend().SetUnicodeText(Cp936ToUtf8(ansi));
  // Setting the block that is already held must not free it.
  if (state.held != block) GlobalFree(state.held);
  state.held = block;
  return block;
}

BOOL PutClipboardText(CWnd* owner, const std::string& cp936) {
  if (!OpenClipboard(owner)) return FALSE;
  const std::size_t n = cp936.size();
  EmptyClipboard();
  // One byte more than the text for the closing zero; a zero inside the text would end what is
  // pasted there.
  HGLOBAL block = GlobalAlloc(GMEM_DDESHARE, n + 1);
  auto* bytes = static_cast<char*>(GlobalLock(block));
  std::memcpy(bytes, cp936.data(), n);
  bytes[n] = '\0';
  GlobalUnlock(block);
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
  return TRUE;
}

BOOL CloseClipboard() {
  ClipboardState& state = State();
  if (!state.open) return FALSE;
  Backend().Close();
  state.open = false;
  return TRUE;
}

}  // namespace zeq
