// What the window shell asks of the window system: top-level panel and view
// windows, the panels' child controls, the view's OpenGL context, a timer
// and the message loop. The shell keeps every layout and every decision;
// a layer only makes what it is told and reports what the user does by
// calling viskor_gui_windows::ProcessControlEvent (a control's identifier)
// and viskor_gui_windows::ViewProcedure (view messages).
#pragma once

#include <cstdint>
#include <string>

namespace viskor_gui_windows {

// A window made by the layer and owned by it; the shell only hands it back.
class Window {
 public:
  virtual ~Window() = default;
};

// Pixels in the client area of the parent (child controls) or on the screen
// (top-level windows).
struct Rect {
  std::int32_t x, y, width, height;
};

class WindowLayer {
 public:
  virtual ~WindowLayer() = default;

  // Contact with the display; false when there is none.
  virtual bool RegisterPanelClass() = 0;
  // The view's kind of window: false when the display offers no OpenGL.
  virtual bool RegisterViewClass() = 0;

  // A panel whose client area is the rectangle; closing it only hides it.
  virtual Window* CreatePanel(const char* title, const Rect& client) = 0;
  // Child controls in the panel's fixed-pitch font. Those with an
  // identifier report it when clicked or, for an edit field, at every
  // change of its text.
  virtual Window* CreateLabel(Window* panel, const Rect& rect, const char* text) = 0;
  virtual Window* CreateButton(Window* panel, const Rect& rect, const char* text,
                               std::int32_t controlId) = 0;
  virtual Window* CreateCheckBox(Window* panel, const Rect& rect, const char* text,
                                 std::int32_t isChecked, std::int32_t controlId) = 0;
  virtual Window* CreateGroupBox(Window* panel, const Rect& rect, const char* text) = 0;
  virtual Window* CreateRadioButton(Window* panel, const Rect& rect, const char* text,
                                    std::int32_t isChecked, std::int32_t controlId) = 0;
  virtual Window* CreateEdit(Window* panel, const Rect& rect, const char* text,
                             std::int32_t controlId) = 0;
  virtual void SetCheck(Window* button, std::int32_t isChecked) = 0;
  // At most maxLength characters of an edit field's text.
  virtual std::string GetText(Window* edit, std::int32_t maxLength) = 0;

  // The view: client area of the rectangle, double-buffered RGBA with 32
  // depth bits (24 when 32 are not offered) on a compatibility context; null
  // when no such window can be made. Its messages start with VIEW_CREATE,
  // delivered with the context current, and end with VIEW_DESTROY.
  virtual Window* CreateView(const char* title, const Rect& client) = 0;
  // Makes the view's context current; false when it has none (yet or any
  // more).
  virtual bool MakeCurrent(Window* view) = 0;
  // Shows the frame drawn in the back buffer.
  virtual void SwapBuffers(Window* view) = 0;
  // Glyphs of a fixed-pitch font for the characters 0 to 127 into the 128
  // display lists from base; the view's context is current.
  virtual void FillGlyphLists(std::uint32_t base) = 0;
  // VIEW_TIMER to the view every periodMs milliseconds, to the end of the
  // program.
  virtual void StartTimer(Window* view, std::int32_t periodMs) = 0;

  virtual void ShowWindow(Window* window) = 0;
  // Handles messages until none can come any more; the programs end through
  // their own routines. Returns the exit status.
  virtual int RunMessageLoop() = 0;
};

}  // namespace viskor_gui_windows
