#pragma once

// Resources as data: the dialog templates and icons that the program carries, looked up by
// id the way the dialog and the icon loader ask for them. Plain data, the standard library
// only: whatever lays out a dialog or draws an icon reads it.

#include <cstdint>
#include <span>

namespace zeq {

using DWORD = std::uint32_t;

// Window, dialog and control styles, with the values the desktop knows them by.
inline constexpr DWORD WS_POPUP = 0x80000000u;
inline constexpr DWORD WS_VISIBLE = 0x10000000u;
inline constexpr DWORD WS_CAPTION = 0x00C00000u;
inline constexpr DWORD WS_BORDER = 0x00800000u;
inline constexpr DWORD WS_SYSMENU = 0x00080000u;
inline constexpr DWORD WS_GROUP = 0x00020000u;
inline constexpr DWORD WS_TABSTOP = 0x00010000u;
inline constexpr DWORD WS_CHILD = 0x40000000u;
inline constexpr DWORD DS_SETFONT = 0x40u;
inline constexpr DWORD DS_MODALFRAME = 0x80u;
inline constexpr DWORD WS_EX_APPWINDOW = 0x00040000u;
inline constexpr DWORD BS_PUSHBUTTON = 0x0u;
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x1u;
inline constexpr DWORD SS_LEFT = 0x0u;
inline constexpr DWORD SS_BLACKFRAME = 0x7u;
inline constexpr DWORD SS_ETCHEDVERT = 0x11u;
inline constexpr DWORD SS_TYPEMASK = 0x1Fu;
inline constexpr DWORD SS_NOTIFY = 0x100u;
inline constexpr DWORD ES_LEFT = 0x0u;
inline constexpr DWORD ES_AUTOHSCROLL = 0x80u;

enum class ControlClass { kButton, kStatic, kEdit };

// One control: geometry in dialog units, relative to the dialog's client area.
struct ControlTemplate {
  int id;
  ControlClass controlClass;
  const char* text;  // UTF-8
  DWORD style;
  int x;
  int y;
  int cx;
  int cy;
};

struct DialogTemplate {
  int id;
  const char* caption;  // UTF-8
  int x;
  int y;
  int cx;
  int cy;
  DWORD style;
  DWORD exStyle;
  const char* fontFace;  // UTF-8
  int pointSize;
  std::span<const ControlTemplate> controls;  // creation order, also the tab order
};

// An icon in its two sizes, each an XPM image (C string array).
struct IconResource {
  int id;
  const char* const* big;    // 32 x 32
  const char* const* small;  // 16 x 16
};

// Defined by the program's resources; nullptr for an id it does not carry.
const DialogTemplate* FindDialogTemplate(int id);
const IconResource* FindIconResource(int id);

}  // namespace zeq
