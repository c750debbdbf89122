/*
 * Computes 2-D and 3-D vector arithmetic on plain double components. Inputs arrive by value and
 * nearly every vector result is written through the two Assign functions after it has been
 * computed, so an output may point at a variable that also supplied an input. Length is the base
 * for normalising and distance, and the vector product is the base for the 3-D perpendiculars. The
 * one piece of shared state is the tolerance, which only the 3-D perpendicular rule reads.
 */
#include "viskor_math.hpp"

#include <algorithm>
#include <cmath>

void Viskor_AssignVector2D(double* x_OUT, double* y_OUT, double x, double y) {
  *x_OUT = x;
  *y_OUT = y;
}

void Viskor_AddVector2D(double* x_OUT, double* y_OUT, double x0, double y0, double x1, double y1) {
  Viskor_AssignVector2D(x_OUT, y_OUT, x0 + x1, y0 + y1);
}

void Viskor_SubtractVector2D(double* x_OUT, double* y_OUT, double x0, double y0, double x1,
                             double y1) {
  Viskor_AssignVector2D(x_OUT, y_OUT, x0 - x1, y0 - y1);
}

void Viskor_MultiplyVector2D(double* x_OUT, double* y_OUT, double x, double y, double scale) {
  Viskor_AssignVector2D(x_OUT, y_OUT, x * scale, y * scale);
}

double Viskor_GetVectorLength2D(double x, double y) { return std::sqrt(x * x + y * y); }

// Scales (3, 4), of length 5, to (0.6, 0.8). The module tolerance plays no part here.
void Viskor_NormalizeVector2D(double* x_OUT, double* y_OUT, double x, double y) {
  double length = Viskor_GetVectorLength2D(x, y);
  // Dividing by 1 instead of 0 returns a zero vector as zero rather than as NaN.
  if (length == 0.0) length = 1.0;
  Viskor_AssignVector2D(x_OUT, y_OUT, x / length, y / length);
}

double Viskor_GetScalarProduct2D(double x0, double y0, double x1, double y1) {
  return x0 * x1 + y0 * y1;
}

double Viskor_GetVectorDistance2D(double x0, double y0, double x1, double y1) {
  return Viskor_GetVectorLength2D(x0 - x1, y0 - y1);
}

// Works on each component separately, so the result may be neither input: (1, 5) and (3, 2) give
// (1, 2). Together with the maximum this yields the corners of a bounding box.
void Viskor_GetMinVector2D(double* x_OUT, double* y_OUT, double x0, double y0, double x1,
                           double y1) {
  Viskor_AssignVector2D(x_OUT, y_OUT, std::min(x0, x1), std::min(y0, y1));
}

void Viskor_GetMaxVector2D(double* x_OUT, double* y_OUT, double x0, double y0, double x1,
                           double y1) {
  Viskor_AssignVector2D(x_OUT, y_OUT, std::max(x0, x1), std::max(y0, y1));
}

// A quarter turn from x towards y, then normalised: (3, 4) gives (-0.8, 0.6). A zero input gives a
// zero result, not a unit vector.
void Viskor_GetAnyPerpendicularDirection2D(double* x_OUT, double* y_OUT, double x, double y) {
  Viskor_NormalizeVector2D(x_OUT, y_OUT, -y, x);
}

void Viskor_AssignVector3D(double* x_OUT, double* y_OUT, double* z_OUT, double x, double y,
                           double z) {
  *x_OUT = x;
  *y_OUT = y;
  *z_OUT = z;
}

void Viskor_AddVector3D(double* x_OUT, double* y_OUT, double* z_OUT, double x0, double y0,
                        double z0, double x1, double y1, double z1) {
  Viskor_AssignVector3D(x_OUT, y_OUT, z_OUT, x0 + x1, y0 + y1, z0 + z1);
}

void Viskor_SubtractVector3D(double* x_OUT, double* y_OUT, double* z_OUT, double x0, double y0,
                             double z0, double x1, double y1, double z1) {
  Viskor_AssignVector3D(x_OUT, y_OUT, z_OUT, x0 - x1, y0 - y1, z0 - z1);
}

void Viskor_MultiplyVector3D(double* x_OUT, double* y_OUT, double* z_OUT, double x, double y,
                             double z, double scale) {
  Viskor_AssignVector3D(x_OUT, y_OUT, z_OUT, x * scale, y * scale, z * scale);
}

double Viskor_GetVectorLength3D(double x, double y, double z) {
  return std::sqrt(x * x + y * y + z * z);
}

// As in 2-D, only a length of exactly 0 is special; a short but nonzero length is still used as
// the divisor.
void Viskor_NormalizeVector3D(double* x_OUT, double* y_OUT, double* z_OUT, double x, double y,
                              double z) {
  double length = Viskor_GetVectorLength3D(x, y, z);
  if (length == 0.0) length = 1.0;
  Viskor_AssignVector3D(x_OUT, y_OUT, z_OUT, x / length, y / length, z / length);
}

double Viskor_GetScalarProduct3D(double x0, double y0, double z0, double x1, double y1,
                                 double z1) {
  return x0 * x1 + y0 * y1 + z0 * z1;
}

double Viskor_GetVectorDistance3D(double x0, double y0, double z0, double x1, double y1,
                                  double z1) {
  return Viskor_GetVectorLength3D(x0 - x1, y0 - y1, z0 - z1);
}

// Component by component, as in 2-D.
void Viskor_GetMinVector3D(double* x_OUT, double* y_OUT, double* z_OUT, double x0, double y0,
                           double z0, double x1, double y1, double z1) {
  Viskor_AssignVector3D(x_OUT, y_OUT, z_OUT, std::min(x0, x1), std::min(y0, y1),
                        std::min(z0, z1));
}

void Viskor_GetMaxVector3D(double* x_OUT, double* y_OUT, double* z_OUT, double x0, double y0,
                           double z0, double x1, double y1, double z1) {
  Viskor_AssignVector3D(x_OUT, y_OUT, z_OUT, std::max(x0, x1), std::max(y0, y1),
                        std::max(z0, z1));
}

// The order of the operands sets the sign: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping
// them gives (0, 0, -1).
void Viskor_GetVectorProduct3D(double* x_OUT, double* y_OUT, double* z_OUT, double x0,
                               double y0, double z0, double x1, double y1, double z1) {
  Viskor_AssignVector3D(x_OUT, y_OUT, z_OUT, y0 * z1 - z0 * y1, z0 * x1 - x0 * z1,
                        x0 * y1 - y0 * x1);
}

// For v = (0, 0, 1) the first product is (0, 1, 0), which becomes a, and v x a gives b = (-1, 0,
// 0). A zero v leaves both results zero.
void Viskor_GetAnyPerpendicularDirection3D(double* nx0_OUT, double* ny0_OUT, double* nz0_OUT,
                                           double* nx1_OUT, double* ny1_OUT, double* nz1_OUT,
                                           double x, double y, double z) {
  double ax = 0, ay = 0, az = 0;
  Viskor_GetVectorProduct3D(&ax, &ay, &az, x, y, z, 1.0, 0.0, 0.0);
  // The product with the x axis has length sqrt(y * y + z * z), which vanishes when v lies along
  // that axis. For v = (2, 0, 0) the y axis takes over, giving a = (0, 0, 1) and b = (0, -1, 0).
  // The length is compared before normalising, so the scale of v counts as well as its direction.
  if (Viskor_GetVectorLength3D(ax, ay, az) < viskor_math::Tolerance)
    Viskor_GetVectorProduct3D(&ax, &ay, &az, x, y, z, 0.0, 1.0, 0.0);
  Viskor_NormalizeVector3D(nx0_OUT, ny0_OUT, nz0_OUT, ax, ay, az);
  double bx = 0, by = 0, bz = 0;
  // Reads a back through its output pointers, so a must be stored before this step.
  Viskor_GetVectorProduct3D(&bx, &by, &bz, x, y, z, *nx0_OUT, *ny0_OUT, *nz0_OUT);
  Viskor_NormalizeVector3D(nx1_OUT, ny1_OUT, nz1_OUT, bx, by, bz);
}

// Stored without a check and shared by all callers. At 0 or below, the fallback axis is never
// chosen.
void Viskor_SetTolerance(double tolerance) { viskor_math::Tolerance = tolerance; }

double Viskor_GetTolerance() { return viskor_math::Tolerance; }
