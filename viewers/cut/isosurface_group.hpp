// The isosurfaces of the isosurface viewer: NDivisions + 1 levels from
// MinLevel to MaxLevel, all moved by Offset, each cut through the bucket of
// the node values. The triangles of one level are contiguous.
//
//   L_i = MinLevel + (MaxLevel - MinLevel) / NDivisions x i + Offset,
//   i = 0 .. NDivisions.
#pragma once

#include <cstdint>
#include <vector>

#include "tetra_cut.hpp"

inline constexpr std::int32_t ISOSURFACE_CELLS_PER_ROOT = 10;

// The panel values that place the levels, and the shift of the buttons.
struct IsosurfaceLevels {
  double MinLevel = 0.0;
  double MaxLevel = 1.0;
  std::int32_t NDivisions = 1;
  double Shift = 1.0;
  double Offset = 0.0;  // not on the panel
};

// L_i; NaN (no level value) when NDivisions is 0.
double IsosurfaceLevels_value(const IsosurfaceLevels& levels, std::int64_t i);

struct IsosurfaceGroup {
  std::int64_t NLevels = 0;  // up to NDivisions + 1 of an int32 NDivisions
  std::vector<std::int32_t> Level_startIsosurfaceId, Level_nIsosurfaces;
  CutTriangles Isosurface;
};

void IsosurfaceGroup_clear(IsosurfaceGroup* group);
// A new level that starts after the triangles so far, with none of its own.
void IsosurfaceGroup_addLevel(IsosurfaceGroup* group);

// Rebuilds the group from the levels: each level's triangles, then their
// corners and normals. A negative NDivisions gives no level; NDivisions 0
// one level without triangles.
void MakeIsosurfaceGroup(IsosurfaceGroup* group, const IsosurfaceLevels& levels,
                         const Tamrix_Bucket1D& bucket, const NodeTable& nodes,
                         const TetrahedronTable& elements, const std::vector<double>& Node_scalar);
