// The enthalpy-species step on the kit's boxes: species of constant
// specific heat, a fluid (and a solid) of given conductivity at rest or
// in a given stream, temperature and concentration conditions on the
// sides, an interface between two boxes, and the inner iteration as the
// driver runs it (boundary values of the dummies, then hys_admin).
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "control/module_boundary.hpp"
#include "control/module_cgsolver.hpp"
#include "control/module_flags.hpp"
#include "control/module_material.hpp"
#include "control/module_model.hpp"
#include "control/module_species.hpp"
#include "src_main/boundary/boundary_stages.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/fields/solve_report.hpp"
#include "src_main/kit/kit_test.hpp"
#include "src_main/transport/hys_step.hpp"
#include "src_main/transport/thermo_state.hpp"
#include "src_main/transport/transport_stages.hpp"

namespace testing_hys {

using kit::Side;

// Codes of TEMP and CONC.
inline constexpr int dirichlet = 1, neumann = 2, transfer = 3;

class HysTest : public kit::KitTest {
 protected:
  // The case of the options with ncomp species of specific heat cp (five
  // coefficients, HO 0 at 298.15 K), every control volume at rest at
  // temperature T0 with species 1 alone, density rho, conductivity
  // lambda (a solid: lambda_solid, its CP cp_solid), rho D = diffus; the
  // implicit scheme with tight solver tolerances.
  kit::Case& heat_case(const kit::Options& o, double cp = 1.0) {
    kit::Case& c = build(o);
    module_boundary::counter = 1;  // the domains stand as the reader leaves them
    std::string text;
    for (int s = 1; s <= o.ncomp; ++s)
      text += " &species NAME='S" + std::to_string(s) + "', WEIGHT=0.03, FLAG_A7=0, CP=" + std::to_string(cp) +
              ", HO=0.0, TREF=298.15 /\n";
    if (o.ncomp > 0) {
      control_file(text);
      int ierr = -1;
      module_species::inputdata(control::ifli, 6, 6, o.ncomp, ierr);
      EXPECT_EQ(ierr, 0) << out();
      clear_output();
    }
    module_flags::integ_ty = 1;
    module_cgsolver::AEPSBCG = 1e-300;
    module_cgsolver::REPSBCG = 1e-14;
    module_cgsolver::ITERBCG = 2000;
    if (module_material::nsold >= 1) module_material::solid_mat(1).cp = cp_solid;
    c.b.tmpbnd.fill(T0);
    ty_ = {};
    solver::allocate(runtime::bounds(0, std::max(o.ncomp, 1)), ty_);
    solver::hys_arrays() = {};
    const solver::Geometry& g = c.g();
    for (int i = 1; i <= g.NALLCV; ++i) g_mutable().CVVOLM_OLD(i) = g.CVVOLM(i);
    for (int m = 1; m <= g.NMAT; ++m) {
      const bool solid = g.MAT_NO(m) < 0;
      each_cv(m, [&](int i) {
        c.p.cv_thermcond(i) = solid ? lambda_solid : lambda;
        for (int k = 1; k <= o.ncomp; ++k) c.p.cv_diffus(i, k) = diffus;
        for (int l = 1; l <= 2; ++l) {
          c.f.DENSITY(i, l) = rho;
          c.f.TEMPERATURE(i, l) = T0;
          for (int k = 1; k <= o.ncomp; ++k) c.f.MASS_FRACTION(i, k, l) = k == 1 ? 1.0 : 0.0;
        }
      });
    }
    enthalpy_from_temperature();
    return c;
  }

  solver::Geometry& g_mutable() { return c_->g(); }
  const solver::Geometry& g() const { return c_->g(); }

  // fn(i) for the control volumes and dummies of domain m.
  template <class Fn>
  void each_cv(int m, Fn fn) const {
    for (int i = g().MAT_CVIDX(m - 1) + 1; i <= g().MAT_CVIDX(m); ++i) fn(i);
    for (int i = g().MAT_DCIDX(m - 1) + 1; i <= g().MAT_DCIDX(m); ++i) fn(i);
  }

  // Both levels of ENTHALPY from TEMPERATURE and MASS_FRACTION.
  void enthalpy_from_temperature() {
    kit::Case& c = *c_;
    using solver::level;
    using solver::whole;
    for (int l = 1; l <= 2; ++l)
      solver::init_thermo_state(g(), c.mat_cal, level(c.f.TEMPERATURE, l), level(c.f.MASS_FRACTION, l),
                                whole(c.p.cv_spcenth), whole(c.p.cv_spccp), level(c.f.ENTHALPY, l), whole(c.p.cv_cp),
                                whole(c.p.cv_gasconst));
  }

  // TEMP (row 2) or CONC (row 3) of side s of box k, with its value at
  // every position (the temperature or heat flux; HTC for "transfer").
  void temp(int k, int s, int code, double value, double htc = 0.0) {
    const int b = c_->domain[static_cast<std::size_t>(k)][static_cast<std::size_t>(s)];
    module_boundary::bc_kind_table(2, b) = code;
    for (const int j : c_->positions(b)) {
      c_->b.tmpbnd(j) = value;
      c_->b.htcbnd(j) = htc;
    }
  }
  void conc(int k, int s, int code, const std::vector<double>& y, double mtc = 0.0) {
    const int b = c_->domain[static_cast<std::size_t>(k)][static_cast<std::size_t>(s)];
    module_boundary::bc_kind_table(3, b) = code;
    for (const int j : c_->positions(b)) {
      for (std::size_t n = 0; n < y.size(); ++n) c_->b.yysbnd(j, static_cast<std::int64_t>(n) + 1) = y[n];
      c_->b.mtcbnd(j) = mtc;
    }
  }

  // The two sides where the boxes of a split case meet become one
  // interface listed from both sides, each face paired with the face of
  // the other box at the same place, with TEMP `code`.
  void make_interface(int code) {
    using namespace module_boundary;
    const int b1 = c_->domain[0][kit::z_hi], b2 = c_->domain[1][kit::z_lo];
    solver::Geometry& gm = g_mutable();
    for (const auto& [b, o] : {std::pair{b1, b2}, std::pair{b2, b1}}) {
      bc_kind_table(0, b) = kind_interface;
      bc_kind_table(1, b) = kind_unset;
      bc_kind_table(2, b) = code;
      BC_MATIDX(b, 2) = BC_MATIDX(o, 1);
    }
    for (const int j : c_->positions(b1))
      for (const int i : c_->positions(b2)) {
        const int f = gm.LBC_SSF(j), h = gm.LBC_SSF(i);
        if (std::abs(gm.SFCENT(1, f) - gm.SFCENT(1, h)) + std::abs(gm.SFCENT(2, f) - gm.SFCENT(2, h)) > 1e-12)
          continue;
        gm.LCYCSF(j) = h;
        gm.LCYCSF(i) = f;
      }
  }

  // The positions of side s of box k.
  std::vector<int> side(int k, int s) const {
    return c_->positions(c_->domain[static_cast<std::size_t>(k)][static_cast<std::size_t>(s)]);
  }

  // A stream of speed u along +x through every face (level 1).
  void stream(double u) {
    for (int f = 1; f <= g().NCVFAC; ++f) c_->a.faces.FACE_MFLUX(f, 1) = rho * u * g().SFAREA(4, f) * g().SFAREA(1, f);
  }

  // One inner iteration: the dummies' values, then the step. Returns ierr.
  int iterate(double dt, int istep = 1) {
    kit::Case& c = *c_;
    solver::bc_tysbnd(g(), c.mat_cal, c.b, c.f, c.a.faces);
    int ierr = 0;
    solver::hys_admin(1, dt, istep, g(), c.a.metrics, c.mat_cal, c.f, c.a.faces, c.p, c.b, c.w, ty_, ierr);
    return ierr;
  }
  // A new time level: level 1 into level 2.
  void new_level() {
    kit::Case& c = *c_;
    for (int i = 1; i <= g().NALLCV; ++i) {
      c.f.TEMPERATURE(i, 2) = c.f.TEMPERATURE(i, 1);
      c.f.ENTHALPY(i, 2) = c.f.ENTHALPY(i, 1);
      for (int k = 1; k <= module_dimension::NCOMP; ++k) c.f.MASS_FRACTION(i, k, 2) = c.f.MASS_FRACTION(i, k, 1);
    }
  }
  // Time steps of dt until the enthalpy's change is below tol (at most n);
  // returns the steps taken.
  int march(double dt, double tol, int n) {
    for (int s = 1; s <= n; ++s) {
      new_level();
      EXPECT_EQ(iterate(dt, s), 0) << out();
      if (ty_.change(0) < tol) return s;
    }
    return n;
  }

  // Largest |T(i) - exact(z_i)| over the vertex control volumes, with the
  // coordinate `axis` (1..3) of their centres.
  template <class Exact>
  double temperature_error(int axis, Exact exact) const {
    double e = 0.0;
    for (int i = 1; i <= g().NCV; ++i)
      e = std::max(e, std::abs(c_->f.TEMPERATURE(i, 1) - exact(g().CVCENT(axis, i))));
    return e;
  }

  // hys_diff alone on the current fields, into arrays of its own.
  struct Diffusion {
    solver::rarr2 fq, rhs_h, rhs_y;  // face_qcond and face_qspc; the right-hand sides
    solver::ScalarDiffusion d;
  };
  Diffusion diffuse() {
    kit::Case& c = *c_;
    Diffusion r;
    const solver::FieldSizes s = solver::field_sizes();
    r.fq.allocate(s.MXCVFAC, 2);
    r.rhs_h.allocate(s.MXALLCV, 1);
    r.rhs_y.allocate(s.MXALLCV, s.MXCOMP);
    solver::allocate(s, r.d);
    solver::rarr1 qextra(s.MXSSFBC);
    const solver::DiffusionBoundary bf{c.b.tmpbnd, c.b.yysbnd, c.b.htcbnd, c.b.mtcbnd, qextra};
    const solver::cols fq = solver::whole(r.fq);
    solver::hys_diff(g(), c.a.metrics.FACE_WEIGHT, c.mat_cal, c.p, solver::level(c.f.TEMPERATURE),
                     solver::level(c.f.MASS_FRACTION), bf, c.w.cv_grad, fq.column(1), fq.column(2),
                     solver::whole(r.rhs_h), solver::whole(r.rhs_y), r.d);
    return r;
  }

  double T0 = 300.0;
  double rho = 1.0;
  double lambda = 1.0;
  double lambda_solid = 10.0;
  double cp_solid = 1.0;
  double diffus = 0.0;
  solver::SolveReport ty_;
};

}  // namespace testing_hys
