// The geometry-file and dimension-file stages still to be built. Until a
// stage has its own file in this folder, its entry here does nothing; the
// stage's own file replaces its entry.
#include "pre/stages.hpp"

void list_output_geom(const GridSizes&, GridCounts&, GridArrays&, int, int) {}
void write_dimen(const GridCounts&, int, int) {}
