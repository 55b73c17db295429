#pragma once

// A dialog template as the Win32 dialog manager reads it from memory (DLGTEMPLATE followed
// by its DLGITEMTEMPLATEs, each DWORD aligned), built from the program's template data.
// This header is free of the platform layer's headers, so that code which includes
// <windows.h> can use it: the layer's own type names would clash with that header's macros.

#include <cstdint>
#include <string>
#include <vector>

namespace zeq {
struct DialogTemplate;
}  // namespace zeq

namespace zeq::win32 {

// UTF-8 to UTF-16; a malformed sequence gives U+FFFD for its first byte.
std::u16string Utf16FromUtf8(const char* text);

// The words of the in-memory template of the program's dialog with this id, empty when it
// carries none. The first word is DWORD aligned, as operator new aligns the vector's
// storage. The font is taken when the style has DS_SETFONT.
std::vector<std::uint16_t> DlgTemplateWords(int dialogId);
// The same for a template given (one the program builds as it runs).
std::vector<std::uint16_t> DlgTemplateWords(const DialogTemplate& dialog);

}  // namespace zeq::win32
