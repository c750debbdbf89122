// Runs the property and convection routines on a line grid: the module data
// of the control file set directly (materials, species read from a control
// file), the field records allocated for the grid, output captured.
#pragma once

#include <string>
#include <vector>

#include "control/module_Euler2ph.hpp"
#include "control/module_species.hpp"
#include "line_grid.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/fields/boundary_values.hpp"
#include "src_main/geometry/geometry_harness.hpp"

namespace testing_transport {

class TransportTest : public testing_geometry::GeometryTest {
 protected:
  void SetUp() override {
    GeometryTest::SetUp();
    module_species::reset();
    module_Euler2ph::reset();
  }
  void TearDown() override {
    module_species::reset();
    module_Euler2ph::reset();
    GeometryTest::TearDown();
  }

  // The grid and field records for ncomp species (the solver's NCOMP).
  void grid(const std::vector<line_grid::Row>& rows, int ncomp, double h = 1.0) {
    lg_ = line_grid::build(rows, h);
    module_dimension::NCOMP = ncomp;
    const solver::FieldSizes s = line_grid::sizes(lg_.g, ncomp);
    solver::allocate(s, f_);
    solver::allocate(s, p_);
  }
  // Species groups read from a control-file text, as the solver reads them.
  void species(const std::string& text, int ncomp) {
    control_file(text);
    int ierr = -1;
    module_species::inputdata(control::ifli, 6, 6, ncomp, ierr);
    ASSERT_EQ(ierr, 0) << out();
    clear_output();
  }
  const solver::Geometry& g() const { return lg_.g; }
  // The vertex control volumes of row r (1-based), then its dummies.
  std::vector<int> cvs(int r) const {
    std::vector<int> v;
    for (int i = g().MAT_NCVIDX(r - 1) + 1; i <= g().MAT_NCVIDX(r); ++i) v.push_back(i);
    return v;
  }
  std::vector<int> dummies(int r) const {
    std::vector<int> v;
    for (int i = g().MAT_DCIDX(r - 1) + 1; i <= g().MAT_DCIDX(r); ++i) v.push_back(i);
    return v;
  }

  line_grid::LineGrid lg_;
  solver::Fields f_;
  solver::Properties p_;
};

}  // namespace testing_transport
