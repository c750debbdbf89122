// Ready-made 3-D interaction and decoration: the mouse modes that move, turn
// and scale the view, the VIEW panel, the view rotation, the pick test of a
// point, and marks and solids drawn in world coordinates. Marks are sized
// in pixels (sizeDc), so they keep their size on the screen when the view
// is scaled.
#pragma once

#include <cstdint>

#include "viskor_uims.hpp"

enum Viskor_Mode3DType : std::int32_t {
  VISKOR_MODE3D_OTHER = 0,
  VISKOR_MODE3D_TRANSLATE = 1,
  VISKOR_MODE3D_ROTATE_DIRECTION = 2,
  VISKOR_MODE3D_ROTATE_UP_VECTOR = 3,
  VISKOR_MODE3D_SCALE = 4,
};

// The choice "mode" (property "Viskor_Mode3D").
void Viskor_SetPanelInMode3D();
void Viskor_SetMode3D(std::int32_t mode);
std::int32_t Viskor_GetMode3D();
// Registers the mode handler as the view-event callback; otherCallback gets
// the events of mode "other".
void Viskor_SetDefaultCallbackInMode3D(Viskor_CallbackType otherCallback);
// The modes act on every drag instead of on the release only.
void Viskor_EnableDragInMode3D();
// The VIEW panel: size, centre, direction and up vector, "update view" and
// "get params".
void Viskor_SetPanelInView3D();
// New direction d - offsetX x - offsetY y and up vector y + offsetY d +
// offsetZ x, with x, y the screen axes.
void Viskor_RotateView(double offsetX, double offsetY, double offsetZ);
// Whether the point lies within toleranceDc pixels of the line of sight
// through the last pointing-device position; parameter_OUT: its depth along
// that line, positive towards the eye.
std::int32_t Viskor_PointingDeviceIsHit3D(double* parameter_OUT, double pX, double pY, double pZ,
                                          std::int32_t toleranceDc);

void Viskor_DrawBox3D(double x0, double y0, double z0, double x1, double y1, double z1);
void Viskor_DrawCrossMark3D(double x, double y, double z, std::int32_t sizeDc);
void Viskor_DrawDiamondMark3D(double x, double y, double z, std::int32_t sizeDc,
                              std::int32_t isFilled);
void Viskor_DrawCubeMark3D(double x, double y, double z, std::int32_t sizeDc,
                           std::int32_t isFilled);
// White world axes sizeDc pixels in from the lower left corner.
void Viskor_DrawCoordinateSystem3D(std::int32_t sizeDc);
void Viskor_DrawSphere3D(double centerX, double centerY, double centerZ, double radius,
                         std::int32_t nDivisions);
void Viskor_DrawCylinder3D(double bottomX, double bottomY, double bottomZ, double topX,
                           double topY, double topZ, double radius, std::int32_t nDivisions);
void Viskor_DrawCone3D(double bottomX, double bottomY, double bottomZ, double topX, double topY,
                       double topZ, double radius, std::int32_t nDivisions);
void Viskor_DrawCircle3D(double centerX, double centerY, double centerZ, double normalX,
                         double normalY, double normalZ, double radius,
                         std::int32_t nDivisions);

// Module data.
namespace viskor_utility3d {

struct Mode3DState {
  std::int32_t Mode = VISKOR_MODE3D_OTHER;
  Viskor_CallbackType OtherCallback = nullptr;
  std::int32_t DragIsOn = 0;
  // Gesture state from the press.
  double oldX = 0, oldY = 0, oldZ = 0;
  double oldCenterX = 0, oldCenterY = 0, oldCenterZ = 0;
  std::int32_t oldDcX = 0, oldDcY = 0, oldDcZ = 0;
  double oldViewSize = 1;
};

struct View3DPanel {
  double Size = 1;
  double CenterX = 0, CenterY = 0, CenterZ = 0;
  double DirectionX = 0, DirectionY = 0, DirectionZ = 1;
  double UpVectorX = 0, UpVectorY = 1, UpVectorZ = 0;
};

inline Mode3DState Mode3D;
inline View3DPanel Panel;

void DefaultViewEventCallback();
void UpdateView();
void GetViewParameter();

inline void reset() {
  Mode3D = Mode3DState{};
  Panel = View3DPanel{};
}

}  // namespace viskor_utility3d
