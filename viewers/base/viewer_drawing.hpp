// Drawing shared by the viewers: the wireframe in its two forms and the
// emission of two-sided lit triangles inside one run of OpenGL triangles.
#pragma once

#include <cstdint>

#include "mesh_files.hpp"

// Copies both ends of every line into Wireframe_vertexs as float32.
void PrepareWireframe(WireframeTable* wireframes);
// Lighting off, white with alpha 1, one run of lines from Wireframe_vertexs;
// lighting stays off.
void DrawWireframe(const WireframeTable& wireframes);
// White through the library's colour and line, from Wireframe_coord0 to
// Wireframe_coord1.
void DrawWireframeLines(const WireframeTable& wireframes);

// While one lives, lines win over the surfaces that they lie on: the depth
// test passes on equal depths, which the library's polygon offset does not
// tell apart with a 32-bit depth buffer. The less-than test comes back after.
class LinesOverSurfaces {
 public:
  LinesOverSurfaces();
  ~LinesOverSurfaces();
  LinesOverSurfaces(const LinesOverSurfaces&) = delete;
  LinesOverSurfaces& operator=(const LinesOverSurfaces&) = delete;
};

// Every node's index ("%d") at the node, in yellow.
void DrawNodeIds(const NodeTable& nodes);
// The index ("%d") drawn at the point in the current colour.
void DrawIndex(const Coord3& p, std::int32_t index);

// Between glBegin(GL_TRIANGLES) and glEnd: normal n with corners 0, 1, 2,
// then -n with corners 2, 1, 0, so that with back faces culled either side
// is lit. Each corner's colour goes before it when colors is not null.
void EmitTwoSidedTriangle(const float n[3], const float* const corners[3],
                          const float* const colors[3]);
void EmitTwoSidedTriangle(const double n[3], const double* const corners[3],
                          const double* const colors[3]);
