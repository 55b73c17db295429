#pragma once

#include <string>

#include "app/section.h"

namespace zeq {

// Why the CAD reading guessed its unit, in a few words ("no $INSUNITS", "$INSUNITS says m,
// which makes the section 80 m wide"); empty when the unit was declared or given.
std::string CadUnitsGuess(const cad::CadDrawing& drawing);

// What the CAD reading left out, counted by kind with the nonzero counts only, and the
// chains that did not close ("12 dimensions, 3 texts, 2 open pieces"); empty for nothing.
std::string CadLeftOutSummary(const cad::CadDrawing& drawing, const cad::CadLoopSet& loops);

// The loops that cross or touch, from 1 ("1 and 2, 3 and 5"), at most `shown` pairs and then
// how many more; empty when none do.
std::string CadCrossingList(const cad::CadLoopSet& loops, std::size_t shown);

// The --regions listing of a CAD section: the unit taken and why, then one line per loop
// (every one) with its number from 1, role, nesting depth, edges, entity kinds, signed area
// (cm2, exact) and bounding box (mm, the drawing's coordinates, of the true curves), then
// the open pieces and the loops that cross or touch.
std::string FormatCadRegionTable(const CadSection& cad);

}  // namespace zeq
