#pragma once

#include <cstddef>
#include <string>

#include "platform/win_types.h"

namespace zeq {

class CWnd;

// Movable memory blocks, as the clipboard takes them.
struct GlobalBlock;
using HGLOBAL = GlobalBlock*;
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);

// The clipboard. FALSE from OpenClipboard when it cannot be taken.
BOOL OpenClipboard(CWnd* owner);
BOOL EmptyClipboard();
// CF_TEXT: the block holds text in the ANSI code page (936) up to its zero byte; it is
// decoded to Unicode for the desktop's clipboard, so any program pastes it. The block
// belongs to the clipboard afterwards.
HGLOBAL SetClipboardData(UINT format, HGLOBAL block);
BOOL CloseClipboard();

// The clipboard's usual round: open, empty, the text (code page 936 bytes) as CF_TEXT, close.
// FALSE, with nothing changed, when the clipboard is held by someone else.
BOOL PutClipboardText(CWnd* owner, const std::string& cp936);

// What the desktop's clipboard holds as text, UTF-8.
std::string GetClipboardUnicodeText();

}  // namespace zeq
