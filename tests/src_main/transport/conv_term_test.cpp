// Explicit convection terms on rows of cubes with a uniform flow along x:
// the schemes against exact face values, the limiter formulas by their
// codes, the domains left alone, a step advected one explicit step, and the
// velocity form with its two-phase weight.
#include "src_main/transport/conv_term.hpp"

#include <algorithm>
#include <functional>

#include "transport_harness.hpp"

namespace {

using namespace testing_transport;
using solver::ConvFamily;
using solver::whole;

class ConvTerm : public TransportTest {
 protected:
  void setup(const std::vector<line_grid::Row>& rows, double h = 1.0) {
    grid(rows, 1, h);
    face_value_.allocate(g().NCVFAC, 2);
    grad_.allocate(g().NALLCV, 3, 3);
    mflux_.allocate(g().NCVFAC);
    phi_.allocate(g().NALLCV);
    rhs_.allocate(g().NALLCV);
  }
  // The fluid's CNV_TY, LIMITR_TY and BLDFCT (and the same for velocity).
  void scheme(int cnv, int limiter, double b = 0.8) {
    module_material::FluidRow row = fluid(1);
    row.cnv_ty = row.cnv_vv = cnv;
    row.limitr_ty = row.limitr_vv = limiter;
    row.bldfct = b;
    set_materials({row}, {solid(-1)});
  }
  // Mass flux m along +x through every end and inner face, none through the sides.
  void flow(double m) {
    for (int f = 1; f <= g().NCVFAC; ++f) mflux_(f) = m * g().SFAREA(1, f);
  }
  // phi = F(x) at every control volume and dummy.
  void field(const std::function<double(double)>& F) {
    for (int i = 1; i <= g().NALLCV; ++i) phi_(i) = F(g().CVCENT(1, i));
  }
  void run(int kind = solver::conv_species) {
    solver::conv_term_given_grad(ConvFamily::TY, g(), lg_.mat_cal, lg_.FACE_WEIGHT, face_value_, grad_, whole(mflux_),
                                 whole(phi_), whole(rhs_), kind);
  }
  // Every dummy takes the value of its inner control volume.
  void dummies_as_inner() {
    for (int f = 1; f <= g().NCVFAC; ++f)
      if (g().LVEDGE(2, f) > g().NCV) phi_(g().LVEDGE(2, f)) = phi_(g().LVEDGE(1, f));
  }
  std::vector<double> rhs_values() const { return {rhs_.span().begin(), rhs_.span().end()}; }

  solver::rarr2 face_value_;
  solver::rarr3 grad_;
  solver::rarr1 mflux_, phi_, rhs_;
};

TEST_F(ConvTerm, SchemesOnUniformQuadraticAndLinearFields) {
  enum class Expect { unchanged, first_order, linear_exact };
  struct Case {
    const char* name;
    int cnv, limiter;
    double b;
    int kind;
    Expect expect;
  };
  const Case cases[] = {
      {"1st, uniform field", 1, 2, 0.8, 2, Expect::unchanged},
      {"c2d with b = 0", 3, 2, 0.0, 2, Expect::first_order},
      {"c2d for the enthalpy", 3, 2, 0.8, 1, Expect::first_order},
      {"2nd unlimited ('no')", 2, 0, 0.8, 2, Expect::linear_exact},
      {"3rd unlimited ('no')", 4, 0, 0.8, 2, Expect::linear_exact},
  };
  // phi = 2 + 3x, m = 2, h = 1: every control volume gets -m 3 h. ("3rd"
  // reaches only half way to a boundary face, whose dummy sits on the face:
  // exact at the inner faces and the control volumes between them.)
  const auto linear = [](double x) { return 2.0 + 3.0 * x; };
  const auto quadratic = [](double x) { return 0.1 + x * x; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setup({{1, 6, true}});
    flow(2.0);
    const auto start_rhs = [&] {
      for (int i = 1; i <= g().NALLCV; ++i) rhs_(i) = 1.25 * i;
    };
    start_rhs();
    switch (c.expect) {
      case Expect::unchanged: {
        phi_.fill(0.3);
        const std::vector<double> before = rhs_values();
        scheme(c.cnv, c.limiter, c.b);
        run(c.kind);
        EXPECT_EQ(rhs_values(), before);
        break;
      }
      case Expect::first_order: {
        field(quadratic);
        scheme(1, 2);
        run(c.kind);
        const std::vector<double> first = rhs_values();
        start_rhs();
        scheme(c.cnv, c.limiter, c.b);
        run(c.kind);
        EXPECT_EQ(rhs_values(), first);
        break;
      }
      case Expect::linear_exact: {
        field(linear);
        for (int i = 1; i <= g().NCV; ++i) grad_(i, 1, 1) = 3.0;
        scheme(c.cnv, c.limiter, c.b);
        run(c.kind);
        const bool ends = c.cnv == 2;
        for (int f = 1; f <= (ends ? g().NCVFAC : g().NCV - 1); ++f) {
          const double exact = linear(g().SFCENT(1, f));
          EXPECT_NEAR(face_value_(f, 1), exact, 1e-12) << "face " << f;
          EXPECT_NEAR(face_value_(f, 2), exact, 1e-12) << "face " << f;
        }
        for (int i = ends ? 1 : 2; i <= (ends ? g().NCV : g().NCV - 1); ++i)
          EXPECT_NEAR(rhs_(i), 1.25 * i - 6.0, 1e-12) << "cv " << i;
        break;
      }
    }
    for (int i = g().NCV + 1; i <= g().NALLCV; ++i) EXPECT_EQ(rhs_(i), 1.25 * i) << "dummy " << i;
  }
}

TEST_F(ConvTerm, EachLimiterCodeItsFormula) {
  // phi = 0, 1, 1.5 at x = 0.5, 1.5, 2.5, slope 1 at the middle control
  // volume only. Its first face (d = -0.5) has the room 1 below, its second
  // (d = 0.5) the room 0.5 above, its side face (met last) d = 0, which
  // leaves it alone. K = 0.3, V = 1:
  //   code 1: min(1, (0.25 + 0.5 + 0.027) / (0.25 + 0.5 + 0.25 + 0.027))
  //   code 2: min((1 + 0.0003) / (0.0003 + 0.25 + 1), 1)
  struct Case {
    const char* word;
    int code;
    double psi;
  };
  const Case cases[] = {{"no", 0, 1.0}, {"Venkatak", 1, 0.777 / 1.027}, {"slope", 2, 1.0003 / 1.2503}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    setup({{1, 3, true}});
    flow(1.0);
    const double phi[] = {0.0, 1.0, 1.5};
    for (int i = 1; i <= 3; ++i) phi_(i) = phi[i - 1];
    dummies_as_inner();
    grad_(2, 1, 1) = 1.0;
    scheme(2, c.code);
    run();
    EXPECT_NEAR(face_value_(1, 2), 1.0 - 0.5 * c.psi, 1e-15);
    EXPECT_NEAR(face_value_(2, 1), 1.0 + 0.5 * c.psi, 1e-15);
  }
}

TEST_F(ConvTerm, SolidAndDomainsNotComputedUntouched) {
  setup({{1, 3}, {-1, 3}, {1, 3}});
  lg_.mat_cal(3) = false;
  scheme(2, 2);
  flow(1.0);
  field([](double x) { return x * x; });
  for (int i = 1; i <= g().NALLCV; ++i) grad_(i, 1, 1) = 1.0;
  rhs_.fill(5.0);
  face_value_.fill(9.0);
  run();
  EXPECT_NE(rhs_(1), 5.0);
  for (int r = 2; r <= 3; ++r) {
    for (const int i : cvs(r)) EXPECT_EQ(rhs_(i), 5.0) << i;
    for (int f = g().MAT_CFIDX(r - 1) + 1; f <= g().MAT_CFIDX(r); ++f) {
      EXPECT_EQ(face_value_(f, 1), 9.0) << f;
      EXPECT_EQ(face_value_(f, 2), 9.0) << f;
    }
  }
}

// A step of 1 to 0 along a row of 40 cubes with side faces, one explicit
// step at Courant number 0.5 with "2nd": no new extremum beyond 1e-3 of the
// step. The side faces, met after a control volume's own x faces, have d =
// 0 exactly; if they reset the limiter, the control volume at the top of
// the step overshoots by 0.125.
TEST_F(ConvTerm, LimitedStepGetsNoNewExtremum) {
  for (const int code : {1, 2}) {
    SCOPED_TRACE(code);
    const double h = 0.1;
    setup({{1, 40, true}}, h);
    scheme(2, code);
    flow(h * h);
    field([](double x) { return x < 2.0 ? 1.0 : 0.0; });
    // Green-Gauss along x, face values by the face weight.
    for (int f = 1; f <= g().NCVFAC; ++f) {
      const int a = g().LVEDGE(1, f);
      const int b = g().LVEDGE(2, f);
      const double w = lg_.FACE_WEIGHT(f);
      const double s = (w * phi_(a) + (1 - w) * phi_(b)) * g().SFAREA(4, f) * g().SFAREA(1, f);
      grad_(a, 1, 1) += s / g().CVVOLM(a);
      if (b <= g().NCV) grad_(b, 1, 1) -= s / g().CVVOLM(b);
    }
    rhs_.fill(0.0);
    run();
    const double dt = 0.5 * h;
    double lo = 1.0, hi = 0.0;
    int moved = 0;
    for (int i = 1; i <= g().NCV; ++i) {
      const double v = phi_(i) + dt * rhs_(i) / g().CVVOLM(i);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      if (v > 0.01 && v < 0.99) ++moved;
    }
    EXPECT_GE(lo, -1e-3);
    EXPECT_LE(hi, 1.0 + 1e-3);
    EXPECT_GE(moved, 1);
  }
}

class ConvTermVel : public ConvTerm {};

TEST_F(ConvTermVel, ComponentsOneByOneWithTheTwoPhaseWeight) {
  for (const int two_phase : {0, 1}) {
    SCOPED_TRACE(two_phase);
    setup({{1, 5, true}});
    scheme(3, 2, 0.6);
    flow(1.5);
    module_Euler2ph::EULER2PH = two_phase;
    solver::rarr2 vel(g().NALLCV, 3), rhs(g().NALLCV, 3);
    solver::rarr1 weight(g().NALLCV);
    for (int i = 1; i <= g().NALLCV; ++i) {
      const double x = g().CVCENT(1, i);
      vel(i, 1) = x * x;
      vel(i, 2) = 1.0 - x;
      vel(i, 3) = 0.3 * x * x * x;
      weight(i) = 0.5 + 0.1 * i;
    }
    const solver::rarr2 vel_in = vel;
    solver::conv_term_vel(g(), lg_.mat_cal, lg_.FACE_WEIGHT, face_value_, grad_, whole(mflux_), whole(vel),
                          whole(rhs), whole(weight));
    EXPECT_EQ(std::vector<double>(vel.span().begin(), vel.span().end()),
              std::vector<double>(vel_in.span().begin(), vel_in.span().end()));
    // Each component as a blended scalar (kind 2), weighted in a two-phase run.
    for (int c = 1; c <= 3; ++c) {
      for (int i = 1; i <= g().NALLCV; ++i) phi_(i) = vel(i, c) * (two_phase ? weight(i) : 1.0);
      rhs_.fill(0.0);
      run(solver::conv_species);
      for (int i = 1; i <= g().NALLCV; ++i) EXPECT_EQ(rhs(i, c), rhs_(i)) << c << " " << i;
    }
  }
}

}  // namespace
