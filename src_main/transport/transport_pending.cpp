// Stand-ins for the transport stages not built yet: each returns at once
// and sets no error flag.
#include "src_main/transport/transport_stages.hpp"

namespace solver {

void cal_tur_mu(const Geometry&, const Metrics&, const larr1&, const Fields&, Properties&, WorkArrays&) {}
void reac_overall(int, const Geometry&, const larr1&, const Fields&, Properties&, const WorkArrays&) {}
void reac_elementary(int, int, const Geometry&, const larr1&, const Fields&, Properties&, const WorkArrays&) {}
void reac_ebu(int, const Geometry&, const larr1&, const Fields&, Properties&, const WorkArrays&) {}
void hys_admin(int, double, int, const Geometry&, const Metrics&, const larr1&, Fields&, const FaceFluxes&,
               Properties&, const BoundaryValues&, WorkArrays&, SolveReport&, int&) {}
void rans_admin(double, int, const Geometry&, const Metrics&, const larr1&, Fields&, const FaceFluxes&, Properties&,
                const BoundaryValues&, WorkArrays&, SolveReport&, int&) {}

}  // namespace solver
