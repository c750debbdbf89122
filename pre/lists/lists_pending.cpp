// The list stages still to be built. Until a stage has its own file in this
// folder, its entry here does nothing and sets no flag; the stage's own file
// replaces its entry.
#include "pre/stages.hpp"

void list_face(const GridSizes&, GridCounts&, GridArrays&, int&) {}
void list_facepr(const GridSizes&, GridCounts&, GridArrays&, int&) {}
void list_facebc(const GridSizes&, const GridCounts&, GridArrays&) {}
void list_facein(const GridSizes&, GridCounts&, GridArrays&, int&) {}
void LIST_EDGE(const GridSizes&, GridCounts&, GridArrays&, int&) {}
void list_facechk(const GridSizes&, const GridCounts&, const GridArrays&, int&) {}
void bc_check(const GridSizes&, const GridCounts&, const GridArrays&, int&) {}
void list_solid(const GridSizes&, const GridCounts&, GridArrays&, int&) {}
void list_fluid(const GridSizes&, const GridCounts&, const GridArrays&, int&) {}
void list_pair(const GridSizes&, GridCounts&, const GridArrays&) {}
void list_touch_inlet(const GridSizes&, const GridCounts&, GridArrays&) {}
void count_bc_faces(const GridSizes&, GridCounts&, const GridArrays&) {}
