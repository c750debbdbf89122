// Stand-ins for the boundary stages not built yet: each returns at once.
#include "src_main/boundary/boundary_stages.hpp"

namespace solver {

void bc_setbnd(const Geometry&, const Metrics&, const larr1&, BoundaryValues&) {}
void bc_rotvec(int, const Geometry&, const larr1&, std::span<double>, int) {}
void bc_prsbnd(const Geometry&, const larr1&, const BoundaryValues&, Fields&, FaceFluxes&) {}
void bc_tysbnd(const Geometry&, const larr1&, const BoundaryValues&, Fields&, FaceFluxes&) {}
void bc_velbnd(const Geometry&, const larr1&, const BoundaryValues&, Fields&, FaceFluxes&) {}
void bc_mfxbnd(const Geometry&, const larr1&, const BoundaryValues&, Fields&, FaceFluxes&) {}

}  // namespace solver
