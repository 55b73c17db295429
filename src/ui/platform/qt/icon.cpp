/*
 * Turns the program's icon resources into pixmaps, one shared object per id, and answers questions
 * about icon and screen sizes. A repeated load returns the very same handle, so callers must not
 * free it.
 */
#include "platform/icon.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <map>

#include "dialog_template.h"
#include "platform/app.h"
#include "platform/qt/qt_bridge.h"

namespace zeq {

HICON LoadIcon(int resourceId) {
  // Shared for the program's life and never freed, like the desktop's resource icons (and
  // so never destroyed after the desktop connection has gone).
  static auto* loaded = new std::map<int, IconImage*>;
  auto found = loaded->find(resourceId);
  if (found != loaded->end()) return found->second;
  const IconResource* resource = FindIconResource(resourceId);
  if (resource == nullptr) return nullptr;
  // QPixmap needs a running application object, so one is ensured before the first conversion. An
  // unknown id has already returned null and left no entry, so it is looked up afresh next time.
  EnsureDesktopApplication();
  auto* icon = new IconImage;
  icon->big = QPixmap::fromImage(QImage(resource->big));
  icon->small = QPixmap::fromImage(QImage(resource->small));
  loaded->emplace(resourceId, icon);
  return icon;
}

int IconWidth(HICON icon, WPARAM which) {
  if (icon == nullptr) return 0;
  // Any value other than ICON_BIG is answered with the small icon's width.
  return which == ICON_BIG ? icon->big.width() : icon->small.width();
}

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXICON:
    case SM_CYICON:
      return 32;
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
      EnsureDesktopApplication();
      const QScreen* screen = QGuiApplication::primaryScreen();
      if (screen == nullptr) return 0;
      return index == SM_CXSCREEN ? screen->geometry().width() : screen->geometry().height();
    }
    default:
      return 0;
  }
}

}  // namespace zeq
