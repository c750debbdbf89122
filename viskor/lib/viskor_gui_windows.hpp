// The window shell of the library. It owns the program's entry: it keeps the
// command line, calls the program's Viskor_SetUp before any contact with the
// display, turns the property registry into one panel window per group with
// one control per property, opens the 500 by 500 OpenGL view when a redraw
// callback is registered, and runs the message loop that forwards control
// clicks, edits, mouse, keyboard and timer events to the program's variables
// and callbacks. The window system is reached only through a WindowLayer.
//
// A program built on the library defines Viskor_SetUp and the callbacks it
// registers there; it has no entry of its own. Closing a window never ends
// the program: it ends through its own routines.
#pragma once

#include <cstdint>

#include "viskor_gui_layer.hpp"
#include "viskor_uims.hpp"

// Supplied by the program: called once with the command line, argv[0] "???".
void Viskor_SetUp(int argc, char** argv);

// Redraws the view at once; does nothing while there is no view context.
void Viskor_DrawView();

namespace viskor_gui_windows {

inline constexpr std::int32_t UnitWidth = 9, UnitHeight = 20;  // character cell
inline constexpr std::int32_t MAX_CONTROLS = 200;
inline constexpr std::int32_t MAX_PANELS = 20;
inline constexpr std::int32_t MAX_ARGUMENTS = 100;
inline constexpr std::int32_t ARGUMENT_LENGTH = 80;
inline constexpr std::int32_t MAX_EDIT_TEXT = 253;
inline constexpr std::int32_t VIEW_WIDTH = 500, VIEW_HEIGHT = 500;
inline constexpr std::int32_t VIEW_TIMER_PERIOD_MS = 1;

enum ControlType : std::int32_t {
  CONTROL_LABEL = 0,   // static text of a comment
  CONTROL_BUTTON = 1,  // push button of a callback
  CONTROL_TOGGLE = 2,  // check box of a boolean
  CONTROL_CHOICE = 3,  // group box of radio buttons of an integer with items
  CONTROL_FIELD = 4,   // label and edit field of a string, real or plain integer
};

struct Control {
  ControlType controlType;
  std::int32_t panelId;
  Viskor_Property* property;
  Window* window;  // clickable or editable child; null for labels and choices
  std::int32_t controlId;  // -1 until made
  Window* itemWindows[VISKOR_MAX_PROPERTY_ITEMS];  // radio buttons of a choice
  std::int32_t itemControlIds[VISKOR_MAX_PROPERTY_ITEMS];
};

void Control_initialize(Control* control, std::int32_t panelId, Viskor_Property* property);
void Control_setWindow(Control* control, Window* window, std::int32_t controlId);
void Control_setItemWindow(Control* control, std::int32_t itemId, Window* window,
                           std::int32_t controlId);

// Module data.
inline WindowLayer* Layer = nullptr;
inline Control Controls[MAX_CONTROLS];
inline std::int32_t NControls = 0;
inline std::int32_t CurrentControlId = 1;  // one sequence over all panels
inline Viskor_Property* PanelPropertys[MAX_PANELS];
inline Window* PanelWindows[MAX_PANELS];
inline std::int32_t NPanels = 0;
inline std::int32_t currentCreatingPanelId = 0;
inline Window* ViewWindow = nullptr;
inline std::int32_t ViewRc = 0;  // 1 while the view has its rendering context
inline Viskor_CallbackType ViewRedrawCallback = nullptr;
inline Viskor_CallbackType ViewEventCallback = nullptr;
inline std::int32_t ViewIsDragging = 0;
inline char Arguments[MAX_ARGUMENTS][ARGUMENT_LENGTH];
inline std::int32_t NArguments = 0;
inline char* Argv[MAX_ARGUMENTS + 1];

// The renderer's frame routines; the window shell's tests put their own here.
struct ViewRenderer {
  Viskor_CallbackType realizeWindow, startDrawing, endDrawing;
};
extern ViewRenderer Renderer;

using SetUpRoutine = void (*)(int argc, char** argv);

// The entry: command line, set-up, then the windows and the message loop.
// Without a display: " failed to register Panel window class \n" on
// standard error and status 1.
int Start(WindowLayer* layer, int argc, char** argv, SetUpRoutine setUp);

// Entry 0 is "???", then the program's arguments as they stand, each shorter
// than ARGUMENT_LENGTH - 1, at most MAX_ARGUMENTS - 1; Argv ends with null.
void SetArguments(int argc, char** argv);
// A group opens a panel; every other property becomes a control of the
// latest one.
void MakePanels();
void MakeView();
void RealizePanels();
void RealizeView();
// Client size of a panel from its controls' label lengths.
void GetPanelSize(std::int32_t panelId, std::int32_t* width_OUT, std::int32_t* height_OUT);
// The panel's child controls, top down from (10, 10).
void RealizeContents(std::int32_t panelId, Window* panel);
// A click or edit of the control with that identifier.
void ProcessControlEvent(std::int32_t controlId);

// View messages: what the window system reports of the view.
enum ViewMessageType : std::int32_t {
  VIEW_CREATE,             // the context exists and is current
  VIEW_DESTROY,            // the context is about to go
  VIEW_SIZE,               // x, y: client width and height
  VIEW_PAINT,              // the window must be drawn
  VIEW_CHAR,               // x: character code
  VIEW_LEFT_BUTTON_DOWN,   // x, y: mouse in client pixels, y down
  VIEW_MOUSE_MOVE,         // x, y
  VIEW_LEFT_BUTTON_UP,     // x, y
  VIEW_TIMER,
  VIEW_COMMAND,
};

struct ViewMessage {
  ViewMessageType type;
  std::int32_t x, y;
};

void ViewProcedure(const ViewMessage& message);
// Device position of a mouse position: origin at the view centre, y up.
void GetDcOfMouse(std::int32_t mouseX, std::int32_t mouseY, std::int32_t* dcX_OUT,
                  std::int32_t* dcY_OUT, std::int32_t* dcZ_OUT);
void InitializeOpenGL();
void RealizeViewContents();
void TerminateOpenGL();
// Start of frame, the redraw callback, end of frame.
void DrawFrame();
void RedrawView();
void ProcessViewControlEvent();

// Back to the state before the entry ran (for tests).
void reset();

}  // namespace viskor_gui_windows
