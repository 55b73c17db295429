#pragma once

// Resources as data: the dialog templates and icons that the program carries (in res/),
// looked up by id the way the dialog and the icon loader ask for them.

#include <span>

#include "platform/win_types.h"

namespace zeq {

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
