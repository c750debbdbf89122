// The list stages still to be built. Until a stage has its own file in this
// folder, its entry here does nothing and sets no flag; the stage's own file
// replaces its entry.
#include "pre/stages.hpp"

void list_pair(const GridSizes&, GridCounts&, const GridArrays&) {}
void list_touch_inlet(const GridSizes&, const GridCounts&, GridArrays&) {}
void count_bc_faces(const GridSizes&, GridCounts&, const GridArrays&) {}
