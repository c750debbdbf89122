// The viewers' windows under the X server for the window tests: a viewer
// program driven through its panel "model" by xdotool at the places its
// layout gives, and its view captured from the server, with the colours and
// regions that the tests look at. The view of the cube looks down the z
// axis: x = 0 lies near column 106, x = 1 near column 394, the centre at
// (250, 250).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/x_harness.hpp"

namespace viewer_window {

using namespace x_harness;

inline bool IsWhite(const Rgb& p) { return p.r > 200 && p.g > 200 && p.b > 200; }
inline bool IsBlue(const Rgb& p) { return p.b > 200 && p.r < 60 && p.g < 60; }
inline bool IsYellow(const Rgb& p) { return p.r > 200 && p.g > 200 && p.b < 80; }
inline bool IsBlack(const Rgb& p) { return p.r + p.g + p.b < 30; }

// A viewer with its panel "model": the mode choice (items from y 30), the
// comment, then one line of 20 pixels per property from y 150, in the
// order given; a field's edit box begins after its name.
class Viewer {
 public:
  Viewer(const char* program, const std::vector<std::string>& args, const Program::Files& files,
         std::vector<std::string> properties)
      : program_(program, args, files), properties_(std::move(properties)) {}

  ::testing::AssertionResult Open() {
    if (!x_.IsOpen()) return ::testing::AssertionFailure() << "no X display";
    panel_ = x_.WaitForWindow("model", program_.Pid());
    view_ = x_.WaitForWindow("View", program_.Pid());
    if (panel_ == 0 || view_ == 0) return ::testing::AssertionFailure() << "no windows";
    return ::testing::AssertionSuccess();
  }

  // A button or a check box.
  void Press(const std::string& name) { EXPECT_TRUE(Click(Panel(), 30, Line(name))); }
  void Type(const std::string& name, const std::string& text) {
    EXPECT_TRUE(Click(Panel(), 10 + 9 * static_cast<int>(name.size()) + 90, Line(name)));
    EXPECT_TRUE(Xdotool("key ctrl+a BackSpace type -- '" + text + "'"));
  }
  // Item k of the mode choice: 0 other, 1 translate, ...
  void ChooseMode(int k) { EXPECT_TRUE(Click(Panel(), 30, 40 + 20 * k)); }
  void ClickView() { EXPECT_TRUE(Click(x_.GeometryOf(view_), 250, 250)); }

  Capture View() const { return x_.Grab(view_); }
  // Waits until the view satisfies the condition; the last capture.
  Capture WaitForView(const std::function<bool(const Capture&)>& holds) const {
    Capture c;
    WaitFor([&] { return holds(c = View()); });
    return c;
  }

  // Timing lines end every timed step and every redraw of the timed viewers.
  int Ends() const {
    int n = 0;
    for (const std::string& line : Lines(program_.Stderr()))
      n += line.rfind(" END time = ", 0) == 0 ? 1 : 0;
    return n;
  }
  bool WaitForEnds(int n) const {
    return WaitFor([&] { return Ends() >= n; });
  }
  Program& Process() { return program_; }

 private:
  Geometry Panel() const { return x_.GeometryOf(panel_); }
  int Line(const std::string& name) const {
    for (std::size_t k = 0; k < properties_.size(); ++k)
      if (properties_[k] == name) return 150 + 20 * static_cast<int>(k) + 10;
    ADD_FAILURE() << "no property " << name;
    return 0;
  }

  XServer x_;
  Program program_;
  std::vector<std::string> properties_;
  ::Window panel_ = 0, view_ = 0;
};

// The view shows the cube's wireframe: white near column 106.
inline bool ShowsWireframe(const Capture& c) { return c.Count(103, 200, 7, 100, IsWhite) > 20; }

inline void ExpectExitEndsWithZero(Viewer& viewer) {
  viewer.Press("Exit");
  EXPECT_EQ(viewer.Process().WaitForExit(), 0);
}

class ViewerGui : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  }
};

}  // namespace viewer_window
