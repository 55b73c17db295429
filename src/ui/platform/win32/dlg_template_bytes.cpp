#include "platform/win32/dlg_template_bytes.h"

#include "dialog_template.h"

namespace zeq::win32 {

namespace {

// The predefined window classes' atoms (the ordinal form of a class in an item template).
constexpr std::uint16_t kButtonAtom = 0x0080;
constexpr std::uint16_t kEditAtom = 0x0081;
constexpr std::uint16_t kStaticAtom = 0x0082;
constexpr DWORD kSetFont = 0x40;  // DS_SETFONT

std::uint16_t ClassAtom(ControlClass c) {
  switch (c) {
    case ControlClass::kButton:
      return kButtonAtom;
    case ControlClass::kEdit:
      return kEditAtom;
    case ControlClass::kStatic:
      break;
  }
  return kStaticAtom;
}

void PutDword(std::vector<std::uint16_t>& out, DWORD value) {
  out.push_back(static_cast<std::uint16_t>(value & 0xFFFF));
  out.push_back(static_cast<std::uint16_t>(value >> 16));
}

void PutText(std::vector<std::uint16_t>& out, const char* text) {
  for (char16_t c : Utf16FromUtf8(text)) out.push_back(c);
  out.push_back(0);
}

void AlignToDword(std::vector<std::uint16_t>& out) {
  if (out.size() % 2 != 0) out.push_back(0);
}

}  // namespace

std::u16string Utf16FromUtf8(const char* text) {
  std::u16string out;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  while (*s != 0) {
    const unsigned char lead = *s;
    const int trail = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    char32_t code = trail == 0 ? lead : lead & (0x3F >> trail);
    int taken = 1;
    bool ok = trail >= 0;
    for (int i = 1; ok && i <= trail; ++i, ++taken) {
      ok = (s[i] & 0xC0) == 0x80;
      code = (code << 6) | (s[i] & 0x3F);
    }
    if (!ok) {
      out.push_back(u'\uFFFD');
      ++s;
      continue;
    }
    s += taken;
    if (code >= 0x10000) {
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
  }
  return out;
}

std::vector<std::uint16_t> DlgTemplateWords(int dialogId) {
  const DialogTemplate* found = FindDialogTemplate(dialogId);
  return found != nullptr ? DlgTemplateWords(*found) : std::vector<std::uint16_t>();
}

std::vector<std::uint16_t> DlgTemplateWords(const DialogTemplate& dialog) {
  std::vector<std::uint16_t> out;
  // DLGTEMPLATE: style, extended style, item count, x, y, cx, cy; then menu (none), class
  // (the dialog class), caption, and with DS_SETFONT the point size and the face.
  PutDword(out, dialog.style);
  PutDword(out, dialog.exStyle);
  out.push_back(static_cast<std::uint16_t>(dialog.controls.size()));
  for (int v : {dialog.x, dialog.y, dialog.cx, dialog.cy})
    out.push_back(static_cast<std::uint16_t>(v));
  out.push_back(0);
  out.push_back(0);
  PutText(out, dialog.caption);
  if ((dialog.style & kSetFont) != 0) {
    out.push_back(static_cast<std::uint16_t>(dialog.pointSize));
    PutText(out, dialog.fontFace);
  }
  for (const ControlTemplate& c : dialog.controls) {
    // DLGITEMTEMPLATE: style, extended style, x, y, cx, cy, id; then the class as an atom,
    // the text, and no creation data.
    AlignToDword(out);
    PutDword(out, c.style);
    PutDword(out, 0);
    for (int v : {c.x, c.y, c.cx, c.cy}) out.push_back(static_cast<std::uint16_t>(v));
    out.push_back(static_cast<std::uint16_t>(c.id));
    out.push_back(0xFFFF);
    out.push_back(ClassAtom(c.controlClass));
    PutText(out, c.text);
    out.push_back(0);
  }
  return out;
}

}  // namespace zeq::win32
