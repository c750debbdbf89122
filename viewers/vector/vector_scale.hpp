// The factor from a node vector to its drawn length: a fifth of half the
// nodes' bounding-box diagonal per unit of the longest node vector, so that
// the longest is drawn a tenth of the diagonal long. With every node vector
// zero it is 1. "0 < NNodes".
#pragma once

#include <vector>

#include "viewers/base/mesh_files.hpp"

double SetVectorScale(const NodeTable& nodes, const std::vector<Coord3>& Node_vector);
