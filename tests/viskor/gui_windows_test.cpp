// The window shell against a window layer without a display: the entry,
// the panels' sizes, child windows and identifiers, the controls' edits of
// the program's variables, and the view's messages.
#include "viskor/lib/viskor_gui_windows.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tamrix/expect_assertion.hpp"
#include "viskor/fake_window_layer.hpp"
#include "viskor/lib/viskor_cui.hpp"
#include "viskor/lib/viskor_graphics.hpp"
#include "viskor/lib/viskor_graphics_opengl.hpp"

namespace {

using viskor_gui_windows::Rect;
using viskor_test::FakeWindow;
using viskor_test::FakeWindowLayer;
using viskor_test::Kind;

// The program under the shell: what its set-up declares, and what it saw.
std::function<void()> Declare;
// Copies of the words SetUp received, kept so that a test can look at them after Start has
// returned.
std::vector<std::string> SetUpArguments;
// Lets free functions and lambdas without captures reach the running test's call log. The fixture
// points it at its own layer, so use it only inside a Shell test.
FakeWindowLayer* Layer = nullptr;

// The set-up function handed to the shell. It checks that the argument list ends in a null
// pointer, as C's main promises, and then runs whatever the test put in Declare; an empty Declare
// means a program that declares nothing.
void SetUp(int argc, char** argv) {
  SetUpArguments.assign(argv, argv + argc);
  EXPECT_EQ(argv[argc], nullptr);
  if (Declare) Declare();
}

void Log(const std::string& call) { Layer->calls.push_back(call); }

// Runs the shell on a fake layer with a renderer that only logs. A test fills Declare, calls
// Start, then plays the user by sending control events or view messages and reads what happened
// from the windows and the call log.
class Shell : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resetting first leaves the renderer hooks assigned below in force, whatever the reset
    // clears.
    Reset();
    Layer = &layer_;
    viskor_gui_windows::Renderer = {[] { Log("realize"); }, [] { Log("start"); },
                                    [] { Log("end"); }};
  }
  void TearDown() override { Reset(); }
  // Clears the libraries' global state and the test's own declarations, but not the fake layer:
  // its switches, windows and calls carry over when a test resets halfway.
  static void Reset() {
    viskor_uims::reset();
    viskor_graphics::reset();
    viskor_cui::reset();
    viskor_gui_windows::reset();
    Declare = nullptr;
    SetUpArguments.clear();
  }

  // The pointers in argv lead into the characters of args. Taking args by value gives writable
  // strings that live until Start returns. The closing null pointer is not part of the count.
  int Start(std::vector<std::string> args = {"prog"}) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The global SetUp must be qualified, because inside the fixture the plain name means its
    // member function.
    return viskor_gui_windows::Start(&layer_, static_cast<int>(args.size()), argv.data(),
                                     ::SetUp);
  }
  // Empties the log while returning it, so each expectation sees just the calls made since the
  // last one.
  std::vector<std::string> TakeCalls() { return std::exchange(layer_.calls, {}); }

  FakeWindowLayer layer_;
};

TEST_F(Shell, WithoutDisplayTheSetUpRunsAndTheStatusIsOne) {
  layer_.hasDisplay = false;
  Declare = [] { Viskor_AddGroup("Never"); };
  testing::internal::CaptureStderr();
  EXPECT_EQ(Start({"prog", "mesh.node", "mesh.ele"}), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), " failed to register Panel window class \n");
  EXPECT_EQ(SetUpArguments, (std::vector<std::string>{"???", "mesh.node", "mesh.ele"}));
  EXPECT_TRUE(layer_.windows.empty());

  // The reset has cleared Declare but not the switches, so hasDisplay must be turned on again to
  // get as far as the view class.
  Reset();
  layer_.hasDisplay = true;
  layer_.hasOpenGL = false;
  testing::internal::CaptureStderr();
  EXPECT_EQ(Start(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), " failed to register View class \n");
  EXPECT_EQ(SetUpArguments, (std::vector<std::string>{"???"}));
}

TEST_F(Shell, ArgumentsAreShorterThan80AndFewerThan100) {
  // The longest word that is accepted: 79 characters and the terminator make 80.
  const std::string word79(79, 'w');
  std::vector<std::string> args(100, "a");  // the program's name and 99 words
  args.front() = "prog";
  args.back() = word79;
  Start(args);
  EXPECT_EQ(SetUpArguments.size(), 100u);
  EXPECT_EQ(SetUpArguments.back(), word79);

  std::string prog = "prog", word80(80, 'w');
  char* tooLong[] = {prog.data(), word80.data()};
  // SetArguments is called directly, since the limit is met before anything else in the shell
  // matters.
  EXPECT_ASSERTION(viskor_gui_windows::SetArguments(2, tooLong), "iDest < ARGUMENT_LENGTH - 1");
  // Adding 79 points at the last 'w' and its terminator, a one-letter word that all 101 entries
  // share. The count, and not a length, is therefore what fails.
  std::vector<char*> many(101, word80.data() + 79);  // 100 one-letter words
  EXPECT_ASSERTION(viskor_gui_windows::SetArguments(101, many.data()),
                   "NArguments < MAX_ARGUMENTS");
}

// Two panels: "size" is the widest control of the first; a choice with a
// long item the widest of the second.
std::int32_t Flag = 1, Pick = 1, Number = 7;
double Size = 0.5;
int Calls = 0;
void Call() { ++Calls; }

// Child controls are numbered from 1 in creation order, across both panels. Labels and group boxes
// use up numbers too, so the first field is 2, the button 4, the toggle 5, the three choices 7 to
// 9 and the last field 11.
void DeclareTwoPanels() {
  Viskor_AddGroup("Sizes");
  Viskor_AddReal(&Size, "Size");
  Viskor_SetLabel("size");
  Viskor_AddGroup("Mixed");
  Viskor_AddComment();
  Viskor_SetLabel("note");
  Viskor_AddCallback(Call, "go");
  Viskor_AddBoolean(&Flag, "Flag");
  Viskor_SetLabel("on");
  Viskor_AddInteger(&Pick, "pick");
  Viskor_AddIntegerItem("a");
  Viskor_AddIntegerItem("a_much_longer_item_label");
  Viskor_AddIntegerItem("c");
  Viskor_AddInteger(&Number, "n");
}

struct Expected {
  Kind kind;
  Rect rect;
  const char* text;
  std::int32_t isChecked, controlId;
};

TEST_F(Shell, PanelsStandSideBySideAndFollowTheLayoutRules) {
  // Other tests change these globals, so the starting values are set again here.
  Flag = 1, Pick = 1, Number = 7, Size = 0.5;
  Declare = [] {
    DeclareTwoPanels();
    Viskor_SetViewRedrawCallback([] {});
  };
  EXPECT_EQ(Start(), 0);
  const auto panels = layer_.Of(Kind::Panel);
  ASSERT_EQ(panels.size(), 2u);
  const Expected expectedPanels[] = {
      {Kind::Panel, {0, 0, 24 * 9 + 20, 20 + 60}, "Sizes", 0, -1},
      // choice (24 + 4) x 9 wide; comment, button, toggle, 4-line choice, field
      {Kind::Panel, {236, 0, 28 * 9 + 20, 20 * 8 + 60}, "Mixed", 0, -1},
  };
  // Texts get two extra characters of width, except a field's label: "go" takes 4 and "note" 6,
  // but "size" stays at 4. The choice's box is 4 lines high from y = 70, with its items one
  // character further in at 90, 110 and 130, so the next control starts at 150.
  const Expected expectedChildren[] = {
      {Kind::Label, {10, 10, 4 * 9, 20}, "size", 0, -1},
      {Kind::Edit, {10 + 36, 10, 180, 20}, "0.500000", 0, 2},
      {Kind::Label, {10, 10, 6 * 9, 20}, "note", 0, -1},
      {Kind::Button, {10, 30, 4 * 9, 20}, "go", 0, 4},
      {Kind::CheckBox, {10, 50, 4 * 9, 20}, "on", 1, 5},
      {Kind::GroupBox, {10, 70, 28 * 9, 80}, "pick", 0, -1},
      {Kind::RadioButton, {19, 90, 3 * 9, 20}, "a", 0, 7},
      {Kind::RadioButton, {19, 110, 26 * 9, 20}, "a_much_longer_item_label", 1, 8},
      {Kind::RadioButton, {19, 130, 3 * 9, 20}, "c", 0, 9},
      {Kind::Label, {10, 150, 9, 20}, "n", 0, -1},
      {Kind::Edit, {19, 150, 180, 20}, "7", 0, 11},
  };
  std::vector<FakeWindow*> children;
  // Having a parent marks a child. The order of creation is kept, which the table above relies on.
  for (const auto& w : layer_.windows)
    if (w->parent != nullptr) children.push_back(w.get());
  ASSERT_EQ(children.size(), std::size(expectedChildren));
  const auto expectWindow = [](const FakeWindow* w, const Expected& e) {
    EXPECT_EQ(w->kind, e.kind) << e.text;
    // Comparing lists lets a failure print all four numbers.
    EXPECT_EQ(std::vector<int>({w->rect.x, w->rect.y, w->rect.width, w->rect.height}),
              std::vector<int>({e.rect.x, e.rect.y, e.rect.width, e.rect.height}))
        << e.text;
    EXPECT_EQ(w->text, e.text);
    EXPECT_EQ(w->isChecked, e.isChecked) << e.text;
    EXPECT_EQ(w->controlId, e.controlId) << e.text;
  };
  for (std::size_t k = 0; k < panels.size(); ++k) {
    expectWindow(panels[k], expectedPanels[k]);
    EXPECT_TRUE(panels[k]->shown);
  }
  for (std::size_t k = 0; k < children.size(); ++k) {
    expectWindow(children[k], expectedChildren[k]);
    // The first two children, a label and its field, belong to "Sizes"; the rest belong to
    // "Mixed".
    EXPECT_EQ(children[k]->parent, panels[k < 2 ? 0 : 1]);
  }

  const auto views = layer_.Of(Kind::View);
  ASSERT_EQ(views.size(), 1u);
  // The view stands right of both panels: their widths are 236 and 28 * 9 + 20 = 272.
  expectWindow(views[0], {Kind::View, {236 + 272, 0, 500, 500}, "View", 0, -1});
  EXPECT_TRUE(views[0]->shown);
  // The fake sends no create message, so no renderer call appears here. The timer starts before
  // the loop.
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"timer 1", "loop"}));
}

TEST_F(Shell, WithoutRedrawCallbackNoViewAndNoTimer) {
  Declare = DeclareTwoPanels;
  Start();
  EXPECT_EQ(layer_.Of(Kind::Panel).size(), 2u);
  EXPECT_TRUE(layer_.Of(Kind::View).empty());
  // Without a view there is nothing for the timer to drive, so the loop is the single entry.
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"loop"}));
}

TEST_F(Shell, ControlsEditTheProgramsVariables) {
  // Known starting values, with Pick at 0 so that the first radio button begins checked.
  Flag = 0, Pick = 0, Number = 3, Calls = 0;
  Declare = DeclareTwoPanels;
  Start();
  using viskor_gui_windows::ProcessControlEvent;
  // The identifier alone tells the shell which control was used; 4 is the "go" button.
  ProcessControlEvent(4);
  EXPECT_EQ(Calls, 1);

  ProcessControlEvent(5);  // the toggle flips its flag and its box
  EXPECT_EQ(Flag, 1);
  EXPECT_EQ(layer_.WithId(5)->isChecked, 1);
  Flag = 7;  // any value but 0 is true
  ProcessControlEvent(5);
  EXPECT_EQ(Flag, 0);
  EXPECT_EQ(layer_.WithId(5)->isChecked, 0);

  ProcessControlEvent(8);  // the choice's second item
  EXPECT_EQ(Pick, 1);
  // The weights 1, 2 and 4 pack three boxes into one number: 2 means the second is checked and the
  // first, checked at the start, is now clear.
  EXPECT_EQ(layer_.WithId(7)->isChecked + 2 * layer_.WithId(8)->isChecked +
                4 * layer_.WithId(9)->isChecked,
            2);

  FakeWindow* edit = layer_.WithId(11);
  // The texts are entered one after another into the same field. The empty text and "x" do not
  // scan, so the 12 from the step before stays.
  for (const auto& [text, value] : std::vector<std::pair<std::string, int>>{
           {"1", 1}, {"12", 12}, {"", 12}, {"x", 12}, {"-4", -4}}) {
    edit->text = text;  // every change of the text is reported
    ProcessControlEvent(11);
    EXPECT_EQ(Number, value) << "text \"" << text << "\"";
  }

  ProcessControlEvent(3);  // a label's identifier, then one that no child has
  ProcessControlEvent(99);
  EXPECT_EQ(Calls, 1);
  EXPECT_EQ(Flag, 0);
  EXPECT_EQ(Pick, 1);
}

TEST_F(Shell, PanelAndControlLimits) {
  Declare = [] {
    // One group more than the 20 panels allowed.
    for (int k = 0; k < 21; ++k) Viskor_AddGroup("Group");
  };
  EXPECT_ASSERTION(Start(), "NPanels < MAX_PANELS");
  Declare = [] {
    for (int k = 0; k < 201; ++k) Viskor_AddComment();
  };
  EXPECT_ASSERTION(Start(), "NControls < MAX_CONTROLS");
  Declare = [] {
    // The limit itself is accepted. The panel that the first comment brings along does not count
    // as a control.
    for (int k = 0; k < 200; ++k) Viskor_AddComment();
  };
  EXPECT_EQ(Start(), 0);
}

// Called inside the event callback, so the log shows the state as a program's own callback would
// read it. The numbers are the event, then x, y and z.
std::string LastEvent() {
  std::int32_t x = 0, y = 0, z = 0;
  Viskor_GetPointingDevicePositionDc(&x, &y, &z);
  return "event " + std::to_string(Viskor_GetViewEvent()) + " " + std::to_string(x) + " " +
         std::to_string(y) + " " + std::to_string(z);
}

// One view taken from creation to destruction. The steps share state such as the view's size, the
// button and the last position, so their order matters.
TEST_F(Shell, ViewMessages) {
  using viskor_gui_windows::ViewProcedure;
  using enum viskor_gui_windows::ViewMessageType;
  Declare = [] {
    Viskor_AddGroup("Empty");
    Viskor_SetViewRedrawCallback([] { Log("redraw"); });
    Viskor_SetViewEventCallback([] { Log(LastEvent()); });
  };
  Start();
  // Drops the timer and loop entries that Start left behind.
  TakeCalls();

  ViewProcedure({VIEW_CREATE, 0, 0});
  // The context is made current before the renderer is set up and the glyph lists are filled, as
  // OpenGL calls need one.
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{
                             "current", "realize",
                             "glyphs " + std::to_string(Viskor_GetOpenGLCharBase())}));
  ViewProcedure({VIEW_SIZE, 500, 400});
  ViewProcedure({VIEW_PAINT, 0, 0});
  // The size message logs nothing. A paint goes straight to drawing, without making the context
  // current again.
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"start", "redraw", "end", "swap"}));

  // The device origin is the view centre, y up; moves count only while the
  // left button is down.
  ViewProcedure({VIEW_MOUSE_MOVE, 10, 10});
  // The view is 500 x 400, so its centre is mouse (250, 200) and y turns over: (300, 150) becomes
  // (50, 50), (0, 400) becomes (-250, -200) and (1, 2) becomes (-249, 198).
  ViewProcedure({VIEW_LEFT_BUTTON_DOWN, 300, 150});
  ViewProcedure({VIEW_MOUSE_MOVE, 0, 400});
  ViewProcedure({VIEW_LEFT_BUTTON_UP, 1, 2});
  ViewProcedure({VIEW_MOUSE_MOVE, 10, 10});
  ViewProcedure({VIEW_CHAR, 'k', 0});
  // The moves before the press and after the release are absent. The key event still reports the
  // position of the release.
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"event 0 50 50 0", "event 1 -250 -200 0",
                                                   "event 2 -249 198 0", "event 3 -249 198 0"}));
  EXPECT_EQ(Viskor_GetKeyChar(), 'k');

  // Half of 5 is 2 and half of 7 is 3, so the mouse corner (0, 0) becomes (-2, 3).
  ViewProcedure({VIEW_SIZE, 5, 7});  // integer halves
  std::int32_t dcX = 0, dcY = 0, dcZ = 9;
  viskor_gui_windows::GetDcOfMouse(0, 0, &dcX, &dcY, &dcZ);
  EXPECT_EQ(std::vector<int>({dcX, dcY, dcZ}), std::vector<int>({-2, 3, 0}));

  ViewProcedure({VIEW_TIMER, 0, 0});  // no idle callback yet
  Viskor_SetIdleEventCallback([] { Log("idle"); });
  ViewProcedure({VIEW_TIMER, 0, 0});
  // A command message leaves no entry; the one "idle" comes from the second timer message.
  ViewProcedure({VIEW_COMMAND, 0, 0});
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"idle"}));

  const auto draw = [] {
    std::istringstream script("draw ");
    std::ostringstream out;
    Viskor_InterpretInBatchMode(script, out);
  };
  Viskor_DrawView();  // at once, and through the interpreter's "draw"
  draw();
  // Both ways give the same five calls. Unlike a paint message, they make the context current
  // first, as they can come from outside the view's own messages.
  EXPECT_EQ(TakeCalls(),
            (std::vector<std::string>{"current", "start", "redraw", "end", "swap", "current",
                                      "start", "redraw", "end", "swap"}));

  // A closed view draws nothing: no call without a context.
  ViewProcedure({VIEW_DESTROY, 0, 0});
  Viskor_DrawView();
  draw();
  ViewProcedure({VIEW_PAINT, 0, 0});
  // Three bytes for each pixel of the 5 x 7 view, filled with a value other than 0 so that the
  // black result proves the buffer was written.
  std::vector<unsigned char> image(5 * 7 * 3, 0xee);
  Viskor_GetViewImage(image.data());
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{});
  EXPECT_EQ(image, std::vector<unsigned char>(5 * 7 * 3, 0));  // a black image
}

TEST_F(Shell, AViewThatCannotBeMadeStops) {
  layer_.canMakeView = false;
  Declare = [] { Viskor_SetViewRedrawCallback([] {}); };
  // A null view window stops the program instead of leaving the shell running without its view.
  EXPECT_ASSERTION(Start(), "ViewWindow != NULL");
}

}  // namespace
