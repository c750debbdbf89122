/*
 * Draws wireframes, node indexes and two-sided triangles through OpenGL and the Viskor library.
 * The wireframe has two routes: DrawWireframe sends the float copies that PrepareWireframe made,
 * while DrawWireframeLines reads the double coordinates directly. Both overloads of
 * EmitTwoSidedTriangle share one template, which picks the matching OpenGL calls by overload.
 */
#include "viewer_drawing.hpp"

#include <GL/gl.h>

#include <cstdio>

#include "viskor/lib/viskor_graphics_opengl.hpp"

// Must run again after the line coordinates change, or DrawWireframe goes on showing the old
// copies.
void PrepareWireframe(WireframeTable* wireframes) {
  const auto n = static_cast<std::size_t>(wireframes->NWireframes);
  wireframes->Wireframe_vertexs.resize(n);
  for (std::size_t i = 0; i < n; ++i)
    for (int k = 0; k < 3; ++k) {
      wireframes->Wireframe_vertexs[i][0][k] = static_cast<float>(wireframes->Wireframe_coord0[i][k]);
      wireframes->Wireframe_vertexs[i][1][k] = static_cast<float>(wireframes->Wireframe_coord1[i][k]);
    }
}

void DrawWireframe(const WireframeTable& wireframes) {
  viskor_graphics_opengl::TurnOffLighting();
  glColor4d(1, 1, 1, 1);
  glBegin(GL_LINES);
  for (const auto& ends : wireframes.Wireframe_vertexs) {
    glVertex3fv(ends[0].data());
    glVertex3fv(ends[1].data());
  }
  glEnd();
}

void DrawWireframeLines(const WireframeTable& wireframes) {
  Viskor_SetColor(1, 1, 1);
  for (std::size_t i = 0; i < wireframes.Wireframe_coord0.size(); ++i) {
    const Coord3& a = wireframes.Wireframe_coord0[i];
    const Coord3& b = wireframes.Wireframe_coord1[i];
    Viskor_DrawLine(a[0], a[1], a[2], b[0], b[1], b[2]);
  }
}

// The depth function is global OpenGL state, so the object's lifetime must cover the line drawing
// and no more. The destructor sets GL_LESS without looking at what was set before; with one object
// inside another, the inner one's end also ends the effect for the outer.
LinesOverSurfaces::LinesOverSurfaces() { glDepthFunc(GL_LEQUAL); }

LinesOverSurfaces::~LinesOverSurfaces() { glDepthFunc(GL_LESS); }

void DrawNodeIds(const NodeTable& nodes) {
  Viskor_SetColor(1, 1, 0);
  for (std::int32_t i = 0; i < nodes.NNodes; ++i)
    DrawIndex(nodes.Node_coord[static_cast<std::size_t>(i)], i);
}

void DrawIndex(const Coord3& p, std::int32_t index) {
  char text[16];
  // The longest int32 text, "-2147483648", takes 11 characters and the terminator, which fits in
  // 16.
  std::snprintf(text, sizeof text, "%d", index);
  Viskor_DrawString(p[0], p[1], p[2], text);
}

namespace {

void Normal(const float* n, float sign) { glNormal3f(sign * n[0], sign * n[1], sign * n[2]); }
void Normal(const double* n, double sign) { glNormal3d(sign * n[0], sign * n[1], sign * n[2]); }
void Color(const float* c) { glColor3fv(c); }
void Color(const double* c) { glColor3dv(c); }
void Vertex(const float* p) { glVertex3fv(p); }
void Vertex(const double* p) { glVertex3dv(p); }

template <class Real>
void EmitTwoSided(const Real n[3], const Real* const corners[3], const Real* const colors[3]) {
  // OpenGL keeps the current normal until the next one is set, so one call serves all three
  // corners.
  Normal(n, Real{1});
  for (int k = 0; k < 3; ++k) {
    if (colors != nullptr) Color(colors[k]);
    Vertex(corners[k]);
  }
  Normal(n, Real{-1});
  // Going backwards reverses the winding, which makes this copy face the other way, in step with
  // its negated normal.
  for (int k = 2; k >= 0; --k) {
    if (colors != nullptr) Color(colors[k]);
    Vertex(corners[k]);
  }
}

}  // namespace

void EmitTwoSidedTriangle(const float n[3], const float* const corners[3],
                          const float* const colors[3]) {
  EmitTwoSided(n, corners, colors);
}

void EmitTwoSidedTriangle(const double n[3], const double* const corners[3],
                          const double* const colors[3]) {
  EmitTwoSided(n, corners, colors);
}
