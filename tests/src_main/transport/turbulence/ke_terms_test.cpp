// k-epsilon production and sources against closed forms: a uniform shear,
// a compression and an expansion without turbulent viscosity (the face
// viscosity of two zeros, the cut of a negative production), buoyancy of
// stable and unstable stratification.
#include <cmath>

#include "control/module_gravity.hpp"
#include "src_main/transport/ke_terms.hpp"
#include "turbulence_harness.hpp"

namespace {

using namespace testing_turbulence;
using solver::ccols;
using solver::cols;
using solver::whole;

class KeTerms : public TurbulenceTest {
 protected:
  kit::Case& box(double jitter = 0.0) {
    kit::Options o;
    o.n = {4, 5, 3};
    o.size = {1.0, 0.8, 0.6};
    o.jitter = jitter;
    kit::Case& c = make(o, 1, 2);
    P_.allocate(c.g().NALLCV);
    rhok_.allocate(c.g().NALLCV);
    return c;
  }
  void production() {
    solver::ke_production(c_->g(), c_->mat_cal, c_->a.metrics.FACE_WEIGHT, solver::level(c_->f.VELOCITY),
                          whole(c_->p.cv_turbvisc), whole(rhok_), c_->w.cv_grad, whole(c_->w.cv_work3), whole(P_));
  }
  solver::rarr1 P_, rhok_;
};

TEST_F(KeTerms, UniformShearProducesMuTGammaSquared) {
  for (const double jitter : {0.0, 0.4}) {
    SCOPED_TRACE(jitter);
    kit::Case& c = box(jitter);
    const double gamma = 3.0, mut = 0.02;
    velocity([&](const Vec& x) { return Vec{gamma * x[1], 0.0, 0.0}; });
    c.p.cv_turbvisc.fill(mut);
    rhok_.fill(0.7);
    production();
    const std::vector<bool> in = interior();
    int n = 0;
    for (int i = 1; i <= c.g().NCV; ++i)
      if (in[static_cast<std::size_t>(i)]) {
        EXPECT_NEAR(P_(i), mut * gamma * gamma, 1e-10) << i;
        ++n;
      }
    EXPECT_GT(n, 0);
  }
}

TEST_F(KeTerms, WithoutTurbulentViscosityOnlyTheNormalStressWorksAndANegativeProductionIsCut) {
  // mu_t = 0 on both sides of every face: tau = -2/3 rho k I and
  // P = -2/3 rho k div u, which an expansion makes negative.
  for (const double alpha : {-2.0, 2.0}) {
    SCOPED_TRACE(alpha);
    kit::Case& c = box();
    velocity([&](const Vec& x) { return Vec{alpha * x[0], 0.0, 0.0}; });
    rhok_.fill(0.6);
    production();
    const std::vector<bool> in = interior();
    ASSERT_TRUE(finite_all(P_.span()));
    for (int i = 1; i <= c.g().NCV; ++i)
      if (in[static_cast<std::size_t>(i)]) {
        EXPECT_NEAR(P_(i), std::max(-2.0 / 3.0 * 0.6 * alpha, 0.0), 1e-12) << i;
      }
  }
}

TEST_F(KeTerms, BuoyancyOfAStratificationEntersEpsilonOnlyWhenPositive) {
  struct Case {
    const char* name;
    double gz;
  };
  // T = 300 + 50 z under gravity down (stable: Gb < 0) and up (unstable).
  for (const Case& s : {Case{"stable", -9.81}, Case{"unstable", 9.81}}) {
    SCOPED_TRACE(s.name);
    kit::Case& c = box();
    module_gravity::G = {0.0, 0.0, s.gz};
    module_gravity::gravity_on = 1;
    const double mut = 0.01, k = 0.2, eps = 0.05;
    c.p.cv_turbvisc.fill(mut);
    for (int i = 1; i <= c.g().NALLCV; ++i) c.f.TEMPERATURE(i, 1) = 300.0 + 50.0 * c.g().CVCENT(3, i);
    solver::rarr1 K(c.g().NALLCV), E(c.g().NALLCV), Sk(c.g().NALLCV), Se(c.g().NALLCV), Ai(c.g().NALLCV);
    K.fill(k);
    E.fill(eps);
    solver::ke_source(c.g(), c.mat_cal, c.a.metrics.FACE_WEIGHT, c.f, c.p, whole(K), whole(E), c.w.cv_grad,
                      whole(c.w.cv_work3), whole(Sk), whole(Se), whole(Ai));
    const std::vector<bool> in = interior();
    const double rho = 1.2, r = eps / (k + 1e-10);
    for (int i = 1; i <= c.g().NCV; ++i) {
      if (!in[static_cast<std::size_t>(i)]) continue;
      const double gb = mut * s.gz * 50.0 / (0.9 * c.f.TEMPERATURE(i, 1));
      EXPECT_EQ(gb < 0.0, s.gz < 0.0);
      EXPECT_NEAR(Sk(i), gb - rho * eps, 1e-12) << i;
      EXPECT_NEAR(Se(i), r * (1.45 * std::max(gb, 0.0) - 1.9 * rho * eps), 1e-12) << i;
      EXPECT_DOUBLE_EQ(Ai(i), 2.0 * 1.9 * r);
    }
  }
}

}  // namespace
