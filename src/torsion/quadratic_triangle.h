#pragma once

#include <array>

#include "torsion/torsion_input.h"

namespace zeq {

// The 6-node isoparametric triangle: corners 0, 1, 2 counter-clockwise, then the midside
// nodes of the sides 0-1, 1-2 and 2-0. Natural coordinates (xi, eta) with the area
// coordinates L1 = 1 - xi - eta, L2 = xi, L3 = eta (Zienkiewicz, Taylor and Zhu, "The Finite
// Element Method: Its Basis and Fundamentals", 7th ed., 2013, sec. 6.6).
using Tri6Nodes = std::array<TorsionPoint, 6>;

// Shape functions, their Cartesian derivatives and the Jacobian at one natural point.
struct Tri6Sample {
  std::array<double, 6> n{};
  std::array<double, 6> dndx{};
  std::array<double, 6> dndy{};
  double detJ = 0;
  double x = 0;
  double y = 0;
};

Tri6Sample SampleTri6(const Tri6Nodes& nodes, double xi, double eta);

struct NaturalPoint {
  double xi = 0;
  double eta = 0;
  double weight = 0;  // includes the reference triangle's area 1/2
};

// Dunavant's 6-point rule, exact for polynomials of degree 4 (Dunavant, "High degree
// efficient symmetrical Gaussian quadrature rules for the triangle", IJNME 21, 1985).
extern const std::array<NaturalPoint, 6> kTri6Gauss;
// The six nodes in natural coordinates (weight unused).
extern const std::array<NaturalPoint, 6> kTri6NodePoints;

// Area integrals of one element about the caller's origin.
struct ElementGeometry {
  double area = 0;    // int dA
  double qx = 0;      // int x dA
  double qy = 0;      // int y dA
  double ixx = 0;     // int y^2 dA
  double iyy = 0;     // int x^2 dA
  double ixy = 0;     // int x y dA
  bool valid = true;  // false when the mapping folds (det J <= 0 at a Gauss point)
};

ElementGeometry IntegrateElementGeometry(const Tri6Nodes& nodes);

// Second moments of the whole section about its centroid, which the loads below need.
struct CentroidalMoments {
  double ixx = 0;
  double iyy = 0;
  double ixy = 0;
};

// The element's share of the three Laplace problems that share one stiffness matrix.
struct ElementSystem {
  std::array<std::array<double, 6>, 6> k{};  // int grad N_i . grad N_j dA
  std::array<double, 6> torsion{};           // warping load int (y dN_i/dx - x dN_i/dy) dA
  std::array<double, 6> shearX{};            // shear function Psi: int N_i (Ixx x - Ixy y) dA
  std::array<double, 6> shearY{};            // shear function Phi: int N_i (Iyy y - Ixy x) dA
  std::array<double, 6> mass{};              // int N_i dA, for zero-mean normalisation
};

// Nodes in centroidal coordinates.
ElementSystem IntegrateElementSystem(const Tri6Nodes& nodes, const CentroidalMoments& m);

}  // namespace zeq
