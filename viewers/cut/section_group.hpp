// The plane section of the section viewers: the cut of the plane value
// A x + B y + C z + D of every node at the level Offset, so that moving
// Offset moves the plane parallel to itself. The bucket is built when a
// plane is set; before that there is no section.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tetra_cut.hpp"

inline constexpr std::int32_t SECTION_CELLS_PER_ROOT = 2;

// The plane as typed (not normalised).
struct SectionPlane {
  double PlaneA = 0.0, PlaneB = 0.0, PlaneC = 1.0, PlaneD = 0.0;
};

struct SectionGroup {
  std::vector<double> Node_sectionValue;
  Tamrix_Bucket1D SectionBucket;
  std::int32_t SectionBucketIsCreated = 0;
  CutTriangles Section;
  std::vector<std::array<std::array<float, 3>, 3>> Section_colors;  // RGB of each corner
};

// The plane values, then the bucket over them; a plane of the same value at
// every node stops in the bucket ("minRangeX + tolerance < maxRangeX").
void CreateSectionBucket(SectionGroup* group, const SectionPlane& plane, const NodeTable& nodes,
                         const TetrahedronTable& elements);
void AddElementsIntoSectionBucket(SectionGroup* group, const TetrahedronTable& elements);
void DeleteSectionBucket(SectionGroup* group);
// Releases the bucket of an earlier plane, then builds and fills the new one.
void SectionGroup_setPlane(SectionGroup* group, const SectionPlane& plane, const NodeTable& nodes,
                           const TetrahedronTable& elements);
void SectionGroup_clear(SectionGroup* group);

// The section at the level Offset with its corners, normals and colours.
void MakeSectionGroup(SectionGroup* group, double Offset, const NodeTable& nodes,
                      const TetrahedronTable& elements, const std::vector<double>& Node_scalar,
                      double MinRange, double MaxRange);
// Corner colours: the contour colour of the node value at each corner.
void PrepareSectionColor(SectionGroup* group, const TetrahedronTable& elements,
                         const std::vector<double>& Node_scalar, double MinRange, double MaxRange);
