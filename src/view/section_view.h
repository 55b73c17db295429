#pragma once

#include "contour/cad_loops.h"
#include "dxf/cad_drawing.h"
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

// A drawing read as a CAD program shows it, as the view takes it: region i of the model is
// drawn from the exact edges of loop i, moved by (-originX, -originY) as the regions were,
// with the region's pen (outer contours white, holes grey).
struct CadPicture {
  const cad::CadDrawing* drawing = nullptr;
  const cad::CadLoopSet* loops = nullptr;
  double originX = 0;
  double originY = 0;
};

// The same picture with the CAD loops drawn smoothly: every curved edge (circular or
// elliptical arc, Bézier piece) as chords that stray from it by at most kArcSagittaPixels.
void DrawSection(CDC& dc, const SectionModel& model, const RECT& frame, const CadPicture& cad);

// How many chords draw the edge, uniform in its parameter, within kArcSagittaPixels at
// `pixelsPerUnit` device pixels a drawing unit: one for a line; for an elliptical arc those
// of a circle of its major radius (the ellipse is that circle compressed, which shortens
// every deviation); for a Bézier piece of degree d the bound h^2 / 8 max|B''| with
// |B''| <= d (d - 1) max|P[k+2] - 2 P[k+1] + P[k]| (polynomial pieces; a rational one by
// the ratio of its largest to smallest weight, squared). At most kMaxArcChords.
int CadEdgeChordCount(const cad::CadDrawing& drawing, const cad::CadEdge& edge,
                      double pixelsPerUnit);

// The largest distance, in device pixels, between a drawn arc and its chords.
inline constexpr double kArcSagittaPixels = 0.25;

// How many chords draw an arc of `radiusPixels` through |sweep| radians (whole turns beyond
// the first drawn once) so that each one's sagitta stays within kArcSagittaPixels: at least
// one, and at most kMaxArcChords for a curve far larger than the screen.
int ArcChordCount(double radiusPixels, double sweep);
inline constexpr int kMaxArcChords = 4096;

}  // namespace zeq
