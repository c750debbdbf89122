// solve_cnvdif on the kit's boxes: its arguments with the callers' usual
// values, and the assembled rows as they stand after a call.
#pragma once

#include <utility>
#include <vector>

#include "control/module_cgsolver.hpp"
#include "src_main/kit/kit_test.hpp"
#include "src_main/linear/linear_solvers.hpp"
#include "src_main/linear/linear_system.hpp"

namespace testing_linear {

struct CnvdifArgs {
  solver::iarr1 mask;   // 0 inner faces, 1 boundary faces
  solver::rarr2 mflux;  // 0
  solver::rarr2 coef2;  // 0
  solver::rarr2 diff;   // 1
  solver::rarr1 diag;   // the volume
  solver::rarr1 weight; // 1
  solver::rarr1 floor;  // 0
  solver::rarr2 rhs;    // 0
  std::vector<std::int32_t> iter;
  std::vector<double> reps, aeps;
};

class CnvdifTest : public kit::KitTest {
 protected:
  CnvdifArgs& prepare(const kit::Options& o, int ncomp, int nvar) {
    kit::Case& c = build(o);
    const solver::Geometry& g = c.g();
    const std::int64_t nf = c.a.faces.FACE_MFLUX.extent(1), nc = c.f.PRESSURE.extent(1);
    CnvdifArgs& a = a_;
    a.mask.allocate(nf);
    for (int f = 1; f <= g.NCVFAC; ++f) a.mask(f) = g.LVEDGE(2, f) > g.NCV ? 1 : 0;
    a.mflux.allocate(nf, 2);
    a.coef2.allocate(nf, 2);
    a.diff.allocate(nc, std::max(ncomp, 1));
    a.diff.fill(1.0);
    a.diag.allocate(nc);
    for (int i = 1; i <= g.NALLCV; ++i) a.diag(i) = g.CVVOLM(i);
    a.weight.allocate(nc);
    a.weight.fill(1.0);
    a.floor.allocate(nc);
    a.rhs.allocate(nc, std::max(nvar, 1));
    a.iter.assign(static_cast<std::size_t>(nvar), -1);
    a.reps.assign(static_cast<std::size_t>(nvar), -1.0);
    a.aeps.assign(static_cast<std::size_t>(nvar), -1.0);
    return a;
  }
  // Every face of boundary domain b gets mask m.
  void mask_domain(int b, int m) {
    for (const int j : c_->positions(b)) a_.mask(c_->g().LBC_SSF(j)) = m;
  }
  int run(bool solid, int ncomp, int nvar, char code, int step = 1) {
    int ierr = -1;
    solver::solve_cnvdif(solid, ncomp, nvar, code, c_->g(), c_->mat_cal, a_.mask, a_.mflux, a_.coef2, a_.diff, a_.diag,
                         a_.weight, a_.floor, a_.rhs, a_.iter, a_.reps, a_.aeps, step, ierr);
    return ierr;
  }
  // The off-diagonal entries of row i (neighbour, coefficient), in order.
  static std::vector<std::pair<int, double>> entries(int i) {
    const solver::LinearSystem& s = solver::linear_system;
    std::vector<std::pair<int, double>> e;
    for (int k = 1; k <= s.lin_count(2, i); ++k) e.emplace_back(s.lin_neib(k, i), s.lin_coef(k, i));
    return e;
  }
  static double diagonal(int i) { return solver::linear_system.lin_coef(0, i); }
  // The coefficient of row i for column j (0 when there is none).
  static double at(int i, int j) {
    double v = 0.0;
    for (const auto& [n, c] : entries(i))
      if (n == j) v += c;
    return v;
  }

  CnvdifArgs a_;
};

}  // namespace testing_linear
