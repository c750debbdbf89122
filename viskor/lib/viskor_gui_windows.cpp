// The entry of a program built on the library: command line, set-up,
// panels, view and the message loop.
#include "viskor_gui_windows.hpp"

#include <cstdio>

#include "tamrixlib/lib/tamrix_assert.hpp"
#include "viskor_cui.hpp"
#include "viskor_graphics_opengl.hpp"

namespace viskor_gui_windows {

// The frame routines sit in a replaceable table so that the drawing code never names OpenGL
// itself; reset() puts these same three back after a substitution.
ViewRenderer Renderer = {Viskor_RealizeOpenGLWindow, Viskor_StartDrawingOpenGLWindow,
                         Viskor_EndDrawingOpenGLWindow};

// Zero counts are enough to retire the old controls, panels and arguments: the arrays keep their
// contents, but loops bounded by the counts no longer reach them. The property registry is
// separate and has its own reset.
void reset() {
  Layer = nullptr;
  NControls = 0;
  CurrentControlId = 1;
  NPanels = 0;
  currentCreatingPanelId = 0;
  ViewWindow = nullptr;
  ViewRc = 0;
  ViewRedrawCallback = nullptr;
  ViewEventCallback = nullptr;
  ViewIsDragging = 0;
  NArguments = 0;
  Argv[0] = nullptr;
  Renderer = {Viskor_RealizeOpenGLWindow, Viskor_StartDrawingOpenGLWindow,
              Viskor_EndDrawingOpenGLWindow};
}

// Copies each word into module storage, so Argv does not point into the caller's argv. A word may
// have up to 79 characters, which leaves the last of its 80 bytes for the terminator.
void SetArguments(int argc, char** argv) {
  NArguments = 0;
  const auto add = [](const char* word) {
    TAMRIX_ASSERT(NArguments < MAX_ARGUMENTS);
    std::int32_t iDest = 0;
    for (const char* c = word; *c != '\0'; ++c) {
      TAMRIX_ASSERT(iDest < ARGUMENT_LENGTH - 1);
      Arguments[NArguments][iDest++] = *c;
    }
    Arguments[NArguments][iDest] = '\0';
    Argv[NArguments] = Arguments[NArguments];
    ++NArguments;
  };
  add("???");
  for (int i = 1; i < argc; ++i) add(argv[i]);
  // Argv has one entry more than MAX_ARGUMENTS, so this null fits even after 100 words.
  Argv[NArguments] = nullptr;
}

// Relies on the registry starting with a group: a control takes panel NPanels - 1, which would be
// -1 before the first group.
void MakePanels() {
  for (std::int32_t i = 0; i < Viskor_GetNPropertys(); ++i) {
    Viskor_Property* property = Viskor_GetProperty(i);
    if (property->type == VISKOR_PROPERTY_GROUP) {
      TAMRIX_ASSERT(NPanels < MAX_PANELS);
      PanelPropertys[NPanels] = property;
      PanelWindows[NPanels] = nullptr;
      ++NPanels;
    } else {
      TAMRIX_ASSERT(NControls < MAX_CONTROLS);
      Control_initialize(&Controls[NControls++], NPanels - 1, property);
    }
  }
}

// The event callback is taken only along with a redraw callback; without one there is no view to
// report events.
void MakeView() {
  ViewRedrawCallback = Viskor_GetViewRedrawCallback();
  if (ViewRedrawCallback != nullptr) ViewEventCallback = Viskor_GetViewEventCallback();
}

namespace {

// Without a window manager the panels stand side by side from the left and
// the view to their right.
std::int32_t PanelLeft(std::int32_t panelId) {
  // Sums the widths of the panels before this one: with widths 200 and 150, panel 1 starts at 200,
  // and PanelLeft(2) gives 350, the left edge of the view.
  std::int32_t x = 0;
  for (std::int32_t k = 0; k < panelId; ++k) {
    std::int32_t width = 0, height = 0;
    GetPanelSize(k, &width, &height);
    x += width;
  }
  return x;
}

}  // namespace

void RealizePanels() {
  for (std::int32_t k = 0; k < NPanels; ++k) {
    std::int32_t width = 0, height = 0;
    GetPanelSize(k, &width, &height);
    PanelWindows[k] = Layer->CreatePanel(Viskor_GetPropertyLabel(PanelPropertys[k]),
                                         {PanelLeft(k), 0, width, height});
    // The running panel id matches k only because it starts from 0, as reset() leaves it.
    RealizeContents(currentCreatingPanelId++, PanelWindows[k]);
  }
  for (std::int32_t k = 0; k < NPanels; ++k) Layer->ShowWindow(PanelWindows[k]);
}

// Without a redraw callback neither the window nor its timer is made, so no timer messages arrive
// to run the idle callback.
void RealizeView() {
  if (ViewRedrawCallback == nullptr) return;
  ViewWindow = Layer->CreateView("View", {PanelLeft(NPanels), 0, VIEW_WIDTH, VIEW_HEIGHT});
  TAMRIX_ASSERT(ViewWindow != NULL);
  Layer->ShowWindow(ViewWindow);
  Layer->StartTimer(ViewWindow, VIEW_TIMER_PERIOD_MS);
}

// The order matters: setUp fills the property registry and callbacks that MakePanels and MakeView
// read, and both must finish before the Realize steps, which need the panel list for sizes and
// positions.
int Start(WindowLayer* layer, int argc, char** argv, SetUpRoutine setUp) {
  SetArguments(argc, argv);
  setUp(NArguments, Argv);
  Layer = layer;
  if (!Layer->RegisterPanelClass()) {
    std::fputs(" failed to register Panel window class \n", stderr);
    return 1;
  }
  if (!Layer->RegisterViewClass()) {
    std::fputs(" failed to register View class \n", stderr);
    return 1;
  }
  Viskor_IdleEventIsEnabled();  // the view timer runs either way
  Viskor_SetDrawViewHook(Viskor_DrawView);
  MakePanels();
  MakeView();
  RealizePanels();
  RealizeView();
  return Layer->RunMessageLoop();
}

}  // namespace viskor_gui_windows
