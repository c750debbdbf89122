// Sample points of a vector viewer: each with the element that holds it
// (-1 for none) and its barycentric coordinates there (0 for none).
#pragma once

#include <cstdint>
#include <vector>

#include "viewers/locate/tetra_location.hpp"

struct SampleGroup {
  std::int32_t NSamples = 0;
  std::vector<Coord3> Sample_coord;
  std::vector<std::int32_t> Sample_elementId;
  std::vector<Barycentric> Sample_L;
};

void SampleGroup_clear(SampleGroup* samples);
// Appends a sample position, in no element yet.
void PointGroup_addPoint(SampleGroup* samples, const Coord3& p);

// The vector of each sample that lies in an element: V interpolated there, a
// cross of 3 pixels at the sample P in crossColor, and a yellow line from P to
// P + Scale V.
void DrawSampleVectors(const SampleGroup& samples, const TetrahedronTable& elements,
                       const std::vector<Coord3>& Node_vector, double Scale,
                       const Coord3& crossColor);
