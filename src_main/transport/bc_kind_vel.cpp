#include "control/module_boundary.hpp"
#include "src_main/boundary/boundary_walk.hpp"
#include "src_main/transport/transport_stages.hpp"

namespace solver {

// Reads: the kind table, LBC_SSF, LCYCSF, MAT_PFLAG. Sets every face's
// codes (pressure, momentum): inner faces 0, 0; inlet and touch-inlet 3, 1;
// outlet 3 with MAT_PFLAG 1, 1 with 0, 2 for the momentum; interface 2, 3
// on both faces of the pair; symmetric and walls 2, 3; periodic 999, 999 on
// the partner face; static and stagnation faces keep 0, 0.
void bc_kind_vel(const Geometry& g, const DomainLists& d, const larr1& mat_cal, WorkArrays& w) {
  using namespace module_boundary;
  for (int f = 1; f <= g.NCVFAC; ++f) w.face_bckind_prs(f) = w.face_bckind_vel(f) = 0;
  const auto put = [&](int f, int prs, int vel) {
    w.face_bckind_prs(f) = prs;
    w.face_bckind_vel(f) = vel;
  };
  for_boundary_positions(mat_cal, [&](int b, int j) {
    const int f = g.LBC_SSF(j);
    switch (kind_row(0, b)) {
      case kind_inlet:
      case kind_touchinlet: put(f, 3, 1); break;
      case kind_outlet: {
        const int flag = d.MAT_PFLAG(BC_MATIDX(b, 1));
        if (flag == 1) w.face_bckind_prs(f) = 3;
        else if (flag == 0) w.face_bckind_prs(f) = 1;
        w.face_bckind_vel(f) = 2;
        break;
      }
      case kind_interface:
        put(f, 2, 3);
        put(g.LCYCSF(j), 2, 3);
        break;
      case kind_periodic: put(g.LCYCSF(j), 999, 999); break;
      case kind_static:
      case kind_stagnation: break;
      default: put(f, 2, 3); break;
    }
  });
}

}  // namespace solver
