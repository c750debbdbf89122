// The stages of one SIMPLE iteration on the kit's boxes, marched the way
// main01 marches them: each step copies the time levels, then every inner
// iteration runs bc_kind_vel, vel_admin, cal_facevel and prs_admin, gives
// the dummies their boundary values (walls and inlets the velocities a test
// sets, the rest completed by bc_rotvec) and the boundary faces their mass
// fluxes (bc_mfxbnd). The boundary module's rotations are the identity; of
// a periodic axis only the lower side is a boundary domain, its upper side
// being reached as the partner, as the preprocessor lists a periodic pair.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <vector>

#include "control/module_boundary.hpp"
#include "control/module_flags.hpp"
#include "control/module_time.hpp"
#include "src_main/boundary/boundary_stages.hpp"
#include "src_main/boundary/boundary_walk.hpp"
#include "src_main/fields/solve_report.hpp"
#include "src_main/kit/kit_test.hpp"
#include "src_main/transport/transport_stages.hpp"

namespace testing_flow {

using solver::vec3;

class FlowTest : public kit::KitTest {
 protected:
  // Builds the case: density rho, viscosity mu everywhere, fluid at rest,
  // pressure 0, momentum scheme `scheme` (integ_vv), a fresh start.
  kit::Case& flow(const kit::Options& o, double rho = 1.0, double mu = 1.0, int scheme = 1) {
    kit::Case& c = build(o);
    using namespace module_boundary;
    counter = 1;
    const int nd = bc_count;
    bc_value_now.allocate(runtime::bounds(0, 9), runtime::bounds(nd));
    for (int b = 1; b <= nd; ++b)
      for (int i = 0; i < 3; ++i) bc_value_now(1 + 4 * i, b) = 1.0;
    bc_open_air.allocate(runtime::bounds(nd));
    for (int a = 0; a < 3; ++a)
      if (o.sides[static_cast<std::size_t>(2 * a)] == kit::Side::periodic)
        BC_MATIDX(c.domain[0][static_cast<std::size_t>(2 * a + 1)], 1) = 0;
    module_flags::integ_vv = scheme;
    module_time::START = -1;
    c.f.DENSITY.fill(rho);
    c.p.cv_lamvisc.fill(mu);
    c.p.cv_sound2.fill(1.0);
    c.p.bf_ustar.fill(1.0);
    c.f.TEMPERATURE.fill(300.0);
    c.f.MASS_FRACTION.fill(1.0);
    solver::allocate(runtime::bounds(1, 3), vel_);
    solver::allocate(runtime::bounds(1, 1), prs_);
    istep_ = -1;
    return c;
  }
  // The velocity of the dummies of boundary domain b (its walls' or
  // inlet's), applied after every inner iteration and before the first.
  void set_boundary_velocity(int b, const vec3& u) {
    wall_velocity_[b] = u;
    boundary_values();
  }
  // One time step of `iter` inner iterations; after each, `each(it)`.
  // False when a stage failed.
  bool step(double dt, int iter = 1, const std::function<void(int)>& each = {}) {
    kit::Case& c = *c_;
    ++istep_;
    c.g().CVVOLM_OLD = c.g().CVVOLM;
    for (solver::rarr2* a : {&c.f.DENSITY, &c.f.PRESSURE, &c.a.faces.FACE_MFLUX}) copy_level(*a);
    for (solver::rarr3* a : {&c.f.VELOCITY, &c.f.cv_mom_hist}) copy_level(*a);
    for (int it = 1; it <= iter; ++it) {
      int ierr = 0;
      solver::bc_kind_vel(c.g(), c.a.domains, c.mat_cal, c.w);
      solver::vel_admin(1, istep_, it, dt, iter, c.g(), c.a.metrics, c.a.domains, c.mat_cal, c.f, c.a.faces, c.p, c.w,
                        vel_, ierr);
      if (ierr != 0) return false;
      solver::cal_facevel(istep_, it, dt, iter, c.g(), c.a.metrics, c.a.domains, c.mat_cal, c.f, c.a.faces, c.w, ierr);
      solver::prs_admin(istep_, it, dt, iter, c.g(), c.a.metrics, c.a.domains, c.mat_cal, c.f, c.a.faces, c.p, c.w,
                        prs_, ierr);
      if (ierr != 0) return false;
      if (each) each(it);
      boundary_values();
      solver::bc_mfxbnd(c.g(), c.mat_cal, c.b, c.f, c.a.faces);
    }
    return true;
  }
  // Level 1 of velocity component k (1..3) at control volume i.
  double u(int i, int k = 1) const { return c_->f.VELOCITY(i, k, 1); }
  // Coordinate a (1..3) of the centre of control volume i.
  double x(int i, int a) const { return c_->g().CVCENT(a, i); }
  // Sum of level 1 of FACE_MFLUX over the faces of domain b.
  double domain_flux(int b) const {
    double s = 0.0;
    for (const int j : c_->positions(b)) s += c_->a.faces.FACE_MFLUX(c_->g().LBC_SSF(j), 1);
    return s;
  }

  solver::SolveReport vel_, prs_;
  int istep_ = -1;

 private:
  template <class A>
  static void copy_level(A& a) {
    const auto s = a.span();
    const std::size_t h = s.size() / 2;
    std::copy(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(h), s.begin() + static_cast<std::ptrdiff_t>(h));
  }
  // Dummies: pressure and velocity from the inner values (paired across
  // periodic faces), then the set velocities of walls and inlets.
  void boundary_values() {
    kit::Case& c = *c_;
    const solver::Geometry& g = c.g();
    auto pressure = [&](int i) -> double& { return c.f.PRESSURE(i, 1); };
    solver::for_boundary_positions(c.mat_cal, [&](int b, int j) {
      const int kind = module_boundary::bc_kind_table(0, b);
      if (kind == module_boundary::kind_static) return;
      const solver::BoundaryFace s = solver::own_face(g, j);
      if (kind == module_boundary::kind_periodic) {
        const solver::BoundaryFace q = solver::partner_face(g, j);
        pressure(s.B) = pressure(q.A);
        pressure(q.B) = pressure(s.A);
      } else {
        pressure(s.B) = pressure(s.A);
      }
    });
    solver::bc_rotvec(1, g, c.mat_cal, level1_velocity(), 1);
    for (const auto& [b, v] : wall_velocity_)
      for (const int j : c.positions(b))
        for (int k = 1; k <= 3; ++k) c.f.VELOCITY(g.LVEDGE(2, g.LBC_SSF(j)), k, 1) = v[static_cast<std::size_t>(k - 1)];
  }
  std::span<double> level1_velocity() {
    const auto s = c_->f.VELOCITY.span();
    return s.first(s.size() / 2);
  }
  std::map<int, vec3> wall_velocity_;
};

}  // namespace testing_flow
