// The scalar transport of one SIMPLE iteration: k and epsilon pinned at
// log-law walls, user scalars diffused with zero sources and sigma 1, the
// boundary fluxes of "Dirichlet" and "Neumann" faces, the lower bounds, a
// failed solve, and a fluid beside a solid under "KE".
#include <cmath>

#include "control/module_cgsolver.hpp"
#include "src_main/transport/cal_ustar.hpp"
#include "src_main/transport/transport_stages.hpp"
#include "turbulence_harness.hpp"

namespace {

using namespace testing_turbulence;

// Each test builds a box with make_case, overrides boundary kinds, fields or solver limits on it,
// and then calls run, which performs one call of rans_admin on that case. The results are read
// back from the case's SCALARS and from report_.
class RansAdmin : public TurbulenceTest {
 protected:
  // A case must have been built first, since all arguments but the time step, the step number and
  // the report come from c_. The error code is returned rather than asserted, so that a test can
  // also expect a failure.
  int run(double dt, int istep = 1) {
    int ierr = 0;
    solver::rans_admin(dt, istep, c_->g(), c_->a.metrics, c_->mat_cal, c_->f, c_->a.faces, c_->p, c_->b, c_->w,
                       report_, ierr);
    return ierr;
  }
  // The report is sized after the scalar count is known, with at least one entry, just as make
  // sizes the bounds and sigmas.
  kit::Case& make_case(const kit::Options& o, int model, int nrans) {
    kit::Case& c = make(o, model, nrans);
    solver::allocate(runtime::bounds(std::max(nrans, 1)), report_);
    return c;
  }
  // The number of boundary faces of every control volume, and the side of the last.
  std::vector<int> boundary_faces() const {
    // One entry more than there are control volumes and dummies, because they are numbered from 1;
    // entry 0 stays unused.
    std::vector<int> n(static_cast<std::size_t>(c_->g().NALLCV) + 1, 0);
    for (int j = 1; j <= c_->g().NSSFBC; ++j) ++n[static_cast<std::size_t>(c_->g().LVEDGE(1, c_->g().LBC_SSF(j)))];
    return n;
  }
  solver::SolveReport report_;
};

TEST_F(RansAdmin, LogLawWallsPinKAndEpsilonAfterOneIteration) {
  for (const int integ : {0, 1}) {
    SCOPED_TRACE(integ);
    kit::Options o;
    o.n = {3, 4, 3};
    o.size = {1.0, 0.5, 1.0};
    o.sides = {Side::periodic, Side::periodic, Side::wall, Side::wall, Side::periodic, Side::periodic};
    kit::Case& c = make_case(o, 1, 2);
    module_flags::integ_ke = integ;
    log_law(kit::y_lo);
    log_law(kit::y_hi);
    // Points on the two walls get zero velocity, so the speed relative to the wall is the control
    // volume's own x velocity, which is what the check below hands to cal_ustar.
    velocity([](const Vec& x) { return x[1] > 0.0 && x[1] < 0.5 ? Vec{1.0 + x[1], 0.0, 0.0} : Vec{0.0, 0.0, 0.0}; });
    scalar(1, [](const Vec&) { return 0.01; });
    scalar(2, [](const Vec&) { return 0.001; });
    c.p.cv_turbvisc.fill(1e-3);
    ASSERT_EQ(run(1e-3), 0);
    const solver::Geometry& g = c.g();
    const double nu = 1.8e-5 / 1.2;
    int pinned = 0;
    for (const int side : {kit::y_lo, kit::y_hi})
      for (const int j : c.positions(c.domain[0][static_cast<std::size_t>(side)])) {
        const int f = g.LBC_SSF(j), A = g.LVEDGE(1, f);
        const double dy = std::abs(g.SFCENT(2, f) - g.CVCENT(2, A));
        double ustar = 0.0;
        solver::cal_ustar(dy, nu, 0.42, 5.5, c.f.VELOCITY(A, 1, 1), ustar, 1);
        // k = u*^2 / sqrt(0.09) = u*^2 / 0.3 and eps = u*^3 / (0.42 dy). They are compared as
        // ratios, which makes the tolerance relative whatever their size.
        const double k = ustar * ustar / std::sqrt(0.09), eps = ustar * ustar * ustar / (0.42 * dy);
        EXPECT_NEAR(c.f.SCALARS(A, 1, 1) / k, 1.0, 1e-10) << A;
        EXPECT_NEAR(c.f.SCALARS(A, 2, 1) / eps, 1.0, 1e-10) << A;
        ++pinned;
      }
    // Three cells along x and along z give 4 x 4 vertices on each wall, one pinned control volume
    // per vertex, hence 32. The count also keeps the loop from passing without having checked
    // anything.
    EXPECT_EQ(pinned, 2 * 4 * 4);
  }
}

TEST_F(RansAdmin, UserScalarsDiffuseWithZeroSourcesAndSigmaOne) {
  // phi = x^2 at rest, D = mu + mu_t: each control volume whose neighbours
  // along x are vertex-centred too gains 2 D dt / rho in either branch; a
  // uniform scalar is left as it is.
  for (const int integ : {0, 1}) {
    SCOPED_TRACE(integ);
    kit::Options o;
    o.n = {6, 3, 3};
    kit::Case& c = make_case(o, 0, 2);
    module_flags::integ_ke = integ;
    const double mu = 1e-3, mut = 0.02, dt = 0.01, rho = 1.2;
    c.p.cv_lamvisc.fill(mu);
    // D = 0.001 + 0.02 = 0.021, so with the second derivative 2 of x^2 the expected gain is 2 *
    // 0.021 * 0.01 / 1.2 = 3.5e-4.
    c.p.cv_turbvisc.fill(mut);
    scalar(1, [](const Vec& x) { return x[0] * x[0]; });
    scalar(2, [](const Vec&) { return 4.0; });
    ASSERT_EQ(run(dt), 0);
    const std::vector<bool> in = interior();
    for (int i = 1; i <= c.g().NCV; ++i) {
      const double x = c.g().CVCENT(1, i);
      // interior() alone is not enough: a control volume one layer in from an x side has no
      // boundary face, but its outer neighbour's centre is shifted off the even spacing. The range
      // of x drops those as well.
      if (in[static_cast<std::size_t>(i)] && x > 0.3 && x < 0.7) {
        EXPECT_NEAR(c.f.SCALARS(i, 1, 1), x * x + 2.0 * (mu + mut) * dt / rho, 1e-14) << i;
      }
      EXPECT_EQ(c.f.SCALARS(i, 2, 1), 4.0);
    }
    EXPECT_GT(report_.change(1), 0.0);
    EXPECT_EQ(report_.change(2), 0.0);
  }
}

TEST_F(RansAdmin, DirichletAndNeumannFacesCarryTheirDiffusiveFluxes) {
  // From a zero field: a "Dirichlet" face of value 1 lets D (1 - 0) / dn in,
  // a "Neumann" face its given flux, one with flux 0 nothing.
  kit::Options o;
  o.n = {4, 3, 3};
  kit::Case& c = make_case(o, 0, 1);
  // Code 1 in row 4 is "Dirichlet" and code 2 "Neumann". aksbnd holds the face value for the first
  // and the flux for the second; y_hi is given no flux, so it covers the zero case.
  set_kind(kit::x_lo, 4, 1);
  set_kind(kit::x_hi, 4, 2);
  set_kind(kit::y_hi, 4, 2);
  const double D = 0.05, dt = 0.01, rho = 1.2, q = 0.3;
  c.p.cv_lamvisc.fill(D);
  const solver::Geometry& g = c.g();
  for (const int j : c.positions(c.domain[0][kit::x_lo])) c.b.aksbnd(j, 1) = 1.0;
  for (const int j : c.positions(c.domain[0][kit::x_hi])) c.b.aksbnd(j, 1) = q;
  ASSERT_EQ(run(dt), 0);
  const std::vector<int> nb = boundary_faces();
  int seen[3] = {0, 0, 0};
  for (int j = 1; j <= g.NSSFBC; ++j) {
    const int f = g.LBC_SSF(j), A = g.LVEDGE(1, f);
    // Control volumes at edges and corners collect fluxes from several boundary faces. Keeping
    // those with exactly one leaves a single flux term in the expected value.
    if (nb[static_cast<std::size_t>(A)] != 1) continue;
    const double scale = g.SFAREA(4, f) * dt / (rho * g.CVVOLM(A));
    const double phi = c.f.SCALARS(A, 1, 1);
    // The branches rely on the boundary faces being listed domain by domain, x_lo first and x_hi
    // next; the last branch takes the faces of all remaining sides.
    if (j <= c.positions(c.domain[0][kit::x_lo]).back()) {
      const double dn = std::abs(g.SFCENT(1, f) - g.CVCENT(1, A));
      EXPECT_NEAR(phi, D / dn * scale, 1e-14) << A;
      ++seen[0];
    } else if (j <= c.positions(c.domain[0][kit::x_hi]).back()) {
      EXPECT_NEAR(phi, q * scale, 1e-14) << A;
      ++seen[1];
    } else {
      EXPECT_EQ(phi, 0.0) << A;
      ++seen[2];
    }
  }
  for (const int s : seen) EXPECT_GT(s, 0);
}

TEST_F(RansAdmin, KAndEpsilonNeverFallBelowTheirBounds) {
  kit::Options o;
  o.n = {3, 3, 3};
  kit::Case& c = make_case(o, 1, 2);
  for (int i = 1; i <= c.g().NALLCV; ++i)
    for (int is = 1; is <= 2; ++is) {
      c.f.SCALARS(i, is, 1) = 1.0;
      c.f.SCALARS(i, is, 2) = -1.0;  // the time term pulls both far below zero
    }
  // The second call starts from scalars that already sit on their bounds. The comparison is exact
  // because the result must be the bound itself, as make stored it in rans_min.
  for (int call = 1; call <= 2; ++call) {
    ASSERT_EQ(run(1e-6), 0);
    for (int i = 1; i <= c.g().NCV; ++i) {
      ASSERT_EQ(c.f.SCALARS(i, 1, 1), 1e-8) << i;
      ASSERT_EQ(c.f.SCALARS(i, 2, 1), 1e-9) << i;
    }
  }
}

TEST_F(RansAdmin, FailedSolveIsReportedAndKeepsTheScalars) {
  kit::Options o;
  o.n = {3, 3, 3};
  kit::Case& c = make_case(o, 0, 1);
  module_flags::integ_ke = 1;
  // One iteration is too few for this system: the uneven face fluxes make it unsymmetric, and the
  // small density with a time step of 1 leaves only a weak time term on the diagonal.
  module_cgsolver::ITERBCG = 1;
  const solver::Geometry& g = c.g();
  for (int f = 1; f <= g.NCVFAC; ++f) c.a.faces.FACE_MFLUX(f, 1) = 0.3 * std::sin(1.0 + f);
  scalar(1, [](const Vec& x) { return std::cos(3.0 * x[0]) + x[1]; });
  c.f.DENSITY.fill(0.001);
  std::vector<double> before(static_cast<std::size_t>(g.NCV));
  for (int i = 1; i <= g.NCV; ++i) before[static_cast<std::size_t>(i - 1)] = c.f.SCALARS(i, 1, 1);
  control::err_unit = 0;
  EXPECT_EQ(run(1.0), 1);
  // The records run from the inside out, the solver's own message first and then each caller that
  // passes the error on.
  EXPECT_EQ(err(), testing_control::rec("### error : bicgstab not converged") + testing_control::rec("(solve_cnvdif)") +
                       testing_control::rec("(rans_admin)"));
  // Exact equality, since a failed solve must not write even a partly converged result back.
  for (int i = 1; i <= g.NCV; ++i) EXPECT_EQ(c.f.SCALARS(i, 1, 1), before[static_cast<std::size_t>(i - 1)]);
}

TEST_F(RansAdmin, KeBesideASolidStaysFiniteForTenIterations) {
  kit::Options o;
  o.n = {3, 4, 4};
  o.split = 2;
  // The negative number marks the solid, which takes the upper half in z; the velocity below is
  // therefore a shear in the lower half and zero above.
  o.numbers = {1, -1};
  kit::Case& c = make_case(o, 1, 2);
  module_flags::integ_ke = 1;
  const solver::Geometry& g = c.g();
  velocity([&](const Vec& x) { return x[2] < 0.5 ? Vec{3.0 * x[2], 0.0, 0.0} : Vec{0.0, 0.0, 0.0}; });
  scalar(1, [](const Vec&) { return 0.01; });
  scalar(2, [](const Vec&) { return 0.002; });
  for (int it = 1; it <= 10; ++it) {
    // cal_tur_mu gets k and epsilon through the work arrays, so they are refreshed from SCALARS
    // before each call. Without this the viscosity would not follow the scalars that the previous
    // iteration produced.
    for (int i = 1; i <= g.NALLCV; ++i) {
      c.w.cv_k(i) = c.f.SCALARS(i, 1, 1);
      c.w.cv_eps(i) = c.f.SCALARS(i, 2, 1);
    }
    solver::cal_tur_mu(g, c.a.metrics, c.mat_cal, c.f, c.p, c.w);
    ASSERT_EQ(run(1e-2, it), 0);
  }
  // The spans cover the dummies and the solid too, so a division by zero k or epsilon there would
  // show up as well.
  EXPECT_TRUE(finite_all(c.f.SCALARS.span()));
  EXPECT_TRUE(finite_all(c.p.cv_turbvisc.span()));
  EXPECT_TRUE(finite_all(report_.change.span()));
}

}  // namespace
