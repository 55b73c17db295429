// The application icon IDI_MAIN_ICON in its two sizes.

#include "dialog_template.h"
#include "resource.h"

namespace zeq {
namespace {

#include "main_icon_16.xpm"
#include "main_icon_32.xpm"

constexpr IconResource kMainIcon{IDI_MAIN_ICON, kMainIcon32, kMainIcon16};

}  // namespace

const IconResource* FindIconResource(int id) { return id == IDI_MAIN_ICON ? &kMainIcon : nullptr; }

}  // namespace zeq
