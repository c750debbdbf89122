// The fixture kit of the solver's stages: a box of hexahedra turned into
// the solver's records in one call, as start-up leaves them (geometry in
// material order, domain lists, metrics, face fluxes, the field records,
// the linear systems' storage), with the module data the stages read set
// to match: the boundary domains of its sides, the material groups, the
// dimension counts.
//
// The grid is a tensor-product box (Cartesian dual control volumes, whose
// metrics are exact): uniform, or jittered (every spacing of every axis of
// its own size). One material, or two: the cell layers from `split` up in
// z are a second box of their own vertices above the first. Every side is
// a boundary domain of its own kind; a periodic axis pairs its two sides
// vertex line by vertex line. make_case is the one entry point; a later
// form of the grid (perturbed grids through the preprocessor's metric
// stages) takes its place in Options::form.
//
// The module data it sets belong to the test: reset them after it. The
// metrics write the wall-distance file "distance" of a grid with walls
// into the working directory, and ask before replacing one: build in a
// fresh directory (KitTest, kit_test.hpp, does both).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "src_main/driver/geometry_records.hpp"
#include "src_main/fields/boundary_values.hpp"
#include "src_main/fields/cv_fields.hpp"
#include "src_main/fields/properties.hpp"
#include "src_main/fields/work_arrays.hpp"
#include "src_main/geometry/geom_fixture.hpp"

namespace kit {

// Kinds of a boundary side.
enum class Side { wall, slip_wall, inlet, outlet, symmetric, periodic, static_pressure };

// Sides in the order x-, x+, y-, y+, z-, z+.
inline constexpr int x_lo = 0, x_hi = 1, y_lo = 2, y_hi = 3, z_lo = 4, z_hi = 5;

struct Options {
  enum class Form { tensor };
  Form form = Form::tensor;
  std::array<int, 3> n{4, 4, 4};  // hexahedra along x, y, z
  geom_fixture::Point3 origin{0, 0, 0};
  geom_fixture::Point3 size{1, 1, 1};
  // 0: uniform; else every spacing is h (1 + jitter u), u uniform in
  // [-1, 1], scaled so that each axis keeps its size (jitter < 1).
  double jitter = 0.0;
  unsigned seed = 1;
  std::array<Side, 6> sides{Side::wall, Side::wall, Side::wall, Side::wall, Side::wall, Side::wall};
  // Two materials: the layers k >= split (0 < split < n[2]) of material
  // numbers[1], the others numbers[0]; positive a fluid, negative a solid.
  int split = 0;
  std::array<int, 2> numbers{1, -1};
  Side between = Side::wall;  // the kind of the two sides where they meet
  int ncomp = 1;              // species (the dimension counts NCOMP)
  int nrans = 0;              // extra scalars (NRANS)
};

struct Case {
  solver::GeometryRecords a;  // geometry, domains, metrics, faces
  solver::Fields f;
  solver::Properties p;
  solver::WorkArrays w;
  solver::BoundaryValues b;
  solver::larr1 mat_cal;          // (0:MXMAT) every material computed
  geom_fixture::NewGeometry grid;  // the grid as the geometry file holds it
  // Boundary domain of side s of part k (k = 0 the lower box, 1 the upper).
  std::vector<std::array<int, 6>> domain;
  // Vertex coordinates of each axis of the whole box.
  std::array<std::vector<double>, 3> coords;

  solver::Geometry& g() { return a.geometry; }
  const solver::Geometry& g() const { return a.geometry; }
  // Positions (boundary-face indices) of domain b.
  std::vector<int> positions(int b) const;
};

// The records for the options; a fault in them (sizes, a periodic axis
// with one periodic side, a split outside the box) throws
// std::invalid_argument.
std::unique_ptr<Case> make_case(const Options& o);

}  // namespace kit
