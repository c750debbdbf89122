// Runs the reaction laws on a line grid: the species and chemreac groups
// read from a control file as the solver reads them, the state of every
// control volume set by the test. Rows: a fluid of three control volumes,
// a solid of two, and a fluid of two that the step does not compute.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "control/module_chemreac.hpp"
#include "control/module_scalar.hpp"
#include "src_main/fields/work_arrays.hpp"
#include "transport_harness.hpp"

namespace testing_transport {

class ReactionTest : public TransportTest {
 protected:
  void TearDown() override {
    module_scalar::reset();
    TransportTest::TearDown();
  }
  // The grid, then the groups of the text for ncomp species (every earlier
  // reading undone first); the readers' summaries dropped.
  void read(const std::string& groups, int ncomp) {
    module_species::reset();
    module_chemreac::reset();
    control::close_control_file(control::ifli);
    grid({{1, 3}, {-1, 2}, {1, 2}}, ncomp);
    lg_.mat_cal(3) = false;
    solver::allocate(line_grid::sizes(g(), ncomp), w_);
    control_file(groups);
    int ierr = -1;
    module_species::inputdata(control::ifli, 6, 6, ncomp, ierr);
    ASSERT_EQ(ierr, 0) << out();
    module_chemreac::inputdata(control::ifli, 6, 6, ncomp, true, ierr);
    ASSERT_EQ(ierr, 0) << out();
    clear_output();
  }
  // Every computed or not, dummy or not, control volume's sources are 0
  // outside the fluid row that the step computes.
  void expect_no_source_outside_row1() const {
    for (int i = 1; i <= g().NALLCV; ++i) {
      if (i <= g().MAT_NCVIDX(1)) continue;
      for (int s = 1; s <= module_dimension::NCOMP; ++s) EXPECT_EQ(p_.cv_spcsrc(i, s), 0.0) << i << " " << s;
    }
  }
  // Relative closeness.
  static void expect_rel(double got, double want, double tol, const std::string& what) {
    EXPECT_LE(std::abs(got - want), tol * std::abs(want)) << what << ": " << got << " vs " << want;
  }

  solver::WorkArrays w_;
};

// A five-coefficient species group of constant cp.
inline std::string species5(const std::string& name, double weight) {
  return " &species NAME='" + name + "', WEIGHT=" + std::to_string(weight) +
         ", FLAG_A7=0, CP=1000.0, HO=0.0, TREF=298.15 /\n";
}

}  // namespace testing_transport
