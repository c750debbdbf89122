// Stand-ins for the transport stages not built yet: each returns at once
// and sets no error flag.
#include "src_main/transport/transport_stages.hpp"

namespace solver {

void bc_kind_vel(const Geometry&, const larr1&, WorkArrays&) {}
void vel_admin(int, int, int, double, int, const Geometry&, const Metrics&, const DomainLists&, const larr1&,
               Fields&, const FaceFluxes&, Properties&, WorkArrays&, SolveReport&, int&) {}
void cal_facevel(int, int, double, int, const Geometry&, const Metrics&, const DomainLists&, const larr1&, Fields&,
                 FaceFluxes&, WorkArrays&, int&) {}
void prs_admin(int, int, double, int, const Geometry&, const Metrics&, const DomainLists&, const larr1&, Fields&,
               FaceFluxes&, Properties&, WorkArrays&, SolveReport&, int&) {}

}  // namespace solver
