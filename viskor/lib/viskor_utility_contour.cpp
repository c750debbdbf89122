// The contour colour scale and its legends.
#include <cstdio>

#include "tamrixlib/lib/tamrix_assert.hpp"
#include "viskor_graphics.hpp"
#include "viskor_graphics_opengl.hpp"
#include "viskor_utility.hpp"

// Breakpoints at 5/21, 8/21, 11/21 and 16/21 of the grade.
void Viskor_GetContourColor(double* red_OUT, double* green_OUT, double* blue_OUT, double grade) {
  // The pieces meet at the breakpoints, so the colour has no jumps: 0 is blue, 5/21 cyan, 8/21
  // green, 11/21 yellow, 16/21 red and 1 magenta. Grade 0.5 is 10.5/21, which falls in the third
  // piece and gives r = 2.5/3 = 0.83 with full green.
  const double g = grade;
  double r = 0, gr = 0, b = 0;
  if (g < 0) {
    b = 1;
  } else if (g < 5.0 / 21) {
    gr = g / (5.0 / 21);
    b = 1;
  } else if (g < 8.0 / 21) {
    gr = 1;
    b = 1 - (g - 5.0 / 21) / (3.0 / 21);
  } else if (g < 11.0 / 21) {
    r = (g - 8.0 / 21) / (3.0 / 21);
    gr = 1;
  } else if (g < 16.0 / 21) {
    r = 1;
    gr = 1 - (g - 11.0 / 21) / (5.0 / 21);
  } else if (g < 1) {
    r = 1;
    b = (g - 16.0 / 21) / (5.0 / 21);
  } else {
    // Grades of 1 and above stay magenta, just as those below 0 stay blue. A NaN fails each
    // comparison and ends here too.
    r = 1;
    b = 1;
  }
  *red_OUT = r;
  *green_OUT = gr;
  *blue_OUT = b;
}

void Viskor_DrawContourTriangle(double x0, double y0, double z0, double grade0, double x1,
                                double y1, double z1, double grade1, double x2, double y2,
                                double z2, double grade2) {
  // The scale is evaluated at the three corners only. Corners graded 0 and 1 pass on blue and
  // magenta, with nothing of the green and yellow that lie between them, so large grade steps need
  // a finer mesh.
  double c[3][3];
  Viskor_GetContourColor(&c[0][0], &c[0][1], &c[0][2], grade0);
  Viskor_GetContourColor(&c[1][0], &c[1][1], &c[1][2], grade1);
  Viskor_GetContourColor(&c[2][0], &c[2][1], &c[2][2], grade2);
  Viskor_DrawColorInterpolatedTriangle(x0, y0, z0, c[0][0], c[0][1], c[0][2], x1, y1, z1,
                                       c[1][0], c[1][1], c[1][2], x2, y2, z2, c[2][0], c[2][1],
                                       c[2][2]);
}

namespace {

// The legend's frame in device pixels, q = sizeDc / 4, integer divisions.
struct LegendFrame {
  // The origin is the centre of the view. With sizeDc 100 in a 640 x 480 view, q is 25 and the
  // frame spans x 220 to 245 and y -215 to 215, leaving 75 pixels on its right for the labels.
  explicit LegendFrame(std::int32_t sizeDc) {
    std::int32_t w = 0, h = 0;
    Viskor_GetViewRangeDc(&w, &h);
    const std::int32_t q = sizeDc / 4;
    left = w / 2 - sizeDc;
    right = w / 2 - 3 * q;
    bottom = -h / 2 + q;
    top = h / 2 - q;
  }
  std::int32_t left, right, bottom, top;
};

struct World {
  double x, y, z;
};

// The drawing calls take world positions, so each legend point is converted from device pixels
// when it is drawn, which keeps the legend in place when the view changes.
World AtDc(std::int32_t dcX, std::int32_t dcY) {
  World p{};
  Viskor_GetPositionOfDc(&p.x, &p.y, &p.z, dcX, dcY, 0);
  return p;
}

// A "%4.1e" label in white at the device point.
void Label(std::int32_t dcX, std::int32_t dcY, double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%4.1e", value);
  const World p = AtDc(dcX, dcY);
  Viskor_SetColor(1, 1, 1);
  Viskor_DrawString(p.x, p.y, p.z, text);
}

}  // namespace

// Band i runs from y_i = bottom + (top - bottom) i / 10 to y_i+1, graded
// i / 10 to (i + 1) / 10; labels at the right end of each lower edge and at
// the top.
void Viskor_DrawContourMap(std::int32_t sizeDc, double minRange, double maxRange) {
  const LegendFrame f(sizeDc);
  for (std::int32_t i = 0; i < 10; ++i) {
    // Multiplying before dividing keeps the last edge exactly on top. Band i + 1 starts from the
    // same expression that ended band i, so no gap opens.
    const std::int32_t y0 = f.bottom + (f.top - f.bottom) * i / 10;
    const std::int32_t y1 = f.bottom + (f.top - f.bottom) * (i + 1) / 10;
    const double g0 = i / 10.0, g1 = (i + 1) / 10.0;
    const World l0 = AtDc(f.left, y0), r0 = AtDc(f.right, y0), r1 = AtDc(f.right, y1),
                l1 = AtDc(f.left, y1);
    // Both triangles share the diagonal l0 to r1 and turn the same way round.
    Viskor_DrawContourTriangle(l0.x, l0.y, l0.z, g0, r0.x, r0.y, r0.z, g0, r1.x, r1.y, r1.z, g1);
    Viskor_DrawContourTriangle(r1.x, r1.y, r1.z, g1, l1.x, l1.y, l1.z, g1, l0.x, l0.y, l0.z, g0);
  }
  for (std::int32_t i = 0; i < 10; ++i)
    Label(f.right, f.bottom + (f.top - f.bottom) * i / 10,
          minRange + (maxRange - minRange) / 10 * i);
  // Printed from maxRange itself, so no rounding of the step shows in it.
  Label(f.right, f.top, maxRange);
}

void Viskor_DrawLineContourMap(std::int32_t sizeDc, double minRange, double maxRange,
                               std::int32_t nGrades) {
  // nGrades divides the height, the grade and the range below.
  TAMRIX_ASSERT(0 < nGrades);
  const LegendFrame f(sizeDc);
  const World lb = AtDc(f.left, f.bottom), lt = AtDc(f.left, f.top), rb = AtDc(f.right, f.bottom),
              rt = AtDc(f.right, f.top);
  Viskor_SetColor(1, 1, 1);
  Viskor_DrawLine(lb.x, lb.y, lb.z, lt.x, lt.y, lt.z);
  Viskor_DrawLine(rb.x, rb.y, rb.z, rt.x, rt.y, rt.z);
  // Both ends are included: nGrades 4 draws five lines, graded 0, 0.25, 0.5, 0.75 and 1.
  for (std::int32_t i = 0; i <= nGrades; ++i) {
    const std::int32_t y = f.bottom + (f.top - f.bottom) * i / nGrades;
    double r = 0, g = 0, b = 0;
    Viskor_GetContourColor(&r, &g, &b, static_cast<double>(i) / nGrades);
    // Label sets white on each pass, so the level's colour has to be set again before its line.
    Viskor_SetColor(r, g, b);
    const World a = AtDc(f.left, y), e = AtDc(f.right, y);
    Viskor_DrawLine(a.x, a.y, a.z, e.x, e.y, e.z);
    Label(f.right, y, minRange + (maxRange - minRange) / nGrades * i);
  }
}
