#pragma once

// Inside the Win32 backend only, and always the last include of a file: <windows.h> with the
// macros undone whose names the platform layer uses for its own members (SetWindowText,
// SendMessage, ...). The layer's headers must come first, since <windows.h> also defines
// macros named like the layer's constants. In this backend, the desktop's own functions and
// types are always written with :: (::RECT, ::SendMessageW), the layer's without.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>
// windows.h first: these need its types.
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#undef AppendMenu
#undef DefWindowProc
#undef DragQueryFile
#undef GetClassName
#undef GetWindowText
#undef LoadIcon
#undef PostMessage
#undef SendMessage
#undef SetWindowText
