// A periodic channel between two log-law walls, driven by the delivered
// momentum source: at the steady state the walls carry the whole driving
// force, so the friction velocity of each wall face is sqrt(f h / rho),
// f the force per volume and h the half-height.
#include <cmath>

#include "control/module_model.hpp"
#include "control/module_usersub.hpp"
#include "flow_harness.hpp"
#include "src_main/transport/transport_stages.hpp"

namespace {

using kit::Side;
using testing_flow::FlowTest;

TEST_F(FlowTest, LogLawChannelCarriesTheDrivingForceAtItsWalls) {
  const double rho = 1.2, nu = 5.0e-5, h = 0.5;
  const double force = 2.6349100850563128e-05 * rho * 4 / 0.15;  // per volume, along z
  const double expected = std::sqrt(force * h / rho);
  kit::Options o;
  o.n = {1, 8, 2};
  o.sides = {Side::symmetric, Side::symmetric, Side::wall, Side::wall, Side::periodic, Side::periodic};
  kit::Case& c = flow(o, rho, rho * nu);
  module_usersub::usrsub_source_uvw = 1;
  module_model::turb_model = 0;
  std::vector<int> walls;
  for (const int side : {kit::y_lo, kit::y_hi}) {
    const int b = c.domain[0][static_cast<std::size_t>(side)];
    module_boundary::bc_kind_table(1, b) = 3;
    set_boundary_velocity(b, {0, 0, 0});
    for (const int j : c.positions(b)) walls.push_back(j);
  }
  const auto friction = [&](int) { solver::cal_tur_mu(c.g(), c.a.metrics, c.mat_cal, c.f, c.p, c.w); };
  friction(0);
  std::vector<double> last(walls.size(), 0.0);
  double drift = 0.0;
  for (int s = 0; s < 200; ++s) {
    ASSERT_TRUE(step(100.0, 2, friction));
    drift = 0.0;
    for (std::size_t q = 0; q < walls.size(); ++q) {
      const double us = c.p.bf_ustar(walls[q]);
      drift = std::max(drift, std::abs(us - last[q]));
      last[q] = us;
    }
  }
  // A steady state, in the log region (y+ above 11.63) of the wall law.
  EXPECT_LT(drift, 1e-6 * expected);
  for (std::size_t q = 0; q < walls.size(); ++q) {
    EXPECT_GT(last[q] * c.a.metrics.BC_DISTANCE(walls[q]) / nu, 11.63) << walls[q];
    EXPECT_NEAR(last[q] / expected, 1.0, 0.005) << walls[q] << " " << last[q] << " " << expected;
  }
}

}  // namespace
