#include "platform/icon.h"

#include <map>

#include "dialog_template.h"
// clang-format off
#include "platform/win32/win32_bridge.h"
// clang-format on

namespace zeq {

HICON LoadIcon(int resourceId) {
  // Shared for the program's life and never freed, like the desktop's resource icons. The
  // images are the program's icon resource (res/zeq.rc), in its two sizes.
  static auto* loaded = new std::map<int, IconImage*>;
  auto found = loaded->find(resourceId);
  if (found != loaded->end()) return found->second;
  if (FindIconResource(resourceId) == nullptr) return nullptr;
  const ::HINSTANCE module = ::GetModuleHandleW(nullptr);
  auto* icon = new IconImage;
  icon->big = static_cast<::HICON>(::LoadImageW(module, MAKEINTRESOURCEW(resourceId), IMAGE_ICON,
                                                32, 32, LR_DEFAULTCOLOR | LR_SHARED));
  icon->small = static_cast<::HICON>(::LoadImageW(module, MAKEINTRESOURCEW(resourceId), IMAGE_ICON,
                                                  16, 16, LR_DEFAULTCOLOR | LR_SHARED));
  loaded->emplace(resourceId, icon);
  return icon;
}

int IconWidth(HICON icon, WPARAM which) {
  if (icon == nullptr) return 0;
  return which == ICON_BIG ? 32 : 16;
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXICON:
    case SM_CYICON:
      return 32;
    case SM_CXSCREEN:
    case SM_CYSCREEN:
      return ::GetSystemMetrics(index);
    default:
      return 0;
  }
}

}  // namespace zeq
