// State of the one 3-D view and its last event, and the conversions between
// device coordinates (integer pixels from the view centre, y up), view
// coordinates (the same axes in world units) and world coordinates.
#pragma once

#include <cstdint>

enum Viskor_EventType : std::int32_t {
  VISKOR_EVENT_POINTING_DEVICE_PRESS = 0,    // left button pressed
  VISKOR_EVENT_POINTING_DEVICE_DRAG = 1,     // moved with the button held
  VISKOR_EVENT_POINTING_DEVICE_RELEASE = 2,  // released
  VISKOR_EVENT_KEY = 3,                      // character key
};

void Viskor_SetViewSize(double size);
double Viskor_GetViewSize();
void Viskor_SetViewCenter(double x, double y, double z);
void Viskor_GetViewCenter(double* x_OUT, double* y_OUT, double* z_OUT);
// Direction and up vector are stored normalised; the up vector need not be
// perpendicular to the direction.
void Viskor_SetViewDirection(double x, double y, double z);
void Viskor_GetViewDirection(double* x_OUT, double* y_OUT, double* z_OUT);
void Viskor_SetViewUpVector(double x, double y, double z);
void Viskor_GetViewUpVector(double* x_OUT, double* y_OUT, double* z_OUT);
void Viskor_SetPerspectiveViewFlag(std::int32_t flag);
std::int32_t Viskor_GetPerspectiveViewFlag();
// View size in pixels; values below 1 are stored as 1.
void Viskor_SetViewRangeDc(std::int32_t widthDc, std::int32_t heightDc);
void Viskor_GetViewRangeDc(std::int32_t* widthDc_OUT, std::int32_t* heightDc_OUT);
// The pixels that View_size spans: half the smaller side, at least 1.
std::int32_t Viskor_GetViewSizeDc();

// vc = dc x View_size / Viskor_GetViewSizeDc().
void Viskor_GetVcOfDc(double* vcX_OUT, double* vcY_OUT, double* vcZ_OUT, std::int32_t dcX,
                      std::int32_t dcY, std::int32_t dcZ);
// position = centre + vcX x + vcY y + vcZ d, with d the direction,
// x = normalised (up x d) and y = normalised (d x x).
void Viskor_GetPositionOfVc(double* x_OUT, double* y_OUT, double* z_OUT, double vcX,
                            double vcY, double vcZ);
void Viskor_GetPositionOfDc(double* x_OUT, double* y_OUT, double* z_OUT, std::int32_t dcX,
                            std::int32_t dcY, std::int32_t dcZ);

void Viskor_SetPointingDeviceEvent(std::int32_t eventType, std::int32_t dcX, std::int32_t dcY,
                                   std::int32_t dcZ);
// A key event leaves the pointing-device position as it was.
void Viskor_SetKeyEvent(std::int32_t keyChar);
std::int32_t Viskor_GetViewEvent();
void Viskor_GetPointingDevicePositionDc(std::int32_t* dcX_OUT, std::int32_t* dcY_OUT,
                                        std::int32_t* dcZ_OUT);
std::int32_t Viskor_GetKeyChar();

// Module data; programs go through the operations above.
namespace viskor_graphics {

struct ViewState {
  double View_size = 1.0;
  double View_centerX = 0.0, View_centerY = 0.0, View_centerZ = 0.0;
  double View_directionX = 0.0, View_directionY = 0.0, View_directionZ = 1.0;
  double View_upVectorX = 0.0, View_upVectorY = 1.0, View_upVectorZ = 0.0;
  std::int32_t View_perspectiveViewFlag = 0;
  std::int32_t View_widthDc = 100, View_heightDc = 100;
  std::int32_t View_eventType = 0;
  std::int32_t View_pointingDeviceDcX = 0, View_pointingDeviceDcY = 0,
               View_pointingDeviceDcZ = 0;
  std::int32_t View_keyChar = 0;
};

inline ViewState View;

// Back to the initial view.
inline void reset() { View = ViewState{}; }

}  // namespace viskor_graphics
