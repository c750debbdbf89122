// Stand-ins for the file stages not built yet: each returns at once and
// sets no error flag; outchk answers "not scheduled".
#include "src_main/files/file_stages.hpp"

namespace solver {

void read_initial(int&, double&, const Geometry&, const Metrics&, const larr1&, Fields&, FaceFluxes&, SecondPhase&,
                  int&) {}
void read_source(int, int&) {}
void cal_statis(int, const Fields&, WorkArrays&) {}
void write_restart(int, double, double, bool, const Fields&, const FaceFluxes&, const SecondPhase&, int&) {}
void write_result(int, double, double, bool, const Geometry&, const Fields&, const Properties&, const FaceFluxes&,
                  const SecondPhase&, WorkArrays&, int&) {}
void outchk(std::string_view, int, double, double, int& flag) { flag = -1; }

}  // namespace solver
