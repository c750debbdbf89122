// The 3-D mouse modes, the VIEW panel, the view rotation and the pick test.
#include "viskor_utility3d.hpp"

#include <cmath>

#include "tamrixlib/lib/tamrix_assert.hpp"
#include "viskor_graphics.hpp"
#include "viskor_gui_windows.hpp"
#include "viskor_math.hpp"

using viskor_utility3d::Mode3D;
using viskor_utility3d::Panel;

// The registry keeps the address of Mode3D.Mode, so a choice in the panel changes the mode with no
// callback. Item k stands for value k, so the labels below must stay in the order of
// Viskor_Mode3DType.
void Viskor_SetPanelInMode3D() {
  Viskor_AddInteger(&Mode3D.Mode, "Viskor_Mode3D");
  Viskor_SetLabel("mode");
  for (const char* item : {"other", "translate", "rotate_direction", "rotate_up_vector", "scale"})
    Viskor_AddIntegerItem(item);
}

// The value is stored unchecked. DefaultViewEventCallback accepts 0 to 4 and asserts on anything
// else at the next view event.
void Viskor_SetMode3D(std::int32_t mode) { Mode3D.Mode = mode; }

std::int32_t Viskor_GetMode3D() { return Mode3D.Mode; }

// otherCallback may be null; events of mode "other" are then dropped.
void Viskor_SetDefaultCallbackInMode3D(Viskor_CallbackType otherCallback) {
  Mode3D.OtherCallback = otherCallback;
  Viskor_SetViewEventCallback(viskor_utility3d::DefaultViewEventCallback);
}

// Stays on until viskor_utility3d::reset().
void Viskor_EnableDragInMode3D() { Mode3D.DragIsOn = 1; }

namespace {

// The difference of the largest magnitude: y over x when larger, then z
// over that when larger.
double LargestOf(double dx, double dy, double dz) {
  // Magnitudes are compared but the signed value is returned, so the sense of the gesture
  // survives: (3, -5, 4) gives -5. On a tie the earlier argument wins.
  double a = std::fabs(dy) > std::fabs(dx) ? dy : dx;
  if (std::fabs(dz) > std::fabs(a)) a = dz;
  return a;
}

// The centre back at the press, then moved by the world distance from the
// point under the mouse at the press to the one under it now.
void Translate(std::int32_t dcX, std::int32_t dcY, std::int32_t dcZ) {
  // A previous drag may have moved the centre already. Putting it back first measures q in the
  // same view as oldX, oldY, oldZ; otherwise the earlier shift would enter the difference.
  Viskor_SetViewCenter(Mode3D.oldCenterX, Mode3D.oldCenterY, Mode3D.oldCenterZ);
  double qx = 0, qy = 0, qz = 0;
  Viskor_GetPositionOfDc(&qx, &qy, &qz, dcX, dcY, dcZ);
  // The centre moves against the mouse, so the scene follows it: with oldX 1, qx 3 and oldCenterX
  // 0 the new centre x is -2.
  Viskor_SetViewCenter(Mode3D.oldCenterX - (qx - Mode3D.oldX),
                       Mode3D.oldCenterY - (qy - Mode3D.oldY),
                       Mode3D.oldCenterZ - (qz - Mode3D.oldZ));
}

void RecordDc(std::int32_t dcX, std::int32_t dcY, std::int32_t dcZ) {
  Mode3D.oldDcX = dcX;
  Mode3D.oldDcY = dcY;
  Mode3D.oldDcZ = dcZ;
}

// Each step turns by the movement since the last one, 200 pixels a radian.
void RotateXY(std::int32_t dcX, std::int32_t dcY, std::int32_t dcZ) {
  // A move of 50 pixels gives an offset of 0.25. The new position then becomes the base of the
  // next step; without that, each drag would add the earlier movement again to a view that has
  // already turned.
  Viskor_RotateView((dcX - Mode3D.oldDcX) / 200.0, (dcY - Mode3D.oldDcY) / 200.0, 0);
  RecordDc(dcX, dcY, dcZ);
}

void RotateZ(std::int32_t dcX, std::int32_t dcY, std::int32_t dcZ) {
  // Only the third offset is passed, so the direction stays and the up vector alone turns.
  // Movements of 20, -60 and 0 pixels give -0.3.
  Viskor_RotateView(0, 0,
                    LargestOf((dcX - Mode3D.oldDcX) / 200.0, (dcY - Mode3D.oldDcY) / 200.0,
                              (dcZ - Mode3D.oldDcZ) / 200.0));
  RecordDc(dcX, dcY, dcZ);
}

// factor = 1 + (largest movement since the press) / 500, at least 0.1;
// size = size at the press / factor.
void Scale(std::int32_t dcX, std::int32_t dcY, std::int32_t dcZ) {
  // Unlike the rotations, this does not move the recorded position. Each drag starts again from
  // the press and from oldViewSize, so steps do not compound. A movement of +250 gives factor 1.5,
  // and a size of 3 becomes 2.
  double factor = LargestOf(dcX - Mode3D.oldDcX, dcY - Mode3D.oldDcY, dcZ - Mode3D.oldDcZ) /
                      500.0 +
                  1.0;
  // A movement of -500 would make the factor zero and a longer one negative. The floor limits one
  // gesture to ten times the size at the press.
  if (factor < 0.1) factor = 0.1;
  Viskor_SetViewSize(Mode3D.oldViewSize / factor);
}

// Saves the state that Act needs later: translation works from world points, the other modes from
// pixel positions.
void Press(std::int32_t dcX, std::int32_t dcY, std::int32_t dcZ) {
  switch (Mode3D.Mode) {
    case VISKOR_MODE3D_TRANSLATE:
      Viskor_GetViewCenter(&Mode3D.oldCenterX, &Mode3D.oldCenterY, &Mode3D.oldCenterZ);
      Viskor_GetPositionOfDc(&Mode3D.oldX, &Mode3D.oldY, &Mode3D.oldZ, dcX, dcY, dcZ);
      break;
    case VISKOR_MODE3D_SCALE:
      Mode3D.oldViewSize = Viskor_GetViewSize();
      RecordDc(dcX, dcY, dcZ);
      break;
    default:
      RecordDc(dcX, dcY, dcZ);
  }
}

// Relies on the state left by Press in the same mode. The view is redrawn once, after the change.
void Act(std::int32_t dcX, std::int32_t dcY, std::int32_t dcZ) {
  switch (Mode3D.Mode) {
    case VISKOR_MODE3D_TRANSLATE:
      Translate(dcX, dcY, dcZ);
      break;
    case VISKOR_MODE3D_ROTATE_DIRECTION:
      RotateXY(dcX, dcY, dcZ);
      break;
    case VISKOR_MODE3D_ROTATE_UP_VECTOR:
      RotateZ(dcX, dcY, dcZ);
      break;
    case VISKOR_MODE3D_SCALE:
      Scale(dcX, dcY, dcZ);
      break;
  }
  Viskor_DrawView();
}

}  // namespace

// Mode "other" hands every event to the program's routine; the other modes
// record their gesture on the press and act on each drag (DragIsOn 1) or on
// the release (DragIsOn 0); key events are ignored.
void viskor_utility3d::DefaultViewEventCallback() {
  switch (Mode3D.Mode) {
    case VISKOR_MODE3D_OTHER:
      if (Mode3D.OtherCallback != nullptr) Mode3D.OtherCallback();
      return;
    case VISKOR_MODE3D_TRANSLATE:
    case VISKOR_MODE3D_ROTATE_DIRECTION:
    case VISKOR_MODE3D_ROTATE_UP_VECTOR:
    case VISKOR_MODE3D_SCALE:
      break;
    default:
      TAMRIX_ASSERT(0);
  }
  std::int32_t dcX = 0, dcY = 0, dcZ = 0;
  Viskor_GetPointingDevicePositionDc(&dcX, &dcY, &dcZ);
  // Drag and release exclude each other through DragIsOn: either the gesture is applied in steps
  // and the release adds nothing, or the whole movement is applied once at the end.
  switch (Viskor_GetViewEvent()) {
    case VISKOR_EVENT_POINTING_DEVICE_PRESS:
      Press(dcX, dcY, dcZ);
      break;
    case VISKOR_EVENT_POINTING_DEVICE_DRAG:
      if (Mode3D.DragIsOn == 1) Act(dcX, dcY, dcZ);
      break;
    case VISKOR_EVENT_POINTING_DEVICE_RELEASE:
      if (Mode3D.DragIsOn == 0) Act(dcX, dcY, dcZ);
      break;
    default:
      break;
  }
}

// Copies the panel's fields to the view. Mouse gestures do not write these fields, so after one
// "get params" must come first, or this brings the older view back.
void viskor_utility3d::UpdateView() {
  Viskor_SetViewSize(Panel.Size);
  Viskor_SetViewCenter(Panel.CenterX, Panel.CenterY, Panel.CenterZ);
  Viskor_SetViewDirection(Panel.DirectionX, Panel.DirectionY, Panel.DirectionZ);
  Viskor_SetViewUpVector(Panel.UpVectorX, Panel.UpVectorY, Panel.UpVectorZ);
  Viskor_DrawView();
}

void viskor_utility3d::GetViewParameter() {
  Panel.Size = Viskor_GetViewSize();
  Viskor_GetViewCenter(&Panel.CenterX, &Panel.CenterY, &Panel.CenterZ);
  Viskor_GetViewDirection(&Panel.DirectionX, &Panel.DirectionY, &Panel.DirectionZ);
  Viskor_GetViewUpVector(&Panel.UpVectorX, &Panel.UpVectorY, &Panel.UpVectorZ);
}

void Viskor_SetPanelInView3D() {
  // Loads the current view first, so that the fields start from it and not from the defaults of
  // View3DPanel.
  viskor_utility3d::GetViewParameter();
  Viskor_AddComment();
  Viskor_SetLabel("VIEW");
  // The table lasts only for this call, but the registry keeps the value pointers. They must
  // therefore point to static data such as Panel.
  const struct {
    double* value;
    const char* name;
    const char* label;
  } reals[] = {
      {&Panel.Size, "Viskor_Size", "size"},
      {&Panel.CenterX, "Viskor_CenterX", "center x"},
      {&Panel.CenterY, "Viskor_CenterY", "center y"},
      {&Panel.CenterZ, "Viskor_CenterZ", "center z"},
      {&Panel.DirectionX, "Viskor_DirectionX", "dir x"},
      {&Panel.DirectionY, "Viskor_DirectionY", "dir y"},
      {&Panel.DirectionZ, "Viskor_DirectionZ", "dir z"},
      {&Panel.UpVectorX, "Viskor_UpVectorX", "up x"},
      {&Panel.UpVectorY, "Viskor_UpVectorY", "up y"},
      {&Panel.UpVectorZ, "Viskor_UpVectorZ", "up z"},
  };
  for (const auto& r : reals) {
    // The label goes to the newest property, so it must be set before the next one is added.
    Viskor_AddReal(r.value, r.name);
    Viskor_SetLabel(r.label);
  }
  Viskor_AddCallback(viskor_utility3d::UpdateView, "Viskor_UpdateView");
  Viskor_SetLabel("update view");
  Viskor_AddCallback(viskor_utility3d::GetViewParameter, "Viskor_GetViewParameter");
  Viskor_SetLabel("get params");
}

// With d = (0, 0, 1) and up = (0, 1, 0) the axes are x = (1, 0, 0) and y = (0, 1, 0). An offsetX
// of 0.25 then makes the direction (-0.25, 0, 1), a step along the tangent that approximates a
// turn of 0.25 radian.
void Viskor_RotateView(double offsetX, double offsetY, double offsetZ) {
  double dx = 0, dy = 0, dz = 0, ux = 0, uy = 0, uz = 0;
  Viskor_GetViewDirection(&dx, &dy, &dz);
  Viskor_GetViewUpVector(&ux, &uy, &uz);
  double xx = 0, xy = 0, xz = 0, yx = 0, yy = 0, yz = 0;
  // x is up cross d, so the up vector must not be parallel to the direction, which would give a
  // zero product.
  Viskor_GetVectorProduct3D(&xx, &xy, &xz, ux, uy, uz, dx, dy, dz);
  Viskor_NormalizeVector3D(&xx, &xy, &xz, xx, xy, xz);
  // y is computed afresh because the stored up vector may lean along d; this one is perpendicular
  // to both d and x.
  Viskor_GetVectorProduct3D(&yx, &yy, &yz, dx, dy, dz, xx, xy, xz);
  Viskor_NormalizeVector3D(&yx, &yy, &yz, yx, yy, yz);
  Viskor_SetViewDirection(dx - offsetX * xx - offsetY * yx, dy - offsetX * xy - offsetY * yy,
                          dz - offsetX * xz - offsetY * yz);
  // Uses the old d, not the new direction. For a unit d the term offsetY d cancels the tilt of the
  // direction, so the two stay perpendicular as long as offsetX and offsetZ are not both nonzero;
  // the mouse modes never pass both.
  Viskor_SetViewUpVector(yx + offsetY * dx + offsetZ * xx, yy + offsetY * dy + offsetZ * xy,
                         yz + offsetY * dz + offsetZ * xz);
}

// q: the world point of the last pointing-device position; t = (p - q) . d;
// a hit when p lies within the tolerance of q + t d.
std::int32_t Viskor_PointingDeviceIsHit3D(double* parameter_OUT, double pX, double pY, double pZ,
                                          std::int32_t toleranceDc) {
  std::int32_t dcX = 0, dcY = 0, dcZ = 0;
  Viskor_GetPointingDevicePositionDc(&dcX, &dcY, &dcZ);
  double qx = 0, qy = 0, qz = 0, dx = 0, dy = 0, dz = 0;
  Viskor_GetPositionOfDc(&qx, &qy, &qz, dcX, dcY, dcZ);
  Viskor_GetViewDirection(&dx, &dy, &dz);
  // For a unit d, q + t d is the point of the line nearest to p. The depth is written on a miss
  // too.
  const double t = Viskor_GetScalarProduct3D(pX - qx, pY - qy, pZ - qz, dx, dy, dz);
  *parameter_OUT = t;
  const double distance =
      Viskor_GetVectorDistance3D(pX, pY, pZ, qx + t * dx, qy + t * dy, qz + t * dz);
  // View size over view pixels is the world length of a pixel. With size 2, 400 pixels and a
  // tolerance of 5 the limit is 0.025; a distance equal to it is a hit.
  return distance <= Viskor_GetViewSize() * toleranceDc / Viskor_GetViewSizeDc() ? 1 : 0;
}
