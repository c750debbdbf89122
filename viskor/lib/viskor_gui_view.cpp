// The view window's messages, its context and its frames.
#include <cstring>

#include "viskor_graphics.hpp"
#include "viskor_graphics_opengl.hpp"
#include "viskor_gui_windows.hpp"

namespace viskor_gui_windows {

namespace {

// Set while a frame is being drawn, so that reading the view from inside
// the redraw callback reads the frame as it stands instead of drawing anew.
bool FrameIsBeingDrawn = false;

void CallViewEventCallback() {
  if (ViewEventCallback != nullptr) ViewEventCallback();
}

void PointingDeviceEvent(std::int32_t eventType, std::int32_t mouseX, std::int32_t mouseY) {
  std::int32_t dcX = 0, dcY = 0, dcZ = 0;
  GetDcOfMouse(mouseX, mouseY, &dcX, &dcY, &dcZ);
  Viskor_SetPointingDeviceEvent(eventType, dcX, dcY, dcZ);
  CallViewEventCallback();
}

// The view's context made current; false when there is none.
bool ViewContextIsCurrent() {
  return ViewRc != 0 && ViewWindow != nullptr && Layer->MakeCurrent(ViewWindow);
}

}  // namespace

void GetDcOfMouse(std::int32_t mouseX, std::int32_t mouseY, std::int32_t* dcX_OUT,
                  std::int32_t* dcY_OUT, std::int32_t* dcZ_OUT) {
  std::int32_t width = 0, height = 0;
  Viskor_GetViewRangeDc(&width, &height);
  *dcX_OUT = mouseX - width / 2;
  *dcY_OUT = height / 2 - mouseY;
  *dcZ_OUT = 0;
}

void InitializeOpenGL() { ViewRc = Layer->MakeCurrent(ViewWindow) ? 1 : 0; }

// The renderer's state, then the glyphs of the font into its lists.
void RealizeViewContents() {
  if (ViewRc == 0) return;
  Renderer.realizeWindow();
  Layer->FillGlyphLists(Viskor_GetOpenGLCharBase());
}

void TerminateOpenGL() { ViewRc = 0; }

void DrawFrame() {
  FrameIsBeingDrawn = true;
  Renderer.startDrawing();
  if (ViewRedrawCallback != nullptr) ViewRedrawCallback();
  Renderer.endDrawing();
  FrameIsBeingDrawn = false;
}

void RedrawView() {
  if (ViewRc == 0) return;
  DrawFrame();
  Layer->SwapBuffers(ViewWindow);
}

void ProcessViewControlEvent() {}

void ViewProcedure(const ViewMessage& message) {
  switch (message.type) {
    case VIEW_CREATE:
      InitializeOpenGL();
      RealizeViewContents();
      break;
    case VIEW_DESTROY:
      TerminateOpenGL();
      break;
    case VIEW_SIZE:
      Viskor_SetViewRangeDc(message.x, message.y);
      break;
    case VIEW_PAINT:
      RedrawView();
      break;
    case VIEW_CHAR:
      Viskor_SetKeyEvent(message.x);
      CallViewEventCallback();
      break;
    case VIEW_LEFT_BUTTON_DOWN:
      PointingDeviceEvent(VISKOR_EVENT_POINTING_DEVICE_PRESS, message.x, message.y);
      ViewIsDragging = 1;
      break;
    case VIEW_MOUSE_MOVE:
      if (ViewIsDragging)
        PointingDeviceEvent(VISKOR_EVENT_POINTING_DEVICE_DRAG, message.x, message.y);
      break;
    case VIEW_LEFT_BUTTON_UP:
      PointingDeviceEvent(VISKOR_EVENT_POINTING_DEVICE_RELEASE, message.x, message.y);
      ViewIsDragging = 0;
      break;
    case VIEW_TIMER:
      if (Viskor_CallbackType idle = Viskor_GetIdleEventCallback(); idle != nullptr) idle();
      break;
    case VIEW_COMMAND:
      ProcessViewControlEvent();
      break;
  }
}

}  // namespace viskor_gui_windows

using namespace viskor_gui_windows;

void Viskor_DrawView() {
  if (!ViewContextIsCurrent()) return;
  DrawFrame();
  Layer->SwapBuffers(ViewWindow);
}

// The frame is drawn into the back buffer and read before it is shown, so
// that the image does not depend on what the window shows or hides.
void Viskor_GetViewImage(unsigned char* image_OUT) {
  std::int32_t width = 0, height = 0;
  Viskor_GetViewRangeDc(&width, &height);
  if (!ViewContextIsCurrent()) {
    std::memset(image_OUT, 0, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    return;
  }
  if (FrameIsBeingDrawn) {
    viskor_graphics_opengl::ReadViewPixels(image_OUT);
    return;
  }
  DrawFrame();
  viskor_graphics_opengl::ReadViewPixels(image_OUT);
  Layer->SwapBuffers(ViewWindow);
}
