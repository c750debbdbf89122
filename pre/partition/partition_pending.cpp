// The partitioning stages still to be built. Until a stage has its own file
// in this folder, its entry here does nothing and sets no flag; the stage's
// own file replaces its entry.
#include "pre/partition/partition_stages.hpp"
#include "pre/stages.hpp"

void part_cpu_stages(const pre::GridSizes&, pre::GridCounts&, pre::GridArrays&, double, int& ierr) { ierr = 0; }
void hpc_dimen_max(GridCounts&) {}
