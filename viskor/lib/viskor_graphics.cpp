/*
 * Holds one shared view record and turns pixel offsets into world points. Setters write the record
 * and getters copy from it, so a conversion uses the size, centre, axes and pixel range set last.
 * A pixel is first scaled to view coordinates, then laid along axes rebuilt from the direction and
 * up vector at each call. The last event lives in the same record, and a newer event replaces it,
 * so a handler should read the event type before the position or key.
 */
#include "viskor_graphics.hpp"

#include <algorithm>

#include "viskor_math.hpp"

using viskor_graphics::View;

void Viskor_SetViewSize(double size) { View.View_size = size; }

double Viskor_GetViewSize() { return View.View_size; }

void Viskor_SetViewCenter(double x, double y, double z) {
  Viskor_AssignVector3D(&View.View_centerX, &View.View_centerY, &View.View_centerZ, x, y, z);
}

void Viskor_GetViewCenter(double* x_OUT, double* y_OUT, double* z_OUT) {
  Viskor_AssignVector3D(x_OUT, y_OUT, z_OUT, View.View_centerX, View.View_centerY,
                        View.View_centerZ);
}

// Unit length matters to the users of the direction: a depth in view coordinates, or an eye
// distance multiplied by it, is then a length in world units.
void Viskor_SetViewDirection(double x, double y, double z) {
  Viskor_NormalizeVector3D(&View.View_directionX, &View.View_directionY, &View.View_directionZ,
                           x, y, z);
}

void Viskor_GetViewDirection(double* x_OUT, double* y_OUT, double* z_OUT) {
  Viskor_AssignVector3D(x_OUT, y_OUT, z_OUT, View.View_directionX, View.View_directionY,
                        View.View_directionZ);
}

// Stored as given apart from its length; it is not turned to fit the direction, which
// Viskor_GetPositionOfVc does for itself.
void Viskor_SetViewUpVector(double x, double y, double z) {
  Viskor_NormalizeVector3D(&View.View_upVectorX, &View.View_upVectorY, &View.View_upVectorZ, x,
                           y, z);
}

void Viskor_GetViewUpVector(double* x_OUT, double* y_OUT, double* z_OUT) {
  Viskor_AssignVector3D(x_OUT, y_OUT, z_OUT, View.View_upVectorX, View.View_upVectorY,
                        View.View_upVectorZ);
}

void Viskor_SetPerspectiveViewFlag(std::int32_t flag) { View.View_perspectiveViewFlag = flag; }

std::int32_t Viskor_GetPerspectiveViewFlag() { return View.View_perspectiveViewFlag; }

void Viskor_SetViewRangeDc(std::int32_t widthDc, std::int32_t heightDc) {
  // The projection divides by the width or the height, so neither may be zero.
  View.View_widthDc = std::max(widthDc, 1);
  View.View_heightDc = std::max(heightDc, 1);
}

void Viskor_GetViewRangeDc(std::int32_t* widthDc_OUT, std::int32_t* heightDc_OUT) {
  *widthDc_OUT = View.View_widthDc;
  *heightDc_OUT = View.View_heightDc;
}

// The division is integral: a view of 640 x 480 gives 240, and a smaller side of 101 gives 50.
std::int32_t Viskor_GetViewSizeDc() {
  // At least 1, so that a one-pixel view divides by no zero.
  return std::max(std::min(View.View_widthDc, View.View_heightDc) / 2, 1);
}

void Viskor_GetVcOfDc(double* vcX_OUT, double* vcY_OUT, double* vcZ_OUT, std::int32_t dcX,
                      std::int32_t dcY, std::int32_t dcZ) {
  // World units per pixel, the same on all three axes. With View_size 2 and a 640 x 480 view it is
  // 2 / 240, so 120 pixels up become 1.0.
  const double scale = View.View_size / Viskor_GetViewSizeDc();
  Viskor_MultiplyVector3D(vcX_OUT, vcY_OUT, vcZ_OUT, dcX, dcY, dcZ, scale);
}

// The perspective flag plays no part: offsets are laid along the axes without foreshortening.
void Viskor_GetPositionOfVc(double* x_OUT, double* y_OUT, double* z_OUT, double vcX,
                            double vcY, double vcZ) {
  const double dx = View.View_directionX, dy = View.View_directionY, dz = View.View_directionZ;
  double xx = 0, xy = 0, xz = 0;
  // The up vector must not be parallel to the direction, or this product is zero and gives no x
  // axis. In the initial view, up (0, 1, 0) and direction (0, 0, 1) give x = (1, 0, 0).
  Viskor_GetVectorProduct3D(&xx, &xy, &xz, View.View_upVectorX, View.View_upVectorY,
                            View.View_upVectorZ, dx, dy, dz);
  // Needed because the product is shorter than 1 when the up vector is not perpendicular to the
  // direction.
  Viskor_NormalizeVector3D(&xx, &xy, &xz, xx, xy, xz);
  double yx = 0, yy = 0, yz = 0;
  // Gives the up axis actually used, perpendicular to both others; in the initial view it is (0,
  // 1, 0).
  Viskor_GetVectorProduct3D(&yx, &yy, &yz, dx, dy, dz, xx, xy, xz);
  Viskor_NormalizeVector3D(&yx, &yy, &yz, yx, yy, yz);
  *x_OUT = View.View_centerX + vcX * xx + vcY * yx + vcZ * dx;
  *y_OUT = View.View_centerY + vcX * xy + vcY * yy + vcZ * dy;
  *z_OUT = View.View_centerZ + vcX * xz + vcY * yz + vcZ * dz;
}

void Viskor_GetPositionOfDc(double* x_OUT, double* y_OUT, double* z_OUT, std::int32_t dcX,
                            std::int32_t dcY, std::int32_t dcZ) {
  double vcX = 0, vcY = 0, vcZ = 0;
  Viskor_GetVcOfDc(&vcX, &vcY, &vcZ, dcX, dcY, dcZ);
  Viskor_GetPositionOfVc(x_OUT, y_OUT, z_OUT, vcX, vcY, vcZ);
}

// The last key stays in the record, so Viskor_GetKeyChar describes the current event only when the
// type is VISKOR_EVENT_KEY.
void Viskor_SetPointingDeviceEvent(std::int32_t eventType, std::int32_t dcX, std::int32_t dcY,
                                   std::int32_t dcZ) {
  View.View_eventType = eventType;
  View.View_pointingDeviceDcX = dcX;
  View.View_pointingDeviceDcY = dcY;
  View.View_pointingDeviceDcZ = dcZ;
}

void Viskor_SetKeyEvent(std::int32_t keyChar) {
  View.View_eventType = VISKOR_EVENT_KEY;
  View.View_keyChar = keyChar;
}

std::int32_t Viskor_GetViewEvent() { return View.View_eventType; }

void Viskor_GetPointingDevicePositionDc(std::int32_t* dcX_OUT, std::int32_t* dcY_OUT,
                                        std::int32_t* dcZ_OUT) {
  *dcX_OUT = View.View_pointingDeviceDcX;
  *dcY_OUT = View.View_pointingDeviceDcY;
  *dcZ_OUT = View.View_pointingDeviceDcZ;
}

std::int32_t Viskor_GetKeyChar() { return View.View_keyChar; }
