/*
 * Cuts the mesh with a plane by treating the section as an isosurface of the plane's value at the
 * nodes. SectionGroup_setPlane computes those values and rebuilds the bucket over them;
 * MakeSectionGroup then cuts at an offset, prepares corners and normals, and colours the corners
 * by the node scalar. The bucket and the node values belong together, so a new plane must go
 * through SectionGroup_setPlane before the next cut.
 */
#include "section_group.hpp"

#include "viewers/base/mesh_geometry.hpp"
#include "viewers/base/viewer_setup.hpp"
#include "viskor/lib/viskor_utility.hpp"

void CreateSectionBucket(SectionGroup* group, const SectionPlane& plane, const NodeTable& nodes,
                         const TetrahedronTable& elements) {
  group->Node_sectionValue.resize(nodes.Node_coord.size());
  for (std::size_t i = 0; i < nodes.Node_coord.size(); ++i) {
    const Coord3& p = nodes.Node_coord[i];
    // The value is the distance from the plane times the length of (PlaneA, PlaneB, PlaneC). With
    // the plane 0, 0, 2, -4 a node at z = 3 gets 2, and Offset 2 cuts there.
    group->Node_sectionValue[i] =
        plane.PlaneA * p[0] + plane.PlaneB * p[1] + plane.PlaneC * p[2] + plane.PlaneD;
  }
  CreateLevelBucket(&group->SectionBucket, group->Node_sectionValue, elements.NElements,
                    SECTION_CELLS_PER_ROOT);
  group->SectionBucketIsCreated = 1;
}

void AddElementsIntoSectionBucket(SectionGroup* group, const TetrahedronTable& elements) {
  // Has to get the same node values that the bucket was created from, so it follows
  // CreateSectionBucket.
  AddElementsIntoLevelBucket(&group->SectionBucket, elements, group->Node_sectionValue);
}

void DeleteSectionBucket(SectionGroup* group) {
  Tamrix_Bucket1D_terminate(&group->SectionBucket);
  group->SectionBucketIsCreated = 0;
}

void SectionGroup_setPlane(SectionGroup* group, const SectionPlane& plane, const NodeTable& nodes,
                           const TetrahedronTable& elements) {
  // The flag keeps the first call from terminating a bucket that was not yet created.
  if (group->SectionBucketIsCreated) DeleteSectionBucket(group);
  CreateSectionBucket(group, plane, nodes, elements);
  AddElementsIntoSectionBucket(group, elements);
}

// Drops only the triangles and colours; the bucket and node values stay, so a new Offset needs no
// new bucket.
void SectionGroup_clear(SectionGroup* group) {
  CutTriangles_clear(&group->Section);
  group->Section_colors.clear();
}

void MakeSectionGroup(SectionGroup* group, double Offset, const NodeTable& nodes,
                      const TetrahedronTable& elements, const std::vector<double>& Node_scalar,
                      double MinRange, double MaxRange) {
  SectionGroup_clear(group);
  // Without a bucket the section stays empty, and the steps below run on no triangles.
  if (group->SectionBucketIsCreated)
    MakeIsosurface(&group->Section, group->SectionBucket, elements, group->Node_sectionValue,
                   Offset);
  PrepareCutVertexAndNormal(&group->Section, nodes, elements);
  PrepareSectionColor(group, elements, Node_scalar, MinRange, MaxRange);
}

void PrepareSectionColor(SectionGroup* group, const TetrahedronTable& elements,
                         const std::vector<double>& Node_scalar, double MinRange, double MaxRange) {
  const CutTriangles& section = group->Section;
  // Colours run parallel to the section's triangles, so this must follow the cut.
  group->Section_colors.resize(section.elementId.size());
  for (std::size_t j = 0; j < section.elementId.size(); ++j)
    for (int k = 0; k < 3; ++k) {
      // The cut itself used the plane values; here the same edge and ratio pick the scalar at that
      // corner. End values 10 and 20 at ratio 0.5 give 15, which is grade 0.75 in a range of 0 to
      // 20.
      const double value = Element_edgeScalar(elements, Node_scalar, section.elementId[j],
                                              section.elementEdgeIds[j][k], section.ratios[j][k]);
      double r = 0, g = 0, b = 0;
      Viskor_GetContourColor(&r, &g, &b, ContourGrade(value, MinRange, MaxRange));
      group->Section_colors[j][k] = {static_cast<float>(r), static_cast<float>(g),
                                      static_cast<float>(b)};
    }
}
