// The partitioning stages still to be built. Until a stage has its own file
// in this folder, its entry here does nothing and sets no flag; the stage's
// own file replaces its entry.
#include "pre/stages.hpp"

void part(const GridSizes&, GridCounts&, GridArrays&, double, int&) {}
void hpc_dimen_max(GridCounts&) {}
