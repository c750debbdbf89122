// The 3-D mouse modes, the view rotation, the VIEW panel and the pick test,
// without a display (the redraw after each step then does nothing).
#include "viskor/lib/viskor_utility3d.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "tamrix/expect_assertion.hpp"
#include "viskor/lib/viskor_graphics.hpp"
#include "viskor/lib/viskor_gui_windows.hpp"

namespace {

using Vec = std::array<double, 3>;

class Mode3D : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // The library keeps state between calls, so it is cleared at both ends of a test and no test
  // sees the mode, view or panel another one left.
  static void Reset() {
    viskor_uims::reset();
    viskor_graphics::reset();
    viskor_gui_windows::reset();
    viskor_utility3d::reset();
    Viskor_SetViewRangeDc(500, 500);  // 250 pixels span the view size
    // With nullptr the OTHER mode has no routine to call. Gesture calls the registered view event
    // callback, so one must be in place before the first gesture.
    Viskor_SetDefaultCallbackInMode3D(nullptr);
  }
  // A gesture as the window shell reports it: press, drags, release.
  static void Gesture(const std::vector<std::array<int, 2>>& dcs) {
    // The event is stored first because the callback takes no arguments and has to read it back
    // from the library.
    const auto event = [](std::int32_t type, const std::array<int, 2>& dc) {
      Viskor_SetPointingDeviceEvent(type, dc[0], dc[1], 0);
      Viskor_GetViewEventCallback()();
    };
    // Needs at least one point. The release repeats the last point, so n points make n + 1 events:
    // {0, 0}, {100, 0} gives press, drag, release.
    event(VISKOR_EVENT_POINTING_DEVICE_PRESS, dcs.front());
    for (std::size_t k = 1; k < dcs.size(); ++k) event(VISKOR_EVENT_POINTING_DEVICE_DRAG, dcs[k]);
    event(VISKOR_EVENT_POINTING_DEVICE_RELEASE, dcs.back());
  }
};

Vec Direction() {
  Vec d{};
  Viskor_GetViewDirection(&d[0], &d[1], &d[2]);
  return d;
}
Vec UpVector() {
  Vec u{};
  Viskor_GetViewUpVector(&u[0], &u[1], &u[2]);
  return u;
}
Vec Center() {
  Vec c{};
  Viskor_GetViewCenter(&c[0], &c[1], &c[2]);
  return c;
}
void ExpectNear(const Vec& a, const Vec& b) {
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], 1e-12) << "component " << k;
}

TEST_F(Mode3D, ScaleByTheLargestMovementSinceThePress) {
  Viskor_EnableDragInMode3D();
  Viskor_SetMode3D(VISKOR_MODE3D_SCALE);
  // The factor is 1 + pixels / 500 and the size is divided by it, so 250 pixels give 1.5. The stop
  // at 100 in the first case matters: compounding the steps would give 1.2 x 1.3 = 1.56 instead.
  const struct {
    std::vector<std::array<int, 2>> dcs;
    double size;
  } cases[] = {
      {{{0, 0}, {100, 0}, {250, 0}}, 1 / 1.5},  // measured from the press
      {{{200, 0}, {-300, 0}}, 10},              // factor 0, raised to 0.1
      {{{0, 0}, {30, -50}}, 1 / 0.9},           // y over x when larger
      {{{0, 0}, {0, 500}}, 0.5},                // up enlarges the scene
  };
  for (const auto& c : cases) {
    // The gesture before has changed the size, so each case starts again from 1.
    Viskor_SetViewSize(1);
    Gesture(c.dcs);
    EXPECT_NEAR(Viskor_GetViewSize(), c.size, 1e-12);
  }
}

TEST_F(Mode3D, RotationsTurnByTheStepSinceTheLastOne) {
  Viskor_EnableDragInMode3D();
  Viskor_SetMode3D(VISKOR_MODE3D_ROTATE_DIRECTION);
  // 200 pixels make an offset of 1: (0, 0, 1) less (1, 0, 0) is (-1, 0, 1), which is divided by
  // its length sqrt(2).
  Gesture({{0, 0}, {200, 0}});  // offsetX 1: normalised d - x
  ExpectNear(Direction(), {-std::sqrt(0.5), 0, std::sqrt(0.5)});
  ExpectNear(UpVector(), {0, 1, 0});

  // Resets the view but not the mode or the drag setting, which the next gesture still relies on.
  viskor_graphics::reset();
  Viskor_SetViewRangeDc(500, 500);
  Gesture({{0, 0}, {0, 100}, {0, 200}});  // two steps of 0.5 upwards
  Vec d{0, 0, 1}, u{0, 1, 0};
  for (int step = 0; step < 2; ++step) {
    // Both new vectors come from the old pair, which keeps them at right angles. Each step turns
    // by atan(0.5), so two steps end at direction (0, -0.8, 0.6) and up (0, 0.6, 0.8), about 53
    // degrees; a single step of 1 would turn 45.
    const Vec nd{d[0] - 0.5 * u[0], d[1] - 0.5 * u[1], d[2] - 0.5 * u[2]};
    const Vec nu{u[0] + 0.5 * d[0], u[1] + 0.5 * d[1], u[2] + 0.5 * d[2]};
    const double ld = std::hypot(nd[0], nd[1], nd[2]), lu = std::hypot(nu[0], nu[1], nu[2]);
    d = {nd[0] / ld, nd[1] / ld, nd[2] / ld};
    u = {nu[0] / lu, nu[1] / lu, nu[2] / lu};
  }
  ExpectNear(Direction(), d);
  ExpectNear(UpVector(), u);

  viskor_graphics::reset();
  Viskor_SetViewRangeDc(500, 500);
  Viskor_SetMode3D(VISKOR_MODE3D_ROTATE_UP_VECTOR);
  Gesture({{0, 0}, {-50, 200}});  // the larger y movement: offsetZ 1
  ExpectNear(Direction(), {0, 0, 1});
  // The -50 in x is dropped: (0, 1, 0) plus (1, 0, 0), normalised, while the direction stays.
  ExpectNear(UpVector(), {std::sqrt(0.5), std::sqrt(0.5), 0});
}

TEST_F(Mode3D, TranslateFollowsTheMouse) {
  Viskor_EnableDragInMode3D();
  Viskor_SetMode3D(VISKOR_MODE3D_TRANSLATE);
  Viskor_SetViewCenter(1, 2, 3);
  // At view size 1 the 100 pixels right and 50 up are 0.4 and 0.2. The centre moves the opposite
  // way, which makes the scene go with the mouse.
  Gesture({{10, 10}, {60, 10}, {110, 60}});
  ExpectNear(Center(), {1 - 0.4, 2 - 0.2, 3});
}

TEST_F(Mode3D, WithoutDragOnlyTheReleaseActs) {
  Viskor_SetMode3D(VISKOR_MODE3D_TRANSLATE);
  Viskor_SetPointingDeviceEvent(VISKOR_EVENT_POINTING_DEVICE_PRESS, 0, 0, 0);
  viskor_utility3d::DefaultViewEventCallback();
  Viskor_SetPointingDeviceEvent(VISKOR_EVENT_POINTING_DEVICE_DRAG, 100, 0, 0);
  viskor_utility3d::DefaultViewEventCallback();
  ExpectNear(Center(), {0, 0, 0});
  // Released at 50, not at the drag's 100, so -0.2 shows that the release position counts.
  Viskor_SetPointingDeviceEvent(VISKOR_EVENT_POINTING_DEVICE_RELEASE, 50, 0, 0);
  viskor_utility3d::DefaultViewEventCallback();
  ExpectNear(Center(), {-0.2, 0, 0});

  Viskor_EnableDragInMode3D();  // with drag, the release changes nothing more
  Gesture({{0, 0}, {25, 0}, {100, 0}});
  // A key is no pointing event, so the callback must leave the centre alone.
  Viskor_SetKeyEvent('x');
  viskor_utility3d::DefaultViewEventCallback();
  ExpectNear(Center(), {-0.2 - 0.4, 0, 0});
}

// At namespace scope, so the lambda that counts the calls needs no capture.
int Others = 0;

TEST_F(Mode3D, OtherModeHandsEventsToTheProgram) {
  Gesture({{0, 0}, {100, 0}});  // no routine: nothing happens
  EXPECT_EQ(Viskor_GetViewSize(), 1);
  Others = 0;
  Viskor_SetDefaultCallbackInMode3D([] { ++Others; });
  Gesture({{0, 0}, {100, 0}});
  // Dragging is not enabled here, yet the routine gets the drag as well as the press and the
  // release.
  EXPECT_EQ(Others, 3);
  // The setter takes a value that is no mode; the callback is what stops on it.
  Viskor_SetMode3D(5);
  EXPECT_ASSERTION(viskor_utility3d::DefaultViewEventCallback(), "0");
}

TEST_F(Mode3D, PanelsDeclareTheirProperties) {
  Viskor_AddGroup("View");
  Viskor_SetPanelInMode3D();
  Viskor_SetViewSize(2);
  Viskor_SetPanelInView3D();  // takes the view as it is
  std::vector<std::string> names;
  // The group and the text line count as properties too, which puts the mode at index 1.
  for (std::int32_t i = 0; i < Viskor_GetNPropertys(); ++i)
    names.push_back(std::string(Viskor_GetProperty(i)->name) + "/" +
                    Viskor_GetPropertyLabel(Viskor_GetProperty(i)));
  EXPECT_EQ(names, (std::vector<std::string>{
                       "View/View", "Viskor_Mode3D/mode", "/VIEW", "Viskor_Size/size",
                       "Viskor_CenterX/center x", "Viskor_CenterY/center y",
                       "Viskor_CenterZ/center z", "Viskor_DirectionX/dir x",
                       "Viskor_DirectionY/dir y", "Viskor_DirectionZ/dir z", "Viskor_UpVectorX/up x",
                       "Viskor_UpVectorY/up y", "Viskor_UpVectorZ/up z",
                       "Viskor_UpdateView/update view", "Viskor_GetViewParameter/get params"}));
  EXPECT_EQ(Viskor_GetProperty(1)->nItems, 5);
  EXPECT_STREQ(Viskor_GetProperty(1)->itemLabels[4], "scale");
  EXPECT_EQ(viskor_utility3d::Panel.Size, 2);

  // (3, 0, 4) has length 5 and is normalised on its way into the view.
  viskor_utility3d::Panel.DirectionX = 3;  // update view sets the view from the panel
  viskor_utility3d::Panel.DirectionZ = 4;
  viskor_utility3d::Panel.CenterY = -1;
  viskor_utility3d::UpdateView();
  ExpectNear(Direction(), {0.6, 0, 0.8});
  ExpectNear(Center(), {0, -1, 0});
  Viskor_SetViewSize(7);
  viskor_utility3d::GetViewParameter();
  EXPECT_EQ(viskor_utility3d::Panel.Size, 7);
}

TEST_F(Mode3D, PickTestAlongTheLineOfSight) {
  Viskor_SetPointingDeviceEvent(VISKOR_EVENT_POINTING_DEVICE_PRESS, 50, 0, 0);  // world x 0.2
  double t = 0;
  EXPECT_EQ(Viskor_PointingDeviceIsHit3D(&t, 0.2, 0, 3, 1), 1);
  EXPECT_DOUBLE_EQ(t, 3);  // towards the eye
  // The last argument is a radius in pixels, and t turns negative for points on the far side of
  // the centre.
  EXPECT_EQ(Viskor_PointingDeviceIsHit3D(&t, 0.2 + 0.039, 0, -1, 10), 1);  // 10 px = 0.04
  EXPECT_DOUBLE_EQ(t, -1);
  EXPECT_EQ(Viskor_PointingDeviceIsHit3D(&t, 0.2 + 0.041, 0, -1, 10), 0);
}

}  // namespace
