// Marks and solids in world coordinates.
#include <array>
#include <cmath>
#include <numbers>

#include "viskor_graphics.hpp"
#include "viskor_graphics_opengl.hpp"
#include "viskor_math.hpp"
#include "viskor_utility3d.hpp"

namespace {

using Vec = std::array<double, 3>;

Vec Add(const Vec& a, const Vec& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec Sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec Scaled(const Vec& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
Vec Cross(const Vec& a, const Vec& b) {
  Vec c{};
  Viskor_GetVectorProduct3D(&c[0], &c[1], &c[2], a[0], a[1], a[2], b[0], b[1], b[2]);
  return c;
}

void Line(const Vec& a, const Vec& b) { Viskor_DrawLine(a[0], a[1], a[2], b[0], b[1], b[2]); }

void Triangle(const Vec& a, const Vec& b, const Vec& c) {
  Viskor_DrawTriangle(a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]);
}

void NormalTriangle(const Vec& a, const Vec& na, const Vec& b, const Vec& nb, const Vec& c,
                    const Vec& nc) {
  Viskor_DrawNormalInterpolatedTriangle(a[0], a[1], a[2], na[0], na[1], na[2], b[0], b[1], b[2],
                                        nb[0], nb[1], nb[2], c[0], c[1], c[2], nc[0], nc[1],
                                        nc[2]);
}

// The world length of sizeDc pixels.
double WorldLengthOf(std::int32_t sizeDc) {
  // Taken from the view at the time of drawing, so a mark keeps its pixel size only when it is
  // drawn again after a change of scale. With view size 2 over 400 pixels, 10 pixels are 0.05.
  return Viskor_GetViewSize() * sizeDc / Viskor_GetViewSizeDc();
}

// A vector along world axis 0, 1 or 2; a negative length points the other way.
Vec Axis(std::size_t axis, double length) {
  Vec v{0, 0, 0};
  v[axis] = length;
  return v;
}

// The ring of 4 n offsets round an axis, radius long: o_k = cos(2 pi k / 4n)
// U + sin(2 pi k / 4n) V with U, V perpendicular to the axis; o_4n = o_0.
struct Ring {
  // nDivisions counts the steps in a quarter turn: 3 gives 12 offsets, 30 degrees apart. With 0 or
  // less, n is not positive and the loops over the ring draw nothing.
  Ring(const Vec& axis, double radius, std::int32_t nDivisions) : n(4 * nDivisions) {
    Viskor_GetAnyPerpendicularDirection3D(&u[0], &u[1], &u[2], &v[0], &v[1], &v[2], axis[0],
                                          axis[1], axis[2]);
    // The radius is put into both vectors once, so offset() needs only the angle.
    u = Scaled(u, radius);
    v = Scaled(v, radius);
  }
  Vec offset(std::int32_t k) const {
    // The product is a double before the division by n, so no fraction is lost. k = n gives a full
    // turn, which lets callers ask for k + 1 in the last sector without wrapping the index.
    const double angle = 2 * std::numbers::pi * k / n;
    return Add(Scaled(u, std::cos(angle)), Scaled(v, std::sin(angle)));
  }
  std::int32_t n;
  Vec u{}, v{};
};

}  // namespace

// Twelve edges: for each axis, the four that run along it. The two corners may be given in any
// order, since swapping coordinates yields the same edges.
void Viskor_DrawBox3D(double x0, double y0, double z0, double x1, double y1, double z1) {
  const Vec lo{x0, y0, z0}, hi{x1, y1, z1};
  for (std::size_t axis = 0; axis < 3; ++axis) {
    const std::size_t a = (axis + 1) % 3, b = (axis + 2) % 3;
    for (int corner = 0; corner < 4; ++corner) {
      Vec p = lo;
      // Bit 0 of corner picks the side on axis a, bit 1 the side on axis b. For axis 0 and corner
      // 2 the edge runs from (x0, y0, z1) to (x1, y0, z1).
      p[a] = (corner & 1) ? hi[a] : lo[a];
      p[b] = (corner & 2) ? hi[b] : lo[b];
      Vec q = p;
      q[axis] = hi[axis];
      Line(p, q);
    }
  }
}

// Each arm is sizeDc pixels long in world terms, so a whole stroke is twice that.
void Viskor_DrawCrossMark3D(double x, double y, double z, std::int32_t sizeDc) {
  const Vec p{x, y, z};
  const double s = WorldLengthOf(sizeDc);
  for (std::size_t axis = 0; axis < 3; ++axis) Line(Sub(p, Axis(axis, s)), Add(p, Axis(axis, s)));
}

// Corners p +- s along each axis; a face per octant, an edge per pair of
// corners on different axes.
void Viskor_DrawDiamondMark3D(double x, double y, double z, std::int32_t sizeDc,
                              std::int32_t isFilled) {
  const Vec p{x, y, z};
  const double s = WorldLengthOf(sizeDc);
  // sign is a flag: any nonzero value means the positive side, so the masked bits 2 and 4 can be
  // passed as they are.
  const auto corner = [&](std::size_t axis, int sign) { return Add(p, Axis(axis, sign ? s : -s)); };
  if (isFilled) {
    // The three bits of octant choose the sides on x, y and z: octant 5 joins the corners +x, -y
    // and +z.
    for (int octant = 0; octant < 8; ++octant)
      Triangle(corner(0, octant & 1), corner(1, octant & 2), corner(2, octant & 4));
    return;
  }
  // Taking b above a visits each pair of axes once, giving 3 x 4 = 12 edges. Opposite corners lie
  // on the same axis and are never joined.
  for (std::size_t a = 0; a < 3; ++a)
    for (std::size_t b = a + 1; b < 3; ++b)
      for (int signs = 0; signs < 4; ++signs) Line(corner(a, signs & 1), corner(b, signs & 2));
}

void Viskor_DrawCubeMark3D(double x, double y, double z, std::int32_t sizeDc,
                           std::int32_t isFilled) {
  // s is half an edge, so the cube is 2 sizeDc pixels wide, as wide as the cross and diamond marks
  // of the same size.
  const double s = WorldLengthOf(sizeDc);
  if (!isFilled) {
    Viskor_DrawBox3D(x - s, y - s, z - s, x + s, y + s, z + s);
    return;
  }
  // Each face: the axis it is normal to and its side; corners round it.
  for (std::size_t axis = 0; axis < 3; ++axis) {
    const std::size_t a = (axis + 1) % 3, b = (axis + 2) % 3;
    for (const double side : {-s, s}) {
      Vec q[4];
      // The pairs go round the square: (-, -), (+, -), (+, +), (-, +). Counting them in bit order
      // instead would cross two sides of the quadrangle.
      const double da[4] = {-s, s, s, -s}, db[4] = {-s, -s, s, s};
      for (int k = 0; k < 4; ++k) {
        q[k] = {x, y, z};
        q[k][axis] += side;
        q[k][a] += da[k];
        q[k][b] += db[k];
      }
      Viskor_DrawQuadrangle(q[0][0], q[0][1], q[0][2], q[1][0], q[1][1], q[1][2], q[2][0],
                            q[2][1], q[2][2], q[3][0], q[3][1], q[3][2]);
    }
  }
}

void Viskor_DrawCoordinateSystem3D(std::int32_t sizeDc) {
  std::int32_t w = 0, h = 0;
  Viskor_GetViewRangeDc(&w, &h);
  Vec origin{};
  // Pixel positions are counted from the middle of the view, so the lower left corner is (-w/2,
  // -h/2). A view of 400 by 300 with sizeDc 50 puts the origin at (-150, -100).
  Viskor_GetPositionOfDc(&origin[0], &origin[1], &origin[2], sizeDc - w / 2, sizeDc - h / 2, 0);
  const double s = WorldLengthOf(sizeDc);
  const char* labels[] = {"X", "Y", "Z"};
  // The current colour is still white on return, so a caller must set its own again before drawing
  // on.
  Viskor_SetColor(1, 1, 1);
  for (std::size_t axis = 0; axis < 3; ++axis) {
    const Vec end = Add(origin, Axis(axis, s));
    Line(origin, end);
    Viskor_DrawString(end[0], end[1], end[2], labels[axis]);
  }
}

// 4 n steps in longitude, 2 n in latitude; the unit vector of a point is its
// normal.
void Viskor_DrawSphere3D(double centerX, double centerY, double centerZ, double radius,
                         std::int32_t nDivisions) {
  const Vec center{centerX, centerY, centerZ};
  // nDivisions 2 gives 8 by 4 patches, that is 64 triangles; 0 or less draws nothing.
  const std::int32_t nPhi = 4 * nDivisions, nTheta = 2 * nDivisions;
  const auto unit = [&](std::int32_t i, std::int32_t j) {
    // theta runs from 0 at the +z pole to pi at the -z pole; phi turns about the z axis.
    const double phi = 2 * std::numbers::pi * i / nPhi, theta = std::numbers::pi * j / nTheta;
    return Vec{std::cos(phi) * std::sin(theta), std::sin(phi) * std::sin(theta),
               std::cos(theta)};
  };
  const auto point = [&](const Vec& n) { return Add(center, Scaled(n, radius)); };
  for (std::int32_t i = 0; i < nPhi; ++i) {
    for (std::int32_t j = 0; j < nTheta; ++j) {
      const Vec n00 = unit(i, j), n10 = unit(i + 1, j), n11 = unit(i + 1, j + 1),
                n01 = unit(i, j + 1);
      // The two triangles share the diagonal n00 to n11. At each pole two corners of a patch
      // coincide, so one triangle shrinks to no area and the poles need no case of their own.
      NormalTriangle(point(n00), n00, point(n10), n10, point(n11), n11);
      NormalTriangle(point(n11), n11, point(n01), n01, point(n00), n00);
    }
  }
}

void Viskor_DrawCylinder3D(double bottomX, double bottomY, double bottomZ, double topX,
                           double topY, double topZ, double radius, std::int32_t nDivisions) {
  const Vec bottom{bottomX, bottomY, bottomZ}, top{topX, topY, topZ};
  // The axis comes from the two end points, so they must differ.
  const Ring ring(Sub(top, bottom), radius, nDivisions);
  for (std::int32_t k = 0; k < ring.n; ++k) {
    const Vec o0 = ring.offset(k), o1 = ring.offset(k + 1);
    // An offset points straight out from the axis, so it also serves as the normal, with the
    // length of the radius rather than 1. Only the side is drawn; both ends stay open.
    NormalTriangle(Add(bottom, o0), o0, Add(bottom, o1), o1, Add(top, o1), o1);
    NormalTriangle(Add(top, o1), o1, Add(top, o0), o0, Add(bottom, o0), o0);
  }
}

// Rim normals m_k = (a - o_k) x (o_k x a), with a = top - bottom; at the
// apex the mean of a sector's two.
void Viskor_DrawCone3D(double bottomX, double bottomY, double bottomZ, double topX, double topY,
                       double topZ, double radius, std::int32_t nDivisions) {
  const Vec bottom{bottomX, bottomY, bottomZ}, top{topX, topY, topZ};
  const Vec a = Sub(top, bottom);
  const Ring ring(a, radius, nDivisions);
  for (std::int32_t k = 0; k < ring.n; ++k) {
    const Vec o0 = ring.offset(k), o1 = ring.offset(k + 1);
    // m is perpendicular to the slant line from rim to apex and points outwards. With a = (0, 0,
    // 2) and o = (1, 0, 0), a - o is (-1, 0, 2), o x a is (0, -2, 0) and m is (4, 0, 2). Its
    // length is not 1.
    const Vec m0 = Cross(Sub(a, o0), Cross(o0, a)), m1 = Cross(Sub(a, o1), Cross(o1, a));
    // The apex has no single normal, so each sector brings its own there. The base stays open.
    NormalTriangle(Add(bottom, o0), m0, Add(bottom, o1), m1, top, Scaled(Add(m0, m1), 0.5));
  }
}

void Viskor_DrawCircle3D(double centerX, double centerY, double centerZ, double normalX,
                         double normalY, double normalZ, double radius,
                         std::int32_t nDivisions) {
  const Vec center{centerX, centerY, centerZ};
  const Ring ring({normalX, normalY, normalZ}, radius, nDivisions);
  // A filled disc, drawn as a fan of plain triangles that meet at the centre; no normals are
  // passed with the vertices.
  for (std::int32_t k = 0; k < ring.n; ++k)
    Triangle(Add(center, ring.offset(k)), Add(center, ring.offset(k + 1)), center);
}
