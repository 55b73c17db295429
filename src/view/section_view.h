#pragma once

#include "model/curve_edge.h"
#include "model/section_model.h"
#include "view/dc.h"

namespace zeq {

// The view's scale and placement: the logical box (0, 0)-(eX, eY) fills the drawing
// rectangle in one direction and is centred in the other, with equal scale on both axes.
// Leaves the device context in MM_ANISOTROPIC with the accepted trial's extents and origin.
void ApplyFitRule(CDC& dc, int eX, int eY, const RECT& drawing);

// Paints the section into the frame (client coordinates): the black field, the regions
// (outer contours white, holes grey), the yellow cross and circle at the model's origin and
// the red "X" and "Y" labels. Every pen it makes is deleted before it returns. With `curves`
// each arc edge is drawn as chords short enough that none strays from the curve by more than
// kArcSagittaPixels on the device; without, or for a straight edge, the edge is one line.
void DrawSection(CDC& dc, const SectionModel& model, const RECT& frame,
                 const RegionCurves* curves = nullptr);

// The largest distance, in device pixels, between a drawn arc and its chords.
inline constexpr double kArcSagittaPixels = 0.25;

// How many chords draw an arc of `radiusPixels` through |sweep| radians (whole turns beyond
// the first drawn once) so that each one's sagitta stays within kArcSagittaPixels: at least
// one, and at most kMaxArcChords for a curve far larger than the screen.
int ArcChordCount(double radiusPixels, double sweep);
inline constexpr int kMaxArcChords = 4096;

}  // namespace zeq
