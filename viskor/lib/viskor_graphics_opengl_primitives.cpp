// Drawing primitives: lines, two-sided triangles, strings, images, the
// scene display list and textures.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstring>
#include <string>

#include "tamrixlib/lib/tamrix_assert.hpp"
#include "viskor_graphics_opengl.hpp"
#include "viskor_math.hpp"

using namespace viskor_graphics_opengl;

namespace {

// Turns primitives given in world coordinates into immediate-mode OpenGL 1.x calls. The triangle
// functions work out normals, and texture coordinates where asked, then pass three corners to one
// routine that switches lighting on and emits both sides; lines, strings and images switch
// lighting off instead. The switching relies on the shared flag View_lightIsOn, which the display
// list functions save, preset and restore around a recording. Textures stay outside this path:
// they are loaded and enabled as context state that later triangles pick up.
struct Point {
  double x, y, z;
};

// Normalised (p1 - p0) x (p2 - p0); zero for a degenerate triangle.
Point FaceNormal(const Point& p0, const Point& p1, const Point& p2) {
  Point n{};
  // Points counter-clockwise as seen from the tip of the normal: (0,0,0), (1,0,0), (0,1,0) give
  // (0,0,1).
  Viskor_GetVectorProduct3D(&n.x, &n.y, &n.z, p1.x - p0.x, p1.y - p0.y, p1.z - p0.z,
                            p2.x - p0.x, p2.y - p0.y, p2.z - p0.z);
  Viskor_NormalizeVector3D(&n.x, &n.y, &n.z, n.x, n.y, n.z);
  return n;
}

Point Normalized(const Point& v) {
  Point n{};
  Viskor_NormalizeVector3D(&n.x, &n.y, &n.z, v.x, v.y, v.z);
  return n;
}

Point Negated(const Point& v) { return {-v.x, -v.y, -v.z}; }

// Read only for corners that bring their own colour; the others keep the alpha of the colour
// already current.
double Alpha() { return View_transparencyIsOn ? 0.5 : 1.0; }

// A vertex of a lit triangle: its normal and, when given, its colour and
// texture coordinates.
struct Corner {
  Point p, n;
  // Both pointers are borrowed, so the arrays must live until TwoSided returns. Null leaves the
  // current colour or texture coordinates as they are.
  const double* rgb = nullptr;
  const double* st = nullptr;
};

void Emit(const Corner& k, double normalSign) {
  glNormal3d(normalSign * k.n.x, normalSign * k.n.y, normalSign * k.n.z);
  if (k.rgb != nullptr) glColor4d(k.rgb[0], k.rgb[1], k.rgb[2], Alpha());
  if (k.st != nullptr) glTexCoord2d(k.st[0], k.st[1]);
  // The vertex comes last because glVertex takes the normal, colour and texture coordinates
  // current at that moment.
  glVertex3d(k.p.x, k.p.y, k.p.z);
}

// The front (a, b, c) and the back (a, c, b) with the normals negated, so
// that with back faces culled each side is lit by its own normals.
void TwoSided(const Corner& a, const Corner& b, const Corner& c) {
  // Has to precede glBegin: OpenGL accepts no lighting switch between glBegin and glEnd.
  TurnOnLighting();
  glBegin(GL_TRIANGLES);
  Emit(a, 1);
  Emit(b, 1);
  Emit(c, 1);
  Emit(a, -1);
  Emit(c, -1);
  Emit(b, -1);
  glEnd();
}

void FlatTriangle(const Point& p0, const Point& p1, const Point& p2) {
  const Point n = FaceNormal(p0, p1, p2);
  TwoSided({p0, n}, {p1, n}, {p2, n});
}

}  // namespace

void Viskor_DrawLine(double x0, double y0, double z0, double x1, double y1, double z1) {
  // A line has no normal to be lit by, so it takes the plain current colour.
  TurnOffLighting();
  glBegin(GL_LINES);
  glVertex3d(x0, y0, z0);
  glVertex3d(x1, y1, z1);
  glEnd();
}

void Viskor_DrawTriangle(double x0, double y0, double z0, double x1, double y1, double z1,
                         double x2, double y2, double z2) {
  FlatTriangle({x0, y0, z0}, {x1, y1, z1}, {x2, y2, z2});
}

void Viskor_DrawColorInterpolatedTriangle(double x0, double y0, double z0, double r0,
                                          double g0, double b0, double x1, double y1,
                                          double z1, double r1, double g1, double b1,
                                          double x2, double y2, double z2, double r2,
                                          double g2, double b2) {
  const Point p0{x0, y0, z0}, p1{x1, y1, z1}, p2{x2, y2, z2};
  const Point n = FaceNormal(p0, p1, p2);
  const double c0[3] = {r0, g0, b0}, c1[3] = {r1, g1, b1}, c2[3] = {r2, g2, b2};
  TwoSided({p0, n, c0}, {p1, n, c1}, {p2, n, c2});
}

// The vertex normals go with the side whose face normal agrees with the
// first of them; the other side gets them negated.
void Viskor_DrawNormalInterpolatedTriangle(double x0, double y0, double z0, double nx0,
                                           double ny0, double nz0, double x1, double y1,
                                           double z1, double nx1, double ny1, double nz1,
                                           double x2, double y2, double z2, double nx2,
                                           double ny2, double nz2) {
  const Point p0{x0, y0, z0}, p1{x1, y1, z1}, p2{x2, y2, z2};
  const Point f = FaceNormal(p0, p1, p2);
  Point a = Normalized({nx0, ny0, nz0}), b = Normalized({nx1, ny1, nz1}),
        c = Normalized({nx2, ny2, nz2});
  // Only the first normal decides, and all three flip together, which keeps their relation for the
  // interpolation. With a face normal (0,0,1) and a first normal (0,0,-1) the product is -1 and
  // they are negated; a product of 0, as from a degenerate face, negates them too.
  if (Viskor_GetScalarProduct3D(f.x, f.y, f.z, a.x, a.y, a.z) <= 0) {
    a = Negated(a);
    b = Negated(b);
    c = Negated(c);
  }
  TwoSided({p0, a}, {p1, b}, {p2, c});
}

void Viskor_DrawTexturedTriangle(double x0, double y0, double z0, double x1, double y1,
                                 double z1, double x2, double y2, double z2,
                                 double scaleFactor) {
  const Point p[3] = {{x0, y0, z0}, {x1, y1, z1}, {x2, y2, z2}};
  const Point n = FaceNormal(p[0], p[1], p[2]);
  Point u{}, v{};
  Viskor_GetAnyPerpendicularDirection3D(&u.x, &u.y, &u.z, &v.x, &v.y, &v.z, n.x, n.y, n.z);
  double st[3][2];
  for (int k = 0; k < 3; ++k) {
    // Measured from the world origin, not from a corner, so the texture is fixed in space. A
    // product of 6 with scaleFactor 4 gives 1.5, which GL_REPEAT wraps to 0.5. scaleFactor must
    // not be 0.
    st[k][0] = Viskor_GetScalarProduct3D(p[k].x, p[k].y, p[k].z, u.x, u.y, u.z) / scaleFactor;
    st[k][1] = Viskor_GetScalarProduct3D(p[k].x, p[k].y, p[k].z, v.x, v.y, v.z) / scaleFactor;
  }
  TwoSided({p[0], n, nullptr, st[0]}, {p[1], n, nullptr, st[1]}, {p[2], n, nullptr, st[2]});
}

void Viskor_DrawQuadrangle(double x0, double y0, double z0, double x1, double y1, double z1,
                           double x2, double y2, double z2, double x3, double y3, double z3) {
  // Each half gets its own normal, so four points out of one plane show a crease along the
  // diagonal p0 to p2.
  FlatTriangle({x0, y0, z0}, {x1, y1, z1}, {x2, y2, z2});
  FlatTriangle({x2, y2, z2}, {x3, y3, z3}, {x0, y0, z0});
}

void Viskor_DrawString(double x, double y, double z, const char* text) {
  std::string glyphs;
  // Only 128 lists are reserved from View_charBase. The cast matters where char is signed: byte
  // 200 would read as -56 and pass the test.
  for (const char* c = text; *c != '\0'; ++c)
    if (static_cast<unsigned char>(*c) < 128) glyphs += *c;
  // Must come before glRasterPos3d, which fixes the colour of the bitmaps and would compute a lit
  // one while lighting is on.
  TurnOffLighting();
  // A point outside the view volume makes the raster position invalid, and then none of the string
  // is drawn.
  glRasterPos3d(x, y, z);
  // glCallLists adds this base to each byte: 'A' (65) calls list View_charBase + 65.
  glListBase(View_charBase);
  glCallLists(static_cast<GLsizei>(glyphs.size()), GL_UNSIGNED_BYTE, glyphs.data());
}

void Viskor_DrawImage(double x, double y, double z, std::int32_t widthDc, std::int32_t heightDc,
                      const unsigned char* image) {
  TurnOffLighting();
  glRasterPos3d(x, y, z);
  glDrawPixels(widthDc, heightDc, GL_RGB, GL_UNSIGNED_BYTE, image);
}

namespace {

// Lighting of the frame while the list is being recorded; the list starts
// and ends lit, so replaying it leaves the state that View_lightIsOn says.
std::int32_t LightIsOnOutsideList = 1;

}  // namespace

void Viskor_OpenDisplayList() {
  LightIsOnOutsideList = View_lightIsOn;
  glNewList(View_DisplayListId, GL_COMPILE);
  // Presets the state that replay starts from. A first TurnOnLighting then records nothing and a
  // first TurnOffLighting records a real switch, whatever the frame's lighting is now.
  View_lightIsOn = 1;
}

void Viskor_CloseDisplayList() {
  // Before glEndList, so that a switch back to lit becomes part of the list.
  TurnOnLighting();
  glEndList();
  // Compiling executed none of the recorded switches, so the context still has the lighting it had
  // before the list was opened.
  View_lightIsOn = LightIsOnOutsideList;
}

void Viskor_DrawDisplayList() {
  // The recording assumed lighting on at its start.
  TurnOnLighting();
  glCallList(View_DisplayListId);
}

void Viskor_SetTextureMap(std::int32_t sizeLevel, const unsigned char* image) {
  TAMRIX_ASSERT(0 <= sizeLevel);
  GLint maxTextureSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
  // Checked before the shift below, since 1 << 31 does not fit a GLint. Level 8 gives a side of
  // 256.
  TAMRIX_ASSERT(sizeLevel < 31);
  TAMRIX_ASSERT((1 << sizeLevel) <= maxTextureSize);
  const GLint size = 1 << sizeLevel;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // This filter reads the mipmap levels, so the texture is complete only once gluBuild2DMipmaps
  // has supplied them all.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB, size, size, GL_RGB, GL_UNSIGNED_BYTE, image);
  glEnable(GL_TEXTURE_2D);
}
