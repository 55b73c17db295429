#pragma once

#include "model/section_model.h"
#include "platform/menu.h"
#include "platform/win_types.h"

namespace zeq {

class CWnd;

// The define-shape button's popup menu: one item per region, in region order, checked when
// the region is an outer contour. It lives only while it is shown; its check marks are the
// flags at the moment it was built.
class COuterContourMenu {
 public:
  // Builds the items of the model's regions as they are now.
  explicit COuterContourMenu(const SectionModel& model);

  // Shows the menu at the cursor, owned by `owner`, until it closes. A choice is not acted on
  // here: the platform posts it to the owner as a command, which comes through the owner's
  // loop after the caller has returned.
  void TrackAtCursor(CWnd* owner);

  // The region that a command identifier chooses in the model, or -1 when the identifier is
  // no item of the model's menu.
  static int RegionOfCommand(const SectionModel& model, UINT commandId);

 private:
  CMenu menu_;
};

}  // namespace zeq
