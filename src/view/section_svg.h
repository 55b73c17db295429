#pragma once

// The section view as an SVG document: the picture the dialog's view shows, at the size of
// the view's frame.

#include <string>

#include "model/curve_edge.h"
#include "model/section_model.h"
#include "view/section_view.h"
#include "view/svg_shading.h"

namespace zeq {

// The frame's area with the section drawn as the dialog draws it (the black field, outer
// contours white, holes grey, the yellow cross and circle at the model's origin, the red "X"
// and "Y"); the view box is the frame in the dialog's client pixels, with the dialog font's
// base units. With no region the frame stays empty, as the dialog shows its background. With
// `curves` the arcs are drawn smoothly, as DrawSection draws them.
std::string SectionSvg(const SectionModel& model, const RegionCurves* curves = nullptr);

// The same with the CAD loops drawn smoothly, as DrawSection draws them.
std::string SectionSvg(const SectionModel& model, const CadPicture& cad);

// The same with `shading` over the black field and under everything else, and its legend on
// top in the frame's top-right corner.
std::string SectionSvg(const SectionModel& model, const RegionCurves* curves,
                       const ShadedTriangles& shading);
std::string SectionSvg(const SectionModel& model, const CadPicture& cad,
                       const ShadedTriangles& shading);

}  // namespace zeq
