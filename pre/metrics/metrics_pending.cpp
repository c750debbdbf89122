// The metric and wall-distance stages still to be built. Until a stage has
// its own file in this folder, its entry here does nothing and sets no
// flag; the stage's own file replaces its entry.
#include "pre/stages.hpp"

void metric_admin(const GridSizes&, GridCounts&, GridArrays&, double, double, int, int&) {}
void list_wall_distance(const GridSizes&, const GridCounts&, const GridArrays&, int, int&) {}
