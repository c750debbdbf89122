// The domain lists: fluids and solids of the geometry, inlet and outlet
// faces, and the per-material settings of the material module.
#pragma once

#include "src_main/geometry/domain_lists.hpp"
#include "src_main/geometry/geometry.hpp"

// Reads: g (MAT_NO, MAT_NCVIDX, MAT_CFIDX, LVEDGE, LBC_SSF); the boundary
// module's NBCDOM, BC_SSFIDX and kind codes; the material module's groups;
// flow_type, the reaction models, the steady-state switch.
// Sets: every member of d; through module_material::strdata the pressure
// flags and the material module's under-relaxation factors.
// FACE_INOUT(f) = 1 on outlet faces (kind -5), 3 on inlet faces (-4);
// MAT_OUTLET(m) = 1 when a vertex control volume of fluid m lies on an
// outlet face. A material with neither a fluid nor a solid number, and a
// failure of strdata, end the run through the error stop ("list_fluid").
void list_fluid(const solver::Geometry& g, solver::DomainLists& d);

namespace module_material {

// Calls of strdata (it runs once per run).
inline int strdata_counter = 0;

// Reads: MAT_NO(1..NMAT), d.NFLUDX, d.MAT_FLUDX, d.MAT_SLIDX, d.MAT_OUTLET;
// the fluid and solid groups. Sets: d.MAT_PFLAG and d.MAT_NOOUTLET (0:NMAT,
// entry 0 is 1); with the steady-state switch mat_all(MAT_FLUDX(i)).relax_p
// and .relax_t from the i-th fluid group and mat_all(MAT_SLIDX(i)).relax_t
// from the i-th solid group, else every factor 1.0.
// MAT_PFLAG(j) of fluid j: compressible (flow_type 2) 0 with an outlet and 1
// without; other flow types 1; 0 whenever any reaction has the fire model.
// Solids hold 0 in both. ierr 1 after a failed allocation (its lines on
// eunit), else 0. A second call ends the run.
void strdata(int eunit, const solver::iarr1& MAT_NO, int NMAT, solver::DomainLists& d, int flow_type,
             bool fire, bool steady, int& ierr);

}  // namespace module_material
