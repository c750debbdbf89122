// The turbulence stages on the kit's boxes: the model, scalar-list and
// kemodel data set directly, boundary sides turned into log-law walls or
// given turbulence kinds, and fields set from functions of the position.
#pragma once

#include <array>
#include <cmath>
#include <functional>

#include "control/module_boundary.hpp"
#include "control/module_flags.hpp"
#include "control/module_model.hpp"
#include "control/module_rans.hpp"
#include "control/module_scalar.hpp"
#include "src_main/kit/kit_test.hpp"

namespace testing_turbulence {

using Vec = std::array<double, 3>;
using kit::Side;

class TurbulenceTest : public kit::KitTest {
 protected:
  // The case, with the boundary module ready for the rotation matrices
  // (every matrix the identity), nrans scalars and the model of the code.
  kit::Case& make(kit::Options o, int model, int nrans) {
    o.nrans = nrans;
    kit::Case& c = build(o);
    using namespace module_boundary;
    counter = 2;
    bc_value_now.allocate(runtime::bounds(0, 9), runtime::bounds(std::max(bc_count, 1)));
    for (int b = 1; b <= bc_count; ++b)
      for (int i = 0; i < 3; ++i) bc_value_now(1 + 4 * i, b) = 1.0;
    module_model::turb_model = model;
    module_scalar::nrans = nrans;
    module_scalar::scalar_on = nrans >= 1;
    if (model == 1) {
      module_scalar::ip_k = 1;
      module_scalar::ip_eps = 2;
      module_scalar::eps_on = true;
    }
    module_rans::rans_min.allocate(runtime::bounds(std::max(nrans, 1)));
    module_rans::rans_sgm.allocate(runtime::bounds(std::max(nrans, 1)));
    module_rans::rans_sgm.fill(1.0);
    if (model == 1) {
      module_rans::rans_min(1) = 1e-8;
      module_rans::rans_min(2) = 1e-9;
      module_rans::rans_sgm(1) = module_rans::SGMK;
      module_rans::rans_sgm(2) = module_rans::SGME;
    }
    c.f.DENSITY.fill(1.2);
    c.p.cv_lamvisc.fill(1.8e-5);
    for (int i = 1; i <= c.g().NALLCV; ++i) c.g().CVVOLM_OLD(i) = c.g().CVVOLM(i);
    return c;
  }
  // Row r (1 velocity kind, 4 turbulence kind) of the domain of side s.
  void set_kind(int side, int row, int code, int part = 0) {
    module_boundary::bc_kind_table(row, c_->domain[static_cast<std::size_t>(part)][static_cast<std::size_t>(side)]) =
        code;
  }
  // A log-law wall for velocity and turbulence.
  void log_law(int side) {
    set_kind(side, 1, 3);
    set_kind(side, 4, 3);
  }
  Vec centre(int i) const { return {c_->g().CVCENT(1, i), c_->g().CVCENT(2, i), c_->g().CVCENT(3, i)}; }
  // VELOCITY (level 1) of every control volume and dummy from u(x).
  void velocity(const std::function<Vec(const Vec&)>& u) {
    for (int i = 1; i <= c_->g().NALLCV; ++i) {
      const Vec v = u(centre(i));
      for (int k = 1; k <= 3; ++k) c_->f.VELOCITY(i, k, 1) = v[static_cast<std::size_t>(k - 1)];
    }
  }
  // Scalar is at both levels from phi(x).
  void scalar(int is, const std::function<double(const Vec&)>& phi) {
    for (int i = 1; i <= c_->g().NALLCV; ++i) c_->f.SCALARS(i, is, 1) = c_->f.SCALARS(i, is, 2) = phi(centre(i));
  }
  // A control volume none of whose faces is a boundary face.
  std::vector<bool> interior() const {
    const solver::Geometry& g = c_->g();
    std::vector<bool> in(static_cast<std::size_t>(g.NALLCV) + 1, false);
    for (int i = 1; i <= g.NCV; ++i) in[static_cast<std::size_t>(i)] = true;
    for (int f = 1; f <= g.NCVFAC; ++f)
      if (g.LVEDGE(2, f) > g.NCV) in[static_cast<std::size_t>(g.LVEDGE(1, f))] = false;
    return in;
  }
  static bool finite_all(std::span<const double> v) {
    for (const double x : v)
      if (!std::isfinite(x)) return false;
    return true;
  }
};

}  // namespace testing_turbulence
