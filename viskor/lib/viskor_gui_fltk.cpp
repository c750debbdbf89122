// FLTK widgets and the X display behind the window shell.
#include "viskor_gui_fltk.hpp"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Gl_Window.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Round_Button.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <GL/glx.h>

#include <cstdint>
#include <cstdio>

#include "viskor_gui_windows.hpp"

namespace viskor_gui_windows {

namespace {

// Implements the window layer with FLTK on X. Each create call builds a widget, wraps it in a
// record held by the layer and returns that record as an opaque handle, which later calls cast
// back. User actions run the other way: widget callbacks pass a control identifier to
// ProcessControlEvent, while the view widget and the timer feed ViewProcedure. RegisterPanelClass
// has to come first because it opens the display the rest uses. The view's OpenGL set-up waits for
// its first draw, and until then MakeCurrent returns false.
constexpr Fl_Font PanelFont = FL_COURIER;  // fixed pitch, within the 9 x 20 cell
constexpr Fl_Fontsize PanelFontSize = 12;

// Closing a window hides it; Escape and other keys leave it.
void HideOnClose(Fl_Widget* widget, void*) {
  if (Fl::event() == FL_CLOSE) widget->hide();
}

void ReportControl(Fl_Widget*, void* controlId) {
  // The identifier is the pointer value itself, as packed by AsUserData; nothing is stored behind
  // it, so nothing needs freeing.
  ProcessControlEvent(static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(controlId)));
}

void* AsUserData(std::int32_t controlId) {
  return reinterpret_cast<void*>(static_cast<std::intptr_t>(controlId));
}

// The view: every message of the window goes to the shell's view procedure.
class ViewWidget final : public Fl_Gl_Window {
 public:
  ViewWidget(const Rect& client, const char* title)
      : Fl_Gl_Window(client.x, client.y, client.width, client.height) {
    copy_label(title);
    callback(HideOnClose);
    // Constructing an FLTK window makes it the current group; without end(), widgets created later
    // would become its children.
    end();
  }

  bool hasContext() const { return created_; }
  bool isDrawing() const { return drawing_; }

  // FLTK calls this with the context current. The first call sends VIEW_CREATE, then VIEW_SIZE,
  // then VIEW_PAINT, so painting finds its set-up and size done.
  void draw() override {
    drawing_ = true;
    if (!created_) {
      // Set before the message, so that a MakeCurrent made while handling VIEW_CREATE already
      // succeeds.
      created_ = true;
      ViewProcedure({VIEW_CREATE, 0, 0});
      ViewProcedure({VIEW_SIZE, w(), h()});
    }
    ViewProcedure({VIEW_PAINT, 0, 0});
    drawing_ = false;  // FLTK shows the frame after draw()
  }

  void resize(int x, int y, int width, int height) override {
    Fl_Gl_Window::resize(x, y, width, height);
    // Sizes set before the first draw are not reported; draw() sends the size in force then.
    if (created_) ViewProcedure({VIEW_SIZE, width, height});
  }

  // The base class destroys the context when hiding, so VIEW_DESTROY goes out first with the
  // context current. Clearing created_ makes a window shown again start over with VIEW_CREATE.
  void hide() override {
    if (created_) {
      make_current();
      ViewProcedure({VIEW_DESTROY, 0, 0});
      created_ = false;
    }
    Fl_Gl_Window::hide();
  }

  int handle(int event) override {
    switch (event) {
      case FL_PUSH:
        take_focus();
        if (Fl::event_button() == FL_LEFT_MOUSE) Mouse(VIEW_LEFT_BUTTON_DOWN);
        // FLTK sends the drags and the release only to a widget that accepted the push, hence 1
        // for the other buttons too.
        return 1;
      case FL_DRAG:
      case FL_MOVE:
        Mouse(VIEW_MOUSE_MOVE);
        return 1;
      case FL_RELEASE:
        if (Fl::event_button() == FL_LEFT_MOUSE) {
          // FLTK holds back a motion until the events queued with it are
          // handled: the move to the release point comes first, as it does
          // on other window systems.
          if (Fl::event_x() != lastX_ || Fl::event_y() != lastY_) Mouse(VIEW_MOUSE_MOVE);
          Mouse(VIEW_LEFT_BUTTON_UP);
        }
        return 1;
      case FL_KEYBOARD:
        // Keys without text, such as the arrows, send nothing. Only the first byte of the UTF-8
        // text is passed, and the cast keeps bytes above 127 positive.
        if (Fl::event_length() > 0)
          ViewProcedure({VIEW_CHAR, static_cast<unsigned char>(Fl::event_text()[0]), 0});
        return 1;
      case FL_FOCUS:
      case FL_UNFOCUS:
      case FL_ENTER:
      case FL_LEAVE:
        // Accepting the focus brings the key events, and accepting FL_ENTER brings the FL_MOVE
        // events.
        return 1;
      default:
        return Fl_Gl_Window::handle(event);
    }
  }

 private:
  void Mouse(ViewMessageType type) {
    lastX_ = Fl::event_x();
    lastY_ = Fl::event_y();
    ViewProcedure({type, lastX_, lastY_});
  }

  bool created_ = false;
  bool drawing_ = false;
  int lastX_ = -1, lastY_ = -1;  // of the last mouse message
};

// Double-buffered RGBA of 24 colour bits with 32 depth bits, else 24.
bool ChooseViewMode(ViewWidget* view) {
  for (const int depthBits : {32, 24}) {
    const int attributes[] = {GLX_RGBA,         GLX_DOUBLEBUFFER, GLX_RED_SIZE,   8,
                              GLX_GREEN_SIZE,   8,                GLX_BLUE_SIZE,  8,
                              GLX_DEPTH_SIZE,   depthBits,        None};
    // can_do asks whether the display has such a visual; only then is it set on the view, so a
    // refused 32-bit depth falls through to 24.
    if (Fl_Gl_Window::can_do(attributes) && view->mode(attributes)) return true;
  }
  return false;
}

// In seconds, and shared by all timeouts: StartTimer overwrites it and Tick reads it again at each
// repeat.
double TimerPeriod = 0.001;

void Tick(void*) {
  ViewProcedure({VIEW_TIMER, 0, 0});
  // Counts from the moment the last timeout was due, not from now, so the time spent in the
  // handler does not add up as drift.
  Fl::repeat_timeout(TimerPeriod, Tick);
}

}  // namespace

// What a Window handle really is. The casts back to it are unchecked, so only handles made by this
// layer may be passed in. For a child control owned stays empty, and widget is valid as long as
// its panel lives.
struct FltkWindowLayer::Record : Window {
  explicit Record(Fl_Widget* w) : widget(w) {}
  Fl_Widget* widget;                // owned by its panel, or by owned below
  std::unique_ptr<Fl_Window> owned;  // a top-level window
};

// Constructor and destructor are defined here because the vector of unique_ptr needs the complete
// Record, which the header only declares.
FltkWindowLayer::FltkWindowLayer() = default;
FltkWindowLayer::~FltkWindowLayer() = default;

Window* FltkWindowLayer::Keep(std::unique_ptr<Record> record) {
  records_.push_back(std::move(record));
  // The address stays valid as the vector grows, because only the pointers move, not the records.
  return records_.back().get();
}

bool FltkWindowLayer::RegisterPanelClass() {
  // Opened directly because FLTK's own opening ends the program when there is no display; here the
  // caller gets false.
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  fl_open_display(display);
  return true;
}

bool FltkWindowLayer::RegisterViewClass() {
  int errorBase = 0, eventBase = 0;
  // Needs fl_display, which RegisterPanelClass has set.
  return glXQueryExtension(fl_display, &errorBase, &eventBase) != 0;
}

Window* FltkWindowLayer::CreatePanel(const char* title, const Rect& client) {
  auto panel = std::make_unique<Fl_Window>(client.x, client.y, client.width, client.height);
  panel->end();
  panel->copy_label(title);
  panel->callback(HideOnClose);
  // Takes the raw pointer before the move on the next line empties panel.
  auto record = std::make_unique<Record>(panel.get());
  record->owned = std::move(panel);
  return Keep(std::move(record));
}

namespace {

// A child of the panel in the panel font; the panel owns it.
template <class Widget>
Widget* AddChild(Window* panel, const Rect& rect, const char* text) {
  auto* parent = static_cast<Fl_Window*>(static_cast<FltkWindowLayer::Record*>(panel)->widget);
  auto child = std::make_unique<Widget>(rect.x, rect.y, rect.width, rect.height);
  child->copy_label(text);
  child->labelfont(PanelFont);
  child->labelsize(PanelFontSize);
  parent->add(child.get());
  // The parent has the child in its list by now and deletes it with itself, so the unique_ptr must
  // let go.
  return child.release();
}

// A child that reports its identifier when clicked or edited.
template <class Widget>
Widget* AddReporting(Window* panel, const Rect& rect, const char* text, std::int32_t controlId) {
  auto* child = AddChild<Widget>(panel, rect, text);
  child->callback(ReportControl, AsUserData(controlId));
  return child;
}

}  // namespace

Window* FltkWindowLayer::CreateLabel(Window* panel, const Rect& rect, const char* text) {
  auto* label = AddChild<Fl_Box>(panel, rect, text);
  label->box(FL_NO_BOX);
  // Without FL_ALIGN_INSIDE, FLTK would draw the text outside the box.
  label->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  return Keep(std::make_unique<Record>(label));
}

Window* FltkWindowLayer::CreateButton(Window* panel, const Rect& rect, const char* text,
                                      std::int32_t controlId) {
  return Keep(std::make_unique<Record>(AddReporting<Fl_Button>(panel, rect, text, controlId)));
}

Window* FltkWindowLayer::CreateCheckBox(Window* panel, const Rect& rect, const char* text,
                                        std::int32_t isChecked, std::int32_t controlId) {
  auto* box = AddReporting<Fl_Check_Button>(panel, rect, text, controlId);
  box->value(isChecked ? 1 : 0);
  return Keep(std::make_unique<Record>(box));
}

Window* FltkWindowLayer::CreateGroupBox(Window* panel, const Rect& rect, const char* text) {
  // Only a frame with a title: the radio buttons drawn over it are children of the panel, not of
  // this box.
  auto* box = AddChild<Fl_Box>(panel, rect, text);
  box->box(FL_ENGRAVED_FRAME);
  box->align(FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE);
  return Keep(std::make_unique<Record>(box));
}

// The shell checks and unchecks the buttons of a choice itself.
Window* FltkWindowLayer::CreateRadioButton(Window* panel, const Rect& rect, const char* text,
                                           std::int32_t isChecked, std::int32_t controlId) {
  auto* button = AddReporting<Fl_Round_Button>(panel, rect, text, controlId);
  // FLTK's radio type would clear every other radio button of the same parent, so two choices on
  // one panel would disturb each other.
  button->type(FL_TOGGLE_BUTTON);
  button->value(isChecked ? 1 : 0);
  return Keep(std::make_unique<Record>(button));
}

Window* FltkWindowLayer::CreateEdit(Window* panel, const Rect& rect, const char* text,
                                    std::int32_t controlId) {
  // The widget's own label stays empty; the caller places a separate label to the left.
  auto* edit = AddReporting<Fl_Input>(panel, rect, "", controlId);
  edit->textfont(PanelFont);
  edit->textsize(PanelFontSize);
  edit->value(text);
  edit->when(FL_WHEN_CHANGED);  // the variable follows the text as it is typed
  return Keep(std::make_unique<Record>(edit));
}

void FltkWindowLayer::SetCheck(Window* button, std::int32_t isChecked) {
  // Setting the value does not run the callback, so this raises no new control event.
  static_cast<Fl_Button*>(static_cast<Record*>(button)->widget)->value(isChecked ? 1 : 0);
}

std::string FltkWindowLayer::GetText(Window* edit, std::int32_t maxLength) {
  const std::string text = static_cast<Fl_Input*>(static_cast<Record*>(edit)->widget)->value();
  // Counts bytes: "12345" with maxLength 3 gives "123".
  return text.substr(0, static_cast<std::size_t>(maxLength));
}

Window* FltkWindowLayer::CreateView(const char* title, const Rect& client) {
  auto view = std::make_unique<ViewWidget>(client, title);
  // On failure the unique_ptr deletes the view and no record is kept.
  if (!ChooseViewMode(view.get())) return nullptr;
  auto record = std::make_unique<Record>(view.get());
  record->owned = std::move(view);
  return Keep(std::move(record));
}

bool FltkWindowLayer::MakeCurrent(Window* view) {
  auto* widget = static_cast<ViewWidget*>(static_cast<Record*>(view)->widget);
  if (!widget->shown() || !widget->hasContext()) return false;
  widget->make_current();
  return true;
}

void FltkWindowLayer::SwapBuffers(Window* view) {
  auto* widget = static_cast<ViewWidget*>(static_cast<Record*>(view)->widget);
  if (!widget->isDrawing()) widget->swap_buffers();  // in draw(), FLTK swaps
}

void FltkWindowLayer::FillGlyphLists(std::uint32_t base) {
  XFontStruct* font = XLoadQueryFont(fl_display, "fixed");
  if (font == nullptr) {
    // The lists then stay unfilled and strings draw nothing, but the program goes on.
    std::fputs(" font fixed not found \n", stderr);
    return;
  }
  glXUseXFont(font->fid, 0, 128, static_cast<int>(base));
  // The bitmaps are in the display lists by now, so the font is no longer needed.
  XFreeFont(fl_display, font);
}

void FltkWindowLayer::StartTimer(Window*, std::int32_t periodMs) {
  // FLTK counts in seconds: 40 ms become 0.04.
  TimerPeriod = periodMs / 1000.0;
  Fl::add_timeout(TimerPeriod, Tick);
}

void FltkWindowLayer::ShowWindow(Window* window) {
  static_cast<Record*>(window)->widget->show();
  Fl::flush();
}

int FltkWindowLayer::RunMessageLoop() {
  // Wakes for each event or timeout and never returns; the loop has no exit.
  for (;;) Fl::wait(1e20);
}

}  // namespace viskor_gui_windows
