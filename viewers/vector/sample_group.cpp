/*
 * Keeps a group of sample points as parallel arrays and draws those that lie in an element. Points
 * are added without an element; a locating step must fill in the element and coordinates before
 * they show.
 */
#include "sample_group.hpp"

#include "viskor/lib/viskor_graphics_opengl.hpp"
#include "viskor/lib/viskor_utility3d.hpp"

void SampleGroup_clear(SampleGroup* samples) {
  samples->NSamples = 0;
  samples->Sample_coord.clear();
  samples->Sample_elementId.clear();
  samples->Sample_L.clear();
}

void PointGroup_addPoint(SampleGroup* samples, const Coord3& p) {
  // All three arrays and the count grow together, so one index serves them all.
  samples->Sample_coord.push_back(p);
  samples->Sample_elementId.push_back(-1);
  samples->Sample_L.push_back({});
  ++samples->NSamples;
}

void DrawSampleVectors(const SampleGroup& samples, const TetrahedronTable& elements,
                       const std::vector<Coord3>& Node_vector, double Scale,
                       const Coord3& crossColor) {
  for (std::int32_t i = 0; i < samples.NSamples; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const std::int32_t elementId = samples.Sample_elementId[k];
    // There is no element to interpolate in.
    if (elementId == -1) continue;
    const Coord3 V = Element_getVector(elements, Node_vector, elementId, samples.Sample_L[k]);
    const Coord3& P = samples.Sample_coord[k];
    Viskor_SetColor(crossColor[0], crossColor[1], crossColor[2]);
    Viskor_DrawCrossMark3D(P[0], P[1], P[2], 3);
    Viskor_SetColor(1, 1, 0);
    // With P = (1, 0, 0), V = (0, 2, 0) and Scale 0.5 the line ends at (1, 1, 0).
    Viskor_DrawLine(P[0], P[1], P[2], P[0] + Scale * V[0], P[1] + Scale * V[1],
                    P[2] + Scale * V[2]);
  }
}
