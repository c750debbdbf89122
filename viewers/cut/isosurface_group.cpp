/*
 * Builds a stack of isosurfaces in one shared triangle list. Each level records where its
 * triangles start and how many it added, so a level can be picked out of the list later.
 */
#include "isosurface_group.hpp"

#include <limits>

double IsosurfaceLevels_value(const IsosurfaceLevels& levels, std::int64_t i) {
  if (levels.NDivisions == 0) return std::numeric_limits<double>::quiet_NaN();
  // Levels from 0 to 1 in 4 divisions put i = 3 at 0.75, plus Offset.
  return levels.MinLevel +
         (levels.MaxLevel - levels.MinLevel) / levels.NDivisions * static_cast<double>(i) +
         levels.Offset;
}

void IsosurfaceGroup_clear(IsosurfaceGroup* group) { *group = IsosurfaceGroup{}; }

void IsosurfaceGroup_addLevel(IsosurfaceGroup* group) {
  // Must be taken before the level's triangles are added: after 5 triangles the next level starts
  // at 5.
  group->Level_startIsosurfaceId.push_back(CutTriangles_count(group->Isosurface));
  group->Level_nIsosurfaces.push_back(0);
  ++group->NLevels;
}

void MakeIsosurfaceGroup(IsosurfaceGroup* group, const IsosurfaceLevels& levels,
                         const Tamrix_Bucket1D& bucket, const NodeTable& nodes,
                         const TetrahedronTable& elements, const std::vector<double>& Node_scalar) {
  IsosurfaceGroup_clear(group);
  // The 64-bit counter can step past the largest int32 NDivisions and end the loop.
  for (std::int64_t i = 0; i <= levels.NDivisions; ++i) {
    IsosurfaceGroup_addLevel(group);
    MakeIsosurface(&group->Isosurface, bucket, elements, Node_scalar,
                   IsosurfaceLevels_value(levels, i));
    group->Level_nIsosurfaces.back() =
        CutTriangles_count(group->Isosurface) - group->Level_startIsosurfaceId.back();
  }
  // Done once after the loop, for the triangles of all levels together.
  PrepareCutVertexAndNormal(&group->Isosurface, nodes, elements);
}
