#pragma once

// A scalar field over the section, shaded under the outlines of its SVG view: the view's
// input for results computed elsewhere (the torsion library's shear stresses), in plain
// numbers, so that the view depends on no solver.

#include <array>
#include <string>
#include <vector>

#include "model/section_model.h"
#include "view/gdi_types.h"
#include "view/svg_surface.h"

namespace zeq {

// Triangles in model coordinates (mm, as the regions' vertices), three points each, with a
// value at every point; each triangle is filled with the colour of its points' mean.
struct ShadedTriangles {
  std::vector<std::array<double, 2>> points;
  std::vector<double> values;  // one a point
  double maxValue = 0;         // the top of the scale; the bottom is 0
  std::string caption;         // the legend's title, UTF-8: the quantity and its unit
  std::string note;            // the legend's last line: what the values are for
};

// The scale has this many bands; band k runs from k / kShadeLevels to (k + 1) / kShadeLevels
// of maxValue, the top one including maxValue.
inline constexpr int kShadeLevels = 64;

// The band of a value: 0 for values at or below 0 (and not-a-number), kShadeLevels - 1 at
// or above maxValue.
int ShadeLevel(double value, double maxValue);

// The colour of band k: viridis (Smith and van der Walt, 2015; matplotlib's default map
// since 2.0), a perceptually uniform ramp from dark violet to yellow, interpolated between
// nine samples; band 0 takes the ramp's bottom and the top band its top.
COLORREF ShadeColour(int level);

// Draws the triangles in the mapping DrawSection gives `model` in `frame` (the fit rule,
// 0.1 mm logical units from the regions' lower-left corner), one path a band, inside a
// group "shading". Nothing when the model has no region.
void DrawShadedTriangles(SvgSurface& svg, const SectionModel& model, const RECT& frame,
                         const ShadedTriangles& shading);

// The legend, in a group "shading-legend": the caption, the bands from 0 to maxValue, the
// top, middle and bottom values beside them, and the note. A column in the frame's top-right
// corner, or a row along its foot when the fit leaves more room below the drawing than at
// its right (a wide section).
void DrawShadingLegend(SvgSurface& svg, const SectionModel& model, const RECT& frame,
                       const ShadedTriangles& shading);

}  // namespace zeq
