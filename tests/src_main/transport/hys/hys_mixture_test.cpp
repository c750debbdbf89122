// Species through the enthalpy-species step: advection and diffusion of
// two species in a stream, the zero net diffusive mass flux of every face,
// the user and reaction sources, the clip and renormalisation of the
// update, the explicit scheme and its pressure work, a run without the temperature equation, and
// the boundary masks of the implicit solves.
#include <cmath>
#include <limits>

#include "control/module_usersub.hpp"
#include "hys_harness.hpp"
#include "src_main/transport/bc_kind_tys.hpp"

namespace {

using namespace testing_hys;

// A stream along a line of control volumes, species 1 entering where
// species 2 fills the line, each of its own diffusivity.
kit::Options stream_line(int ncomp) {
  kit::Options o;
  o.n = {20, 1, 1};
  o.size = {1.0, 0.1, 0.1};
  o.ncomp = ncomp;
  o.sides = {Side::inlet, Side::outlet, Side::symmetric, Side::symmetric, Side::symmetric, Side::symmetric};
  return o;
}

class HysSpecies : public HysTest {
 protected:
  void stream_case(int ncomp) {
    heat_case(stream_line(ncomp));
    for (int i = 1; i <= g().NALLCV; ++i)
      for (int l = 1; l <= 2; ++l)
        for (int k = 1; k <= ncomp; ++k) c_->f.MASS_FRACTION(i, k, l) = k == ncomp ? 1.0 : 0.0;
    for (int i = 1; i <= g().NALLCV; ++i)
      for (int k = 1; k <= ncomp; ++k) c_->p.cv_diffus(i, k) = 0.01 * k;
    std::vector<double> inflow(static_cast<std::size_t>(ncomp), 0.0);
    inflow[0] = 1.0;
    conc(0, kit::x_lo, module_boundary::kind_unset, inflow);
    stream(1.0);
  }
  // A fluid cell under a solid one, an interface of TEMP `code` between.
  void two_box_interface(int code) {
    kit::Options o;
    o.n = {1, 1, 2};
    o.split = 1;
    heat_case(o);
    make_interface(code);
  }
};

// With two species the fractions of every control volume add up to 1 and
// stay >= 0 in every step, and the diffusive fluxes of every face add up
// to zero; one species alone stays 1 with no diffusive flux at all.
TEST_F(HysSpecies, FractionsAddUpAndFluxesCancel) {
  for (const int ncomp : {2, 1}) {
    SCOPED_TRACE(ncomp);
    stream_case(ncomp);
    double entered = 0.0;
    for (int s = 1; s <= 30; ++s) {
      new_level();
      ASSERT_EQ(iterate(0.02, s), 0) << out();
      for (int i = 1; i <= g().NCV; ++i) {
        double sum = 0.0;
        for (int k = 1; k <= ncomp; ++k) {
          EXPECT_GE(c_->f.MASS_FRACTION(i, k, 1), 0.0);
          sum += c_->f.MASS_FRACTION(i, k, 1);
        }
        ASSERT_NEAR(sum, 1.0, 1e-14) << i;
      }
    }
    for (int i = 1; i <= g().NCV; ++i) entered = std::max(entered, c_->f.MASS_FRACTION(i, 1, 1));
    const Diffusion d = diffuse();
    for (int f = 1; f <= g().NCVFAC; ++f) {
      double sum = 0.0, big = 0.0;
      for (int k = 1; k <= ncomp; ++k) {
        sum += d.d.face_yflux(f, k);
        big = std::max(big, std::abs(d.d.face_yflux(f, k)));
      }
      EXPECT_LE(std::abs(sum), 1e-15 + 1e-14 * big) << f;
      if (ncomp == 1) {
        EXPECT_EQ(d.d.face_yflux(f, 1), 0.0);
      }
    }
    if (ncomp == 2) {
      EXPECT_GT(entered, 0.5);  // species 1 has come in
    } else {
      EXPECT_EQ(entered, 1.0);
    }
  }
}

// Three species whose first two fluxes are equal and opposite: the lowest
// index takes the sum of all three off its flux, the others keep theirs.
TEST_F(HysSpecies, TieOfTheLargestFluxGoesToTheLowestIndex) {
  kit::Options o;
  o.n = {4, 1, 1};
  o.ncomp = 3;
  o.sides = {Side::wall, Side::wall, Side::symmetric, Side::symmetric, Side::symmetric, Side::symmetric};
  diffus = 0.5;
  heat_case(o);
  for (int i = 1; i <= g().NALLCV; ++i) {
    const double x = g().CVCENT(1, i);
    c_->f.MASS_FRACTION(i, 1, 1) = 0.1 * x;
    c_->f.MASS_FRACTION(i, 2, 1) = -0.1 * x;
    c_->f.MASS_FRACTION(i, 3, 1) = 0.02 * x;
  }
  const Diffusion d = diffuse();
  int seen = 0;
  for (int f = 1; f <= g().NCVFAC; ++f) {
    if (g().LVEDGE(2, f) > g().NCV || g().SFAREA(1, f) != 1.0) continue;
    ++seen;
    EXPECT_NEAR(d.d.face_yflux(f, 1), 0.04, 1e-12);
    EXPECT_NEAR(d.d.face_yflux(f, 2), -0.05, 1e-12);
    EXPECT_NEAR(d.d.face_yflux(f, 3), 0.01, 1e-12);
  }
  EXPECT_GT(seen, 0);
}

// The user's mass source and sink and the reaction sources, on two control
// volumes at 300 K with Y = (0.4, 0.6) at both levels (no time term).
TEST_F(HysSpecies, UserAndReactionSources) {
  struct Case {
    const char* what;
    double m;           // the user's mass source (0: none)
    double q1, q2;      // reaction sources of the two species
    double y1_old;      // previous fraction of species 1
    bool seven;         // seven-coefficient species (reaction heat taken)
  };
  const Case cases[] = {
      {"user sink", -2.0, 0.0, 0.0, 0.4, false},
      {"user source", 3.0, 0.0, 0.0, 0.4, false},
      {"consuming reaction", 0.0, -0.8, 0.8, 0.4, false},
      {"consuming what is not there", 0.0, -0.8, 0.8, 0.0, false},
      {"reaction heat, seven coefficients", 0.0, -0.8, 0.8, 0.4, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    kit::Options o;
    o.n = {1, 1, 1};
    o.ncomp = 2;
    rho = 2.0;
    heat_case(o);
    solver::HysArrays a;
    solver::allocate(solver::field_sizes(), a);
    module_usersub::usrsub_source_r = k.m != 0.0 ? 1 : 0;
    module_usersub::usrsub_source_t = 1;
    module_species::nasa7 = k.seven;
    module_species::spec_ho.allocate(2);
    module_species::spec_ho(1) = 1000.0;
    module_species::spec_ho(2) = 3000.0;
    for (int i = 1; i <= g().NCV; ++i) {
      for (int l = 1; l <= 2; ++l) {
        c_->f.MASS_FRACTION(i, 1, l) = l == 2 ? k.y1_old : 0.4;
        c_->f.MASS_FRACTION(i, 2, l) = 0.6;
      }
      c_->p.cv_spcsrc(i, 1) = k.q1;
      c_->p.cv_spcsrc(i, 2) = k.q2;
    }
    solver::HysHooks hooks;
    hooks.source = [&](double, int, int, int, int, int, double, double, double, double, double, double,
                       std::span<const double>, double, double& m, double&, double&, double&, double& Tb,
                       std::span<double> yb) {
      m = k.m;
      if (m > 0.0) {
        Tb = 500.0;
        yb[0] = 2.0;
        yb[1] = 6.0;
      }
    };
    // The heat hook leaves T and q as they come: nothing changes.
    hooks.heat = [](double, int, int, int, int, int, double, double, double, double, std::span<const double>,
                    double&, double&) {};
    const double dt = 0.5;
    solver::hys_sources(1, dt, 1, g(), c_->mat_cal, c_->f, c_->p, hooks, a);

    for (int i = 1; i <= g().NCV; ++i) {
      const double V = g().CVVOLM(i), At = rho * V / dt;
      const auto h = [](double T, double y1, double y2) { return (T - 298.15) * (y1 + y2); };  // cp 1
      double y1 = 0.4 * k.m, y2 = 0.6 * k.m, hm = k.m * h(300.0, 0.4, 0.6), diag = 0.0;
      if (k.m > 0.0) {
        y1 = 0.25 * k.m;
        y2 = 0.75 * k.m;
        hm = k.m * h(500.0, 0.25, 0.75);
      }
      if (k.m < 0.0) diag = -k.m;
      const double r = std::min(0.0, k.q1 / std::max(k.y1_old, 1e-20));
      const double y1_time = At * (k.y1_old - 0.4);
      EXPECT_NEAR(a.rhs_y(i, 1), (y1 + k.q1) * V + y1_time, 1e-12 * (1.0 + std::abs(y1_time)));
      EXPECT_NEAR(a.rhs_y(i, 2), (y2 + k.q2) * V, 1e-12);
      EXPECT_NEAR(a.cv_diag_y(i), At + V * (diag - r), 1e-12 * std::abs(At + V * (diag - r)));
      EXPECT_NEAR(a.cv_diag_h(i), diag * V + At, 1e-12);
      const double heat = k.seven ? -(1000.0 * k.q1 + 3000.0 * k.q2) : 0.0;
      EXPECT_NEAR(a.rhs_h(i, 1), (hm + heat) * V, 1e-9);
    }
  }
}

// The update: a fraction driven below 0 clips to 0 (a NaN too) before the
// renormalisation; a control volume whose clipped fractions add up to 0
// keeps its fractions; the enthalpy takes UNRELAX_T times its increment.
TEST_F(HysSpecies, UpdateClipsRenormalisesAndRelaxes) {
  struct Row {
    double y1, y2, dy1, dy2, e1, e2;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Row rows[] = {
      {0.5, 0.5, -0.7, 0.1, 0.0, 1.0},  {0.5, 0.5, 0.1, 0.3, 3.0 / 7, 4.0 / 7},   {0.3, 0.7, -0.5, -0.9, 0.3, 0.7},
      {0.3, 0.7, nan, 0.1, 0.0, 1.0},   {0.2, 0.8, 0.0, 0.0, 0.2, 0.8},   {0.2, 0.8, -0.2, -0.8, 0.2, 0.8},
      {1.0, 0.0, 0.0, 0.5, 2.0 / 3, 1.0 / 3}, {0.6, 0.4, -0.1, 0.1, 0.5, 0.5},
  };
  kit::Options o;
  o.n = {1, 1, 1};
  o.ncomp = 2;
  heat_case(o);
  ASSERT_EQ(g().NCV, 8);
  module_material::mat_all(1).relax_t = 0.5;
  solver::HysArrays a;
  solver::allocate(solver::field_sizes(), a);
  for (int i = 1; i <= 8; ++i) {
    const Row& r = rows[i - 1];
    c_->f.MASS_FRACTION(i, 1, 1) = r.y1;
    c_->f.MASS_FRACTION(i, 2, 1) = r.y2;
    a.rhs_y(i, 1) = r.dy1;
    a.rhs_y(i, 2) = r.dy2;
    c_->f.ENTHALPY(i, 1) = 10.0;
    a.rhs_h(i, 1) = 4.0;
  }
  solver::hys_update(g(), c_->mat_cal, a, c_->f, ty_);
  for (int i = 1; i <= 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(c_->f.MASS_FRACTION(i, 1, 1), rows[i - 1].e1, 1e-15);
    EXPECT_NEAR(c_->f.MASS_FRACTION(i, 2, 1), rows[i - 1].e2, 1e-15);
    EXPECT_EQ(c_->f.ENTHALPY(i, 1), 12.0);
  }
  EXPECT_NEAR(ty_.change(0), std::sqrt(8 * 16.0) / (1e-8 + std::sqrt(8 * 144.0)), 1e-14);
  EXPECT_TRUE(std::isnan(ty_.change(1)));  // a NaN increment is never converged
}

// The explicit scheme takes right-hand side over diagonal: on the profile
// T = 300 + 100 x^2 (cp 1) every control volume of a uniform line whose
// neighbours are whole ones gains 2 lambda 100 dt / rho in one iteration,
// and nothing is solved.
TEST_F(HysSpecies, ExplicitIncrementIsRightHandSideOverDiagonal) {
  kit::Options o;
  o.n = {6, 1, 1};
  o.sides = {Side::wall, Side::wall, Side::symmetric, Side::symmetric, Side::symmetric, Side::symmetric};
  heat_case(o);
  module_flags::integ_ty = 0;
  temp(0, kit::x_lo, dirichlet, 300.0);
  temp(0, kit::x_hi, dirichlet, 400.0);
  for (int i = 1; i <= g().NCV; ++i)
    for (int l = 1; l <= 2; ++l) c_->f.TEMPERATURE(i, l) = 300.0 + 100.0 * std::pow(g().CVCENT(1, i), 2);
  enthalpy_from_temperature();
  std::vector<double> before(c_->f.TEMPERATURE.span().begin(), c_->f.TEMPERATURE.span().begin() + g().NCV);
  const double dt = 1e-3;
  ASSERT_EQ(iterate(dt), 0);
  int inner = 0;
  for (int i = 1; i <= g().NCV; ++i) {
    const double x = g().CVCENT(1, i);
    if (x < 0.25 || x > 0.75) continue;
    ++inner;
    EXPECT_NEAR(c_->f.TEMPERATURE(i, 1) - before[static_cast<std::size_t>(i - 1)], 200.0 * lambda * dt / rho, 1e-9);
  }
  EXPECT_EQ(inner, 12);
  EXPECT_EQ(ty_.iter(0), 0);
  EXPECT_EQ(ty_.iter(1), 0);
}

// Pressure work in the explicit scheme on a uniform state: zero-Mach flow
// heats by the rise of the background pressure, compressible flow by the
// rise of the pressure and u.grad p, incompressible flow not at all.
TEST_F(HysSpecies, PressureWorkByFlowType) {
  struct Case {
    int flow;
    double expected;  // dh rho at the inner control volumes
  };
  const double dt = 0.01;
  const Case cases[] = {{0, 0.0}, {1, 10.0}, {2, 5.0 + 100.0 * dt}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.flow);
    kit::Options o;
    o.n = {4, 1, 1};
    o.sides = {Side::wall, Side::wall, Side::symmetric, Side::symmetric, Side::symmetric, Side::symmetric};
    rho = 2.0;
    heat_case(o);
    module_flags::integ_ty = 0;
    module_model::flow_type = k.flow;
    for (int i = 1; i <= g().NALLCV; ++i) {
      c_->f.STATE_PRESSURE(i, 1) = 1010.0;
      c_->f.STATE_PRESSURE(i, 2) = 1000.0;
      c_->f.PRESSURE(i, 1) = 100.0 * g().CVCENT(1, i) + 5.0;
      c_->f.PRESSURE(i, 2) = 100.0 * g().CVCENT(1, i);
      c_->f.VELOCITY(i, 1, 1) = 1.0;
    }
    const std::vector<double> h(c_->f.ENTHALPY.span().begin(), c_->f.ENTHALPY.span().begin() + g().NCV);
    ASSERT_EQ(iterate(dt), 0);
    for (int i = 1; i <= g().NCV; ++i) {
      const double x = g().CVCENT(1, i);
      if (x < 0.3 || x > 0.7) continue;
      EXPECT_NEAR((c_->f.ENTHALPY(i, 1) - h[static_cast<std::size_t>(i - 1)]) * rho, k.expected, 1e-9) << i;
    }
  }
}

// Without the temperature equation (CAL_T 0) the species move while the
// enthalpy and the temperature stay as they started, so a continued run
// finds the same temperature in the enthalpy it reads back.
TEST_F(HysSpecies, WithoutTheTemperatureEquationEnthalpyAndTemperatureStay) {
  stream_case(2);
  module_model::cal_t = 0;
  for (int i = 1; i <= g().NCV; ++i) c_->f.TEMPERATURE(i, 1) = c_->f.TEMPERATURE(i, 2) = 300.0 + i;
  enthalpy_from_temperature();
  const std::vector<double> T(c_->f.TEMPERATURE.span().begin(), c_->f.TEMPERATURE.span().begin() + g().NCV);
  const std::vector<double> h(c_->f.ENTHALPY.span().begin(), c_->f.ENTHALPY.span().begin() + g().NCV);
  for (int s = 1; s <= 10; ++s) {
    new_level();
    ASSERT_EQ(iterate(0.02, s), 0) << out();
    EXPECT_EQ(ty_.change(0), 0.0);
  }
  double moved = 0.0;
  for (int i = 1; i <= g().NCV; ++i) {
    EXPECT_EQ(c_->f.TEMPERATURE(i, 1), T[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(c_->f.ENTHALPY(i, 1), h[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(c_->p.cv_cp(i), 0.0);
    moved = std::max(moved, c_->f.MASS_FRACTION(i, 1, 1));
  }
  EXPECT_GT(moved, 0.1);
  solver::cal_h2t(g().NCV, g(), c_->mat_cal, solver::level(c_->f.ENTHALPY), solver::level(c_->f.MASS_FRACTION),
                  solver::level(c_->f.TEMPERATURE));
  for (int i = 1; i <= g().NCV; ++i) EXPECT_NEAR(c_->f.TEMPERATURE(i, 1), T[static_cast<std::size_t>(i - 1)], 1e-9);
}

// The masks by kind: "Neumann" 2, "Dirichlet", "transfer" and an unset
// kind 1, symmetric 2 for both, periodic 999 at the partner face, an
// interface's partner faces as its own faces, inner faces 0.
TEST_F(HysSpecies, BoundaryMasksByKind) {
  kit::Options o;
  o.n = {2, 2, 2};
  o.split = 1;
  o.sides = {Side::symmetric, Side::wall, Side::periodic, Side::periodic, Side::wall, Side::wall};
  heat_case(o);
  for (int k = 0; k < 2; ++k) {
    temp(k, kit::x_hi, transfer, 300.0, 1.0);
    conc(k, kit::x_hi, neumann, {0.0});
  }
  temp(0, kit::z_lo, neumann, 0.0);
  conc(0, kit::z_lo, dirichlet, {1.0});
  temp(1, kit::z_hi, dirichlet, 300.0);
  make_interface(neumann);
  solver::iarr1 mh(g().NCVFAC), my(g().NCVFAC);
  solver::bc_kind_tys(g(), c_->mat_cal, mh, my);

  struct Expect {
    int k, s, h, y;
  };
  const Expect e[] = {{0, kit::x_lo, 2, 2}, {1, kit::x_lo, 2, 2}, {0, kit::x_hi, 1, 2}, {1, kit::x_hi, 1, 2},
                      {0, kit::z_lo, 2, 1}, {1, kit::z_hi, 1, 1}, {0, kit::z_hi, 2, 1}, {1, kit::z_lo, 2, 1}};
  for (const Expect& x : e)
    for (const int j : side(x.k, x.s)) {
      SCOPED_TRACE(testing::Message() << x.k << " " << x.s << " " << j);
      EXPECT_EQ(mh(g().LBC_SSF(j)), x.h);
      EXPECT_EQ(my(g().LBC_SSF(j)), x.y);
    }
  for (const int k : {0, 1})
    for (const int s : {kit::y_lo, kit::y_hi})
      for (const int j : side(k, s)) {
        EXPECT_EQ(mh(g().LBC_SSF(j)), 999);
        EXPECT_EQ(my(g().LBC_SSF(j)), 999);
      }
  for (int f = 1; f <= g().NCVFAC; ++f)
    if (g().LVEDGE(2, f) <= g().NCV) {
      EXPECT_EQ(mh(f) + my(f), 0) << f;
    }
}

// An interface whose temperature kind is neither "Neumann" nor "transfer"
// is a program error.
TEST_F(HysSpecies, InterfaceWithDirichletTemperatureStops) {
  two_box_interface(dirichlet);
  EXPECT_EQ(stop_status([&] { diffuse(); }), 15);
  EXPECT_EQ(out(), " ### program error -1- (bc_intrfc)\n STOP Subroutine name: bc_intrfc\n");
}

// An interface face whose dummy sits on its control volume's centre (a
// zero distance) gives a finite flux, not a NaN: the divisions by |d|^2
// and by the half-cell coefficients are guarded.
TEST_F(HysSpecies, InterfaceOfZeroDistanceKeepsAFiniteFlux) {
  two_box_interface(neumann);
  const int j = side(0, kit::z_hi).front();
  const int u = g().LBC_SSF(j);
  for (int k = 1; k <= 3; ++k) g_mutable().CVCENT(k, g().LVEDGE(2, u)) = g().CVCENT(k, g().LVEDGE(1, u));
  const Diffusion d = diffuse();
  EXPECT_EQ(d.fq(u, 1), 0.0);
  EXPECT_EQ(d.fq(g().LCYCSF(j), 1), 0.0);
}

}  // namespace
