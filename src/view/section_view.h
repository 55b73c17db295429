#pragma once

#include "model/section_model.h"
#include "view/dc.h"

namespace zeq {

// The view's scale and placement: the logical box (0, 0)-(eX, eY) fills the drawing
// rectangle in one direction and is centred in the other, with equal scale on both axes.
// Leaves the device context in MM_ANISOTROPIC with the accepted trial's extents and origin.
void ApplyFitRule(CDC& dc, int eX, int eY, const RECT& drawing);

// Paints the section into the frame (client coordinates): the black field, the regions
// (outer contours white, holes grey), the yellow cross and circle at the model's origin and
// the red "X" and "Y" labels. Every pen it makes is deleted before it returns.
void DrawSection(CDC& dc, const SectionModel& model, const RECT& frame);

}  // namespace zeq
