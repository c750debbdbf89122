// The temperature, mass fractions and enthalpy of the dummy control
// volumes by boundary kind.
#include "control/module_boundary.hpp"
#include "control/module_species.hpp"
#include "src_main/boundary/boundary_stages.hpp"
#include "src_main/boundary/boundary_walk.hpp"
#include "src_main/driver/module_dimension.hpp"

namespace solver {

// Settles each boundary position in an order that matters: the domain's kind picks a copy or the
// inflow values, prescribed codes then overwrite that choice, and the enthalpy is worked out last
// from the finished temperature and species. The copies read inner control volumes and write
// dummies, so none picks up a value set earlier in the walk.
void bc_tysbnd(const Geometry& g, const larr1& mat_cal, const BoundaryValues& v, Fields& f,
               const FaceFluxes& faces) {
  using namespace module_boundary;
  const int ncomp = module_dimension::NCOMP;
  rarr2& T = f.TEMPERATURE;
  rarr3& Y = f.MASS_FRACTION;
  const auto copy_y = [&](int to, int from) {
    for (int s = 1; s <= ncomp; ++s) Y(to, s, 1) = Y(from, s, 1);
  };
  const auto copy = [&](int to, int from) {
    T(to, 1) = T(from, 1);
    f.ENTHALPY(to, 1) = f.ENTHALPY(from, 1);
    copy_y(to, from);
  };
  const auto set_y = [&](int to, int j) {
    for (int s = 1; s <= ncomp; ++s) Y(to, s, 1) = v.yysbnd(j, s);
  };
  for_computed_domains(mat_cal, [&](int b, int first, int last) {
    const int kind = bc_kind_table(0, b);
    const bool iface = kind == kind_interface;
    for (int j = first; j <= last; ++j) {
      const BoundaryFace s = own_face(g, j);
      if (kind == kind_periodic) {
        const BoundaryFace p = partner_face(g, j);
        copy(s.B, p.A);
        copy(p.B, s.A);
      } else if (kind == kind_touchinlet) {
        copy(s.B, partner_face(g, j).A);
      } else if ((kind == kind_inlet || kind == kind_outlet) && faces.FACE_MFLUX(s.f, 1) < 0.0) {
        // Inflow takes the prescribed values.
        T(s.B, 1) = v.tmpbnd(j);
        set_y(s.B, j);
      } else {
        // Also reached by an inlet or outlet whose flux is not negative: -0.3 takes the prescribed
        // values above, 0.0 copies the inner ones.
        copy(s.B, s.A);
        // Each side of an interface keeps its own species, unlike the crosswise periodic copy.
        if (iface) copy_y(partner_face(g, j).B, partner_face(g, j).A);
      }
    }
    // Applies whatever the kind, so even an outlet with outflow ends with the prescribed
    // temperature.
    if (prescribed(kind_row(2, b)))
      for (int j = first; j <= last; ++j) {
        T(own_face(g, j).B, 1) = v.tmpbnd(j);
        if (iface) T(partner_face(g, j).B, 1) = v.tmpbnd(j);
      }
    if (prescribed(kind_row(3, b)))
      for (int j = first; j <= last; ++j) {
        set_y(own_face(g, j).B, j);
        if (iface) set_y(partner_face(g, j).B, j);
      }
  });
  if (module_species::nasa7)
    bc_enthbnd_a7(g, mat_cal, f);
  else
    bc_enthbnd(g, mat_cal, f);
}

}  // namespace solver
