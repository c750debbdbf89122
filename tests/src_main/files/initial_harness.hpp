// Runs read_initial on small grids of the files tests: one domain over all
// control volumes, or two fluid domains of two control volumes and one
// dummy each with one boundary face each; the materials, the boundary
// domains and the control file set as the readers leave them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "control/module_boundary.hpp"
#include "control/module_material.hpp"
#include "control/module_time.hpp"
#include "files_harness.hpp"
#include "runtime/records.hpp"
#include "src_main/files/file_stages.hpp"
#include "src_main/geometry/metrics.hpp"
#include "src_main/user/user_hooks.hpp"

namespace testing_files {

// An initial group of material imat with the values a fluid needs.
inline std::string initial_group(int imat, const std::string& more = "") {
  return " &initial IMAT_U=" + std::to_string(imat) + ", T=300., P=1.0e5, U=1., V=2., W=3., YS=1.0, 1.0, DENS=1.2" +
         (more.empty() ? "" : ", " + more) + " /\n";
}

class InitialTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    solver::reset_usr_initial();
  }
  void TearDown() override {
    solver::reset_usr_initial();
    FilesTest::TearDown();
  }

  // Fluid groups of the materials, in order; solids likewise (RHO 7800).
  static void materials(const std::vector<int>& fluids, const std::vector<int>& solids = {}) {
    module_material::nflud = static_cast<int>(fluids.size());
    module_material::fluid_mat.allocate(module_material::nflud);
    for (int i = 1; i <= module_material::nflud; ++i) module_material::fluid_mat(i).imat_u = fluids[i - 1];
    module_material::nsold = static_cast<int>(solids.size());
    module_material::solid_mat.allocate(module_material::nsold);
    for (int i = 1; i <= module_material::nsold; ++i) {
      module_material::solid_mat(i).imat_u = solids[i - 1];
      module_material::solid_mat(i).rho = 7800.0;
    }
  }
  // One domain of property index mat_no (the first fluid or solid group)
  // over the control volumes of the counts.
  void one_domain(const Counts& c, int mat_no = 1) {
    sizes(c);
    g_.NMAT = 1;
    g_.MAT_NO(1) = mat_no;
    g_.MAT_NCVIDX(1) = g_.MAT_CVIDX(1) = c.NCV;
    g_.MAT_DCIDX(0) = c.NCV;
    g_.MAT_DCIDX(1) = c.NALLCV;
    metrics();
  }
  // Two fluid domains: control volumes 1, 2 and dummy 5 (face 2 from
  // control volume 1), and 3, 4 and dummy 6 (face 4 from control volume
  // 4); boundary domain b holds the face of domain b, both of `kind`, each
  // the other's partner.
  void two_domains(int ncomp = 1, int nrans = 0, int kind = module_boundary::kind_unset) {
    Counts c{4, 6, 4, ncomp, nrans};
    c.spare = 0;
    sizes(c);
    solver::allocate_geometry({4, 6, 4, 2, 2, 4, 6, 4, 2, 2}, g_);
    g_.MAT_NO(1) = 1;
    g_.MAT_NO(2) = 2;
    for (solver::iarr1* a : {&g_.MAT_NCVIDX, &g_.MAT_CVIDX}) {
      (*a)(1) = 2;
      (*a)(2) = 4;
    }
    g_.MAT_DCIDX(0) = 4;
    g_.MAT_DCIDX(1) = 5;
    g_.MAT_DCIDX(2) = 6;
    const std::array<std::array<int, 2>, 4> faces{{{1, 2}, {1, 5}, {3, 4}, {4, 6}}};
    for (int f = 1; f <= 4; ++f)
      for (int k = 1; k <= 2; ++k) g_.LVEDGE(k, f) = faces[f - 1][k - 1];
    g_.LBC_SSF(1) = 2;
    g_.LBC_SSF(2) = 4;
    g_.LCYCSF(1) = 4;
    g_.LCYCSF(2) = 2;
    for (int i = 1; i <= 6; ++i) {
      g_.MAT_CV(i) = 10 + i;
      g_.CVVOLM(i) = 0.5 * i;
      for (int k = 1; k <= 3; ++k) g_.CVCENT(k, i) = i + 0.1 * k;
    }
    using namespace module_boundary;
    bc_count = 2;
    BC_SSFIDX.allocate(runtime::bounds(0, 2));
    BC_MATIDX.allocate(runtime::bounds(0, 2), 2);
    bc_kind_table.allocate(runtime::bounds(0, 4), 2);
    bc_kind_table.fill(kind_unset);
    for (int b = 1; b <= 2; ++b) {
      BC_SSFIDX(b) = b;
      BC_MATIDX(b, 1) = b;
      bc_kind_table(0, b) = kind;
    }
    metrics();
  }
  void metrics() {
    const std::int64_t n = f_.PRESSURE.extent(1);
    solver::allocate_metrics({g_.NCV, g_.NALLCV, g_.NCVFAC, 1, g_.NMAT, 1, static_cast<std::int32_t>(n), 1, 1,
                              std::max(g_.NMAT, 1)},
                             m_);
    for (int i = 1; i <= g_.NALLCV; ++i) m_.DISALL(i) = 0.01 * i;
    mat_cal_.allocate(runtime::bounds(0, std::max(g_.NMAT, 1)));
    for (int d = 1; d <= g_.NMAT; ++d) mat_cal_(d) = true;
  }
  // Every field of level 1 (and the history at both levels) set to v.
  void clear(double v) {
    for (solver::rarr2* a : {&f_.PRESSURE, &f_.STATE_PRESSURE, &f_.DENSITY, &f_.TEMPERATURE, &f_.ENTHALPY,
                             &faces_.FACE_MFLUX, &f2_.TEMPERATURE2, &f2_.DENSITY2, &f2_.FACE_MFLUX2})
      a->fill(v);
    for (solver::rarr3* a : {&f_.VELOCITY, &f_.MASS_FRACTION, &f_.SCALARS, &f_.cv_mom_hist, &f2_.VELOCITY2,
                             &f2_.MASS_FRACTION2, &f2_.cv_mom_hist2})
      a->fill(v);
  }
  // read_initial with START `start`; returns ierr.
  int initial(int& start, double& time) {
    int ierr = -1;
    solver::read_initial(start, time, g_, m_, mat_cal_, f_, faces_, f2_, ierr);
    return ierr;
  }
  int initial(int start) {
    double time = -1.0;
    return initial(start, time);
  }

  solver::Metrics m_;
  solver::larr1 mat_cal_;
};

// An initial file of the given header (NALLCV, NCV, NCOMP, scalars,
// NCVFAC), step and two-phase flag, its field records of those counts
// holding `v`; `records` cuts it after that many records.
inline void initial_file(const std::string& name, std::array<int, 5> head, int step, int flag, double v = 0.5,
                         int records = 99) {
  runtime::RecordWriter w;
  ASSERT_EQ(w.open(name), 0);
  std::vector<runtime::RecordBuilder> rs(2);
  for (int k : head) rs[0] << static_cast<std::int32_t>(k);
  rs[1] << static_cast<std::int32_t>(step) << static_cast<std::int32_t>(flag) << 0.125;
  const auto values = [&](std::int64_t n) {
    runtime::RecordBuilder b;
    for (std::int64_t i = 0; i < n; ++i) b << v;
    rs.push_back(b);
  };
  const auto [nallcv, ncv, ncomp, nrans, ncvfac] = head;
  for (int k = 0; k < 3; ++k) values(nallcv);
  values(std::int64_t{nallcv} * ncomp);
  values(3 * std::int64_t{nallcv});
  if (nrans > 0) values(std::int64_t{nallcv} * nrans);
  if (ncvfac > 0) values(ncvfac);
  values(6 * std::int64_t{ncv});
  for (int k = 0; k < static_cast<int>(rs.size()) && k < records; ++k) ASSERT_EQ(w.write(rs[k]), 0);
  ASSERT_EQ(w.close(), 0);
}

}  // namespace testing_files
