// The wall-distance stage still to be built. Until it has its own file in
// this folder, its entry here does nothing and sets no flag; the stage's
// own file replaces its entry.
#include "pre/stages.hpp"

void list_wall_distance(const GridSizes&, const GridCounts&, const GridArrays&, int, int&) {}
