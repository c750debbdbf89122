// Small 2-D and 3-D vector toolkit of float64: vectors pass as components,
// results through _OUT pointers, scalars as return values. The module
// tolerance decides when a vector is too short in the perpendicular rule.
#pragma once

// 2-D.
void Viskor_AssignVector2D(double* x_OUT, double* y_OUT, double x, double y);
void Viskor_AddVector2D(double* x_OUT, double* y_OUT, double x0, double y0, double x1, double y1);
// The first vector minus the second.
void Viskor_SubtractVector2D(double* x_OUT, double* y_OUT, double x0, double y0, double x1,
                             double y1);
void Viskor_MultiplyVector2D(double* x_OUT, double* y_OUT, double x, double y, double scale);
double Viskor_GetVectorLength2D(double x, double y);
// Divided by its length; a vector of length exactly 0 stays zero.
void Viskor_NormalizeVector2D(double* x_OUT, double* y_OUT, double x, double y);
double Viskor_GetScalarProduct2D(double x0, double y0, double x1, double y1);
double Viskor_GetVectorDistance2D(double x0, double y0, double x1, double y1);
void Viskor_GetMinVector2D(double* x_OUT, double* y_OUT, double x0, double y0, double x1,
                           double y1);
void Viskor_GetMaxVector2D(double* x_OUT, double* y_OUT, double x0, double y0, double x1,
                           double y1);
// (-y, x) normalised.
void Viskor_GetAnyPerpendicularDirection2D(double* x_OUT, double* y_OUT, double x, double y);

// 3-D.
void Viskor_AssignVector3D(double* x_OUT, double* y_OUT, double* z_OUT, double x, double y,
                           double z);
void Viskor_AddVector3D(double* x_OUT, double* y_OUT, double* z_OUT, double x0, double y0,
                        double z0, double x1, double y1, double z1);
void Viskor_SubtractVector3D(double* x_OUT, double* y_OUT, double* z_OUT, double x0, double y0,
                             double z0, double x1, double y1, double z1);
void Viskor_MultiplyVector3D(double* x_OUT, double* y_OUT, double* z_OUT, double x, double y,
                             double z, double scale);
double Viskor_GetVectorLength3D(double x, double y, double z);
void Viskor_NormalizeVector3D(double* x_OUT, double* y_OUT, double* z_OUT, double x, double y,
                              double z);
double Viskor_GetScalarProduct3D(double x0, double y0, double z0, double x1, double y1,
                                 double z1);
double Viskor_GetVectorDistance3D(double x0, double y0, double z0, double x1, double y1,
                                  double z1);
void Viskor_GetMinVector3D(double* x_OUT, double* y_OUT, double* z_OUT, double x0, double y0,
                           double z0, double x1, double y1, double z1);
void Viskor_GetMaxVector3D(double* x_OUT, double* y_OUT, double* z_OUT, double x0, double y0,
                           double z0, double x1, double y1, double z1);
// (y0 z1 - z0 y1, z0 x1 - x0 z1, x0 y1 - y0 x1).
void Viskor_GetVectorProduct3D(double* x_OUT, double* y_OUT, double* z_OUT, double x0,
                               double y0, double z0, double x1, double y1, double z1);
// Two unit vectors a and b perpendicular to v = (x, y, z) and to each other:
// a = v x (1, 0, 0), or v x (0, 1, 0) when that is shorter than the
// tolerance, normalised; b = normalised v x a. (a, b, v) is right-handed for
// a unit v.
void Viskor_GetAnyPerpendicularDirection3D(double* nx0_OUT, double* ny0_OUT, double* nz0_OUT,
                                           double* nx1_OUT, double* ny1_OUT, double* nz1_OUT,
                                           double x, double y, double z);

void Viskor_SetTolerance(double tolerance);
double Viskor_GetTolerance();

namespace viskor_math {
inline constexpr double initial_tolerance = 1e-07;
inline double Tolerance = initial_tolerance;
}  // namespace viskor_math
