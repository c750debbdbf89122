// Stand-ins for the file stages not built yet: each returns at once and
// sets no error flag.
#include "src_main/files/file_stages.hpp"

namespace solver {

void read_initial(int&, double&, const Geometry&, const Metrics&, const larr1&, Fields&, FaceFluxes&, SecondPhase&,
                  int&) {}
void read_source(int, int&) {}

}  // namespace solver
