// Runs the boundary stages on small hand-made grids: the boundary groups
// read by the real reader from a control file, and a geometry of boundary
// sub-faces only, each with its inner control volume, its dummy and its
// normal, listed domain by domain (face k is position k), followed by the
// sub-faces no domain lists (the far sides of pairs) and by inner faces.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "control/boundary/boundary_fixture.hpp"
#include "control/module_boundary.hpp"
#include "control/module_dimnsn.hpp"
#include "control/module_material.hpp"
#include "control/module_model.hpp"
#include "control/module_scalar.hpp"
#include "control/module_species.hpp"
#include "control/module_usersub.hpp"
#include "src_main/boundary/boundary_pairs.hpp"
#include "src_main/boundary/boundary_stages.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/driver/utl_random.hpp"
#include "src_main/fields/field_sizes.hpp"

namespace testing_boundary {

using testing_control::bnd;
using testing_control::rec;
using Vec = std::array<double, 3>;

// One boundary sub-face: its inner control volume, unit normal, area,
// centre and partner face (0 for none).
struct SubFace {
  int inner = 1;
  Vec n{0, 0, 1};
  double area = 1.0;
  Vec centre{0, 0, 0};
  int partner = 0;
};

struct Layout {
  int ncv = 1;                               // vertex control volumes
  std::vector<std::vector<SubFace>> domains;  // the positions of each boundary domain
  std::vector<SubFace> unlisted;              // sub-faces of no domain
  int inner_faces = 0;                        // faces between control volumes 1 and 2
};

class BoundaryStages : public testing_control::BoundaryTest {
 protected:
  void SetUp() override {
    BoundaryTest::SetUp();
    reset_modules();
  }
  void TearDown() override {
    reset_modules();
    BoundaryTest::TearDown();
  }
  static void reset_modules() {
    module_boundary::reset();
    module_dimnsn::reset();
    module_material::reset();
    module_model::reset();
    module_scalar::reset();
    module_species::reset();
    module_usersub::reset();
    module_dimension::reset();
    solver::reset_utl_random();
  }

  // Reads the boundary groups (every domain of one material, computed),
  // then lays out the grid. ncomp species, no scalars unless `a` says.
  void build(const std::string& groups, const Layout& l, const testing_control::BoundaryArgs& a = {}) {
    ASSERT_EQ(read(groups, a), 0) << out();
    module_dimension::NCOMP = a.ncomp;
    module_dimension::NRANS = a.nrans;
    module_scalar::scalar_on = a.scalar;
    lay_out(l, a);
  }

  // Position j's face and its control volumes.
  int face(int j) const { return g_.LBC_SSF(j); }
  int inner(int j) const { return g_.LVEDGE(1, face(j)); }
  int dummy(int j) const { return g_.LVEDGE(2, face(j)); }
  // The dummy of face k (any sub-face, listed or not).
  int dummy_of_face(int k) const { return g_.LVEDGE(2, k); }

  Vec velocity(int cv) const { return {f_.VELOCITY(cv, 1, 1), f_.VELOCITY(cv, 2, 1), f_.VELOCITY(cv, 3, 1)}; }
  void set_velocity(int cv, const Vec& u) {
    for (int c = 1; c <= 3; ++c) f_.VELOCITY(cv, c, 1) = u[static_cast<std::size_t>(c - 1)];
  }
  Vec velbnd(int j) const { return {b_.velbnd(j, 1), b_.velbnd(j, 2), b_.velbnd(j, 3)}; }
  std::span<double> velocity_level1() { return f_.VELOCITY.span().first(f_.VELOCITY.span().size() / 2); }

  bool pairs() { return solver::list_bcpair(g_, pairs_); }
  void setbnd() { solver::bc_setbnd(g_, m_, pairs_, mat_cal_, b_); }

  solver::Geometry g_;
  solver::Metrics m_;
  solver::BoundaryPairs pairs_;
  solver::Fields f_;
  solver::FaceFluxes faces_;
  solver::BoundaryValues b_;
  solver::larr1 mat_cal_;

 private:
  void lay_out(const Layout& l, const testing_control::BoundaryArgs& a) {
    std::vector<SubFace> sub;
    std::vector<int> idx{0};
    for (const auto& d : l.domains) {
      sub.insert(sub.end(), d.begin(), d.end());
      idx.push_back(static_cast<int>(sub.size()));
    }
    const int listed = static_cast<int>(sub.size());
    sub.insert(sub.end(), l.unlisted.begin(), l.unlisted.end());
    const int nsub = static_cast<int>(sub.size());
    const int nfac = nsub + l.inner_faces;
    const int nall = l.ncv + nsub;
    const solver::GeometrySizes gs{l.ncv, nall, nfac, nsub, 1, l.ncv, nall, nfac, std::max(nsub, 1), 1};
    solver::allocate_geometry(gs, g_);
    solver::allocate_metrics(gs, m_);
    g_.MAT_NO(1) = 1;
    g_.MAT_CVIDX(1) = g_.MAT_NCVIDX(1) = l.ncv;
    g_.MAT_DCIDX(0) = l.ncv;
    g_.MAT_DCIDX(1) = nall;
    g_.MAT_CFIDX(1) = nfac;
    for (int k = 1; k <= nsub; ++k) {
      const SubFace& s = sub[static_cast<std::size_t>(k - 1)];
      g_.LVEDGE(1, k) = s.inner;
      g_.LVEDGE(2, k) = l.ncv + k;
      for (int c = 1; c <= 3; ++c) {
        g_.SFAREA(c, k) = s.n[static_cast<std::size_t>(c - 1)];
        g_.SFCENT(c, k) = s.centre[static_cast<std::size_t>(c - 1)];
      }
      g_.SFAREA(4, k) = s.area;
      if (k <= listed) {
        g_.LBC_SSF(k) = k;
        g_.LCYCSF(k) = s.partner;
      }
    }
    for (int k = nsub + 1; k <= nfac; ++k) {
      g_.LVEDGE(1, k) = 1;
      g_.LVEDGE(2, k) = 2;
      g_.SFAREA(3, k) = g_.SFAREA(4, k) = 1.0;
    }
    using namespace module_boundary;
    for (int b = 1; b <= NBCDOM; ++b) {
      BC_SSFIDX(b) = idx[static_cast<std::size_t>(b)];
      BC_MATIDX(b, 1) = BC_MATIDX(b, 2) = 1;
    }
    const solver::FieldSizes fs{l.ncv, nall, nfac, std::max(nsub, 1), std::max(a.ncomp, 1), std::max(a.nrans, 1), 1};
    solver::allocate(fs, f_);
    solver::allocate(fs, faces_);
    solver::allocate(fs, b_);
    mat_cal_.allocate(runtime::bounds(0, 1));
    mat_cal_(1) = true;
  }
};

}  // namespace testing_boundary
