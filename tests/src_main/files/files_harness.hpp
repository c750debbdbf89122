// Runs the file stages on records of chosen sizes in a fresh working
// directory: the files, output and les groups read from a small control
// file, the counts, species and scalar names set as the readers leave
// them, every field filled with values that tell its element apart.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/record_files.hpp"
#include "control/module_Euler2ph.hpp"
#include "control/module_io.hpp"
#include "control/module_les.hpp"
#include "control/module_model.hpp"
#include "control/module_output.hpp"
#include "control/module_scalar.hpp"
#include "control/module_species.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/driver/run_harness.hpp"
#include "src_main/files/file_stages.hpp"

namespace testing_files {

// Counts of a case; every bound is the count plus `spare`, so that a writer
// that takes whole columns of storage shows.
struct Counts {
  int NCV = 4, NALLCV = 6, NCVFAC = 9, NCOMP = 1, NRANS = 0;
  int spare = 3;
};

// Level 1 of field `id` at control volume (or face) k, column c; level 2 is
// its negative.
inline double value(int id, std::int64_t k, int c = 1) { return id * 1.0e6 + c * 1.0e5 + static_cast<double>(k) + 0.25; }
enum Field { pressure = 1, state_pressure, density, temperature, enthalpy, velocity, mass_fraction, scalars,
             mom_hist, mass_flux, turbvisc };

using record_files::ReadRecords;
using record_files::ValuesOf;

class FilesTest : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    testing_driver::reset_solver_modules();
  }
  void TearDown() override {
    testing_driver::reset_solver_modules();
    ControlTest::TearDown();
  }

  // The counts, the species "S1".. and scalar names "q1".. (scalar list
  // not empty when NRANS >= 1), the records allocated and filled. MAT_CVINV
  // lists the vertex control volumes backwards.
  void sizes(const Counts& c) {
    using namespace module_dimension;
    NCV = c.NCV;
    NALLCV = c.NALLCV;
    NCVFAC = c.NCVFAC;
    NCOMP = c.NCOMP;
    NRANS = c.NRANS;
    module_species::ncomp = c.NCOMP;
    module_species::spec_name.allocate(c.NCOMP);
    for (int i = 1; i <= c.NCOMP; ++i) module_species::spec_name(i) = " S" + std::to_string(i);
    module_scalar::nrans = c.NRANS;
    module_scalar::scalar_on = c.NRANS >= 1;
    module_scalar::sclname.allocate(c.NRANS);
    for (int r = 1; r <= c.NRANS; ++r) module_scalar::sclname(r) = "q" + std::to_string(r);
    solver::FieldSizes s;
    s.MXCV = c.NCV + c.spare;
    s.MXALLCV = c.NALLCV + c.spare;
    s.MXCVFAC = c.NCVFAC + c.spare;
    s.MXCOMP = std::max(c.NCOMP, 1) + c.spare;
    s.MXRANS = std::max(c.NRANS, 1) + c.spare;
    if (module_Euler2ph::EULER2PH == 1) {
      s.MXCV2 = s.MXCV;
      s.MXALLCV2 = s.MXALLCV;
      s.MXCVFAC2 = s.MXCVFAC;
    }
    solver::allocate(s, f_);
    solver::allocate(s, faces_);
    solver::allocate(s, f2_);
    solver::allocate(s, p_);
    solver::allocate(s, w_);
    solver::allocate_geometry({c.NCV, c.NALLCV, c.NCVFAC, 0, 1, s.MXCV, s.MXALLCV, s.MXCVFAC, 1, 1}, g_);
    for (int i = 1; i <= c.NALLCV; ++i) g_.MAT_CVINV(i) = i <= c.NCV ? c.NCV + 1 - i : i;
    fill();
  }
  // Every element of every level, by value().
  void fill() {
    const auto two = [](solver::rarr2& a, int id) {
      for (std::int64_t k = 1; k <= a.ubound(1); ++k) {
        a(k, 1) = value(id, k);
        a(k, 2) = -value(id, k);
      }
    };
    const auto three = [](solver::rarr3& a, int id) {
      for (std::int64_t c = 1; c <= a.ubound(2); ++c)
        for (std::int64_t k = 1; k <= a.ubound(1); ++k) {
          a(k, c, 1) = value(id, k, static_cast<int>(c));
          a(k, c, 2) = -value(id, k, static_cast<int>(c));
        }
    };
    two(f_.PRESSURE, pressure);
    two(f_.STATE_PRESSURE, state_pressure);
    two(f_.DENSITY, density);
    two(f_.TEMPERATURE, temperature);
    two(f_.ENTHALPY, enthalpy);
    three(f_.VELOCITY, velocity);
    three(f_.MASS_FRACTION, mass_fraction);
    three(f_.SCALARS, scalars);
    three(f_.cv_mom_hist, mom_hist);
    two(faces_.FACE_MFLUX, mass_flux);
    for (std::int64_t k = 1; k <= p_.cv_turbvisc.ubound(1); ++k) p_.cv_turbvisc(k) = value(turbvisc, k);
  }

  // Reads the groups of the control file text (a files group is added when
  // it has none) as the control-file driver does.
  void groups(const std::string& text) {
    const std::string files = text.find("&files") == std::string::npos ? " &files /\n" : "";
    control_file(files + text);
    int ierr = -1;
    module_io::inputdata(10, ierr);
    ASSERT_EQ(ierr, 0) << out();
    module_io::openfiles(ierr);
    module_output::inputdata(10, 6, 6, ierr);
    ASSERT_EQ(ierr, 0) << out();
    module_les::inputdata(10, 6, 6, module_dimension::NRANS, module_dimension::NCOMP, ierr);
    ASSERT_EQ(ierr, 0) << out();
  }

  int restart(int istep, bool last = false, double dt = 0.01) {
    int ierr = -1;
    solver::write_restart(istep, istep * dt, dt, last, f_, faces_, f2_, ierr);
    return ierr;
  }
  int result(int istep, bool last = false, double dt = 0.01) {
    int ierr = -1;
    solver::write_result(istep, istep * dt, dt, last, g_, f_, p_, faces_, f2_, w_, ierr);
    return ierr;
  }

  solver::Geometry g_;
  solver::Fields f_;
  solver::FaceFluxes faces_;
  solver::SecondPhase f2_;
  solver::Properties p_;
  solver::WorkArrays w_;
};

}  // namespace testing_files
