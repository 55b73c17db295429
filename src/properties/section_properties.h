#pragma once

#include "model/section_model.h"

namespace zeq {

// The eleven results, in centimetre units.
struct SectionProperties {
  double A = 0;    // cm2, net area
  double x = 0;    // cm, leftmost vertex to centroid
  double y = 0;    // cm, lowest vertex to centroid
  double Ix = 0;   // cm4, about the horizontal centroidal axis
  double Iy = 0;   // cm4, about the vertical centroidal axis
  double Wx1 = 0;  // cm3, towards the lowest fibre
  double Wx2 = 0;  // cm3, towards the highest fibre
  double Wy1 = 0;  // cm3, towards the leftmost fibre
  double Wy2 = 0;  // cm3, towards the rightmost fibre
  double Sx = 0;   // cm3, first moment of the half above the x axis
  double Sy = 0;   // cm3, first moment of the half right of the y axis
};

// Computes the results and moves every region so that the centroid is the origin.
SectionProperties ComputeProperties(SectionModel& model);

}  // namespace zeq
