/*
 * Holds small helpers shared by the momentum and pressure steps: scratch arrays that live between
 * calls, access to the gradient in slot 1, its correction at boundary faces and the test for a
 * start without history. The correction splits the gradient of the inner control volume into
 * normal and tangential parts and writes back the one the boundary kind keeps.
 */
#include <array>

#include "control/module_boundary.hpp"
#include "control/module_material.hpp"
#include "control/module_model.hpp"
#include "control/module_time.hpp"
#include "control/module_usersub.hpp"
#include "src_main/boundary/boundary_walk.hpp"
#include "src_main/transport/momentum.hpp"

namespace solver {

rarr1& transport_scratch(int k, std::int64_t rows) {
  static std::array<rarr1, 3> store;
  rarr1& a = store.at(static_cast<std::size_t>(k));
  // Callers asking for the same k share one array and see each other's values, so entries must be
  // set before they are read. A k outside 0 to 2 throws in at().
  if (a.extent(1) != rows) a.allocate(rows);
  return a;
}

rarr2& transport_scratch_column(std::int64_t rows) {
  static rarr2 a;
  if (a.extent(1) != rows) a.allocate(rows, 1);
  return a;
}

int fluid_number(const Geometry& g, int m) { return module_material::fluid_mat(g.MAT_NO(m)).imat_u; }

SplitGradient split_gradient(const rarr3& cv_grad, int i, const vec3& n) {
  SplitGradient s{{cv_grad(i, 1, 1), cv_grad(i, 2, 1), cv_grad(i, 3, 1)}, {}};
  const double gn = dot(s.g, n);
  for (std::size_t k = 0; k < 3; ++k) s.normal[k] = gn * n[k];
  return s;
}

void set_gradient(rarr3& cv_grad, int i, const vec3& v) {
  for (int k = 1; k <= 3; ++k) cv_grad(i, k, 1) = v[static_cast<std::size_t>(k - 1)];
}

void correct_pressure_gradient(const Geometry& g, const larr1& mat_cal, rarr3& cv_grad) {
  using namespace module_boundary;
  const bool compressible = module_model::flow_type == 2;
  for_boundary_positions(mat_cal, [&](int b, int j) {
    const BoundaryFace s = own_face(g, j);
    const SplitGradient sg = split_gradient(cv_grad, s.A, normal(g, s.f));
    vec3 tangential = sg.g;
    for (std::size_t k = 0; k < 3; ++k) tangential[k] -= sg.normal[k];
    const int kind = kind_row(0, b);
    if (kind == kind_outlet) {
      set_gradient(cv_grad, s.B, tangential);
    } else if (compressible && (kind == kind_inlet || kind == kind_touchinlet)) {
      // A is overwritten as well, so a later boundary face of the same control volume starts from
      // this already reduced gradient.
      set_gradient(cv_grad, s.A, tangential);
      set_gradient(cv_grad, s.B, tangential);
    } else if (kind == kind_unset || kind == kind_interface) {
      set_gradient(cv_grad, s.B, sg.normal);
    }
  });
}

bool first_step_without_history(int istep) {
  const int start = module_time::START;
  // With START 0 and usrsub_initial 1 there is no history, so istep 1 returns true and istep 2
  // false; with START 5, istep 6 returns false.
  const bool history = start > 0 || (start == 0 && module_usersub::usrsub_initial != 1);
  return istep == start + 1 && !history;
}

}  // namespace solver
