// View state: sizes in pixels, stored vectors, and the device, view and
// world coordinates of the view.
#include "viskor/lib/viskor_graphics.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

namespace {

using Vec = std::array<double, 3>;

// View state is global to the library, so it is reset on both sides of each test; otherwise a size
// or direction set by one test would show up in the next.
class View : public ::testing::Test {
 protected:
  void SetUp() override { viskor_graphics::reset(); }
  void TearDown() override { viskor_graphics::reset(); }
};

// Gathers the three output parameters into one value that can be compared whole. The input is in
// device pixels from the view's centre.
Vec PositionOfDc(std::int32_t x, std::int32_t y, std::int32_t z) {
  Vec p{};
  Viskor_GetPositionOfDc(&p[0], &p[1], &p[2], x, y, z);
  return p;
}

// The same for view coordinates, which are already scaled from pixels to world lengths but not yet
// turned along the view's axes or moved to its centre.
Vec PositionOfVc(double x, double y, double z) {
  Vec p{};
  Viskor_GetPositionOfVc(&p[0], &p[1], &p[2], x, y, z);
  return p;
}

// An absolute tolerance for results that pass through normalising or scaling. Where the expected
// value comes out exactly, the tests compare with EXPECT_EQ instead.
void ExpectNear(const Vec& a, const Vec& b) {
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], 1e-12) << "component " << k;
}

TEST_F(View, InitialViewLooksDownZ) {
  Vec v{};
  EXPECT_EQ(Viskor_GetViewSize(), 1.0);
  Viskor_GetViewDirection(&v[0], &v[1], &v[2]);
  EXPECT_EQ(v, (Vec{0, 0, 1}));
  Viskor_GetViewUpVector(&v[0], &v[1], &v[2]);
  EXPECT_EQ(v, (Vec{0, 1, 0}));
  EXPECT_EQ(Viskor_GetPerspectiveViewFlag(), 0);
  EXPECT_EQ(Viskor_GetViewSizeDc(), 50);  // 100 x 100 pixels

  // Half the shorter side, 400 / 2 = 200 pixels, stands for the view size of 1.0. So 100 pixels to
  // the right become 0.5 and 200 pixels down become -1.
  Viskor_SetViewRangeDc(500, 400);
  EXPECT_EQ(Viskor_GetViewSizeDc(), 200);
  ExpectNear(PositionOfDc(100, 0, 0), {0.5, 0, 0});
  ExpectNear(PositionOfDc(0, -200, 0), {0, -1, 0});
  ExpectNear(PositionOfDc(0, 0, 100), {0, 0, 0.5});  // towards the eye
}

// Width and height are each raised to at least 1. The device size is half the shorter side in
// integer division, again at least 1: 481 / 2 gives 240, while 1 / 2 gives 0 and is raised to 1.
TEST_F(View, SizesInPixelsAreAtLeastOne) {
  const struct {
    std::int32_t w, h, storedW, storedH, sizeDc;
  } cases[] = {
      {0, -5, 1, 1, 1},  // a one-pixel view still spans one pixel
      {1, 300, 1, 300, 1},
      {3, 3, 3, 3, 1},
      {640, 481, 640, 481, 240},
  };
  for (const auto& c : cases) {
    Viskor_SetViewRangeDc(c.w, c.h);
    std::int32_t w = 0, h = 0;
    Viskor_GetViewRangeDc(&w, &h);
    EXPECT_EQ(w, c.storedW);
    EXPECT_EQ(h, c.storedH);
    EXPECT_EQ(Viskor_GetViewSizeDc(), c.sizeDc) << c.w << " x " << c.h;
  }
  // The smallest view has a device size of 1, so one pixel maps to 1 / 1 = 1.0.
  Viskor_SetViewRangeDc(1, 1);
  double vx = 0, vy = 0, vz = 0;
  Viskor_GetVcOfDc(&vx, &vy, &vz, 1, 0, 0);
  EXPECT_EQ(vx, 1.0);  // finite: no division by zero
}

TEST_F(View, VectorsAreStoredNormalised) {
  Vec v{};
  Viskor_SetViewDirection(0, 0, 5);
  Viskor_GetViewDirection(&v[0], &v[1], &v[2]);
  EXPECT_EQ(v, (Vec{0, 0, 1}));
  Viskor_SetViewDirection(0, 0, 0);  // zero stays zero
  Viskor_GetViewDirection(&v[0], &v[1], &v[2]);
  EXPECT_EQ(v, (Vec{0, 0, 0}));
  // The length is 5, which gives 0.6 and 0.8. These have no exact binary form, hence the
  // tolerance.
  Viskor_SetViewUpVector(0, 3, 4);
  Viskor_GetViewUpVector(&v[0], &v[1], &v[2]);
  ExpectNear(v, {0, 0.6, 0.8});
}

// Looking along -x from +x with z up: device right is world +y, device up
// world +z, and vcZ goes towards the eye (+x).
TEST_F(View, WorldPositionFollowsCentreSizeAndAxes) {
  Viskor_SetViewCenter(1, 2, 3);
  Vec c{};
  Viskor_GetViewCenter(&c[0], &c[1], &c[2]);
  EXPECT_EQ(c, (Vec{1, 2, 3}));
  Viskor_SetViewDirection(1, 0, 0);
  Viskor_SetViewUpVector(0, 0, 1);
  Viskor_SetViewSize(2.0);
  Viskor_SetViewRangeDc(400, 400);
  double vx = 0, vy = 0, vz = 0;
  // The device size is 200 and the view size 2.0, so a pixel is worth 0.01: 100, 50 and 20 pixels
  // become 1.0, 0.5 and 0.2. Depth uses the same scale as the other two.
  Viskor_GetVcOfDc(&vx, &vy, &vz, 100, 50, 20);
  EXPECT_EQ(vx, 1.0);
  EXPECT_EQ(vy, 0.5);
  EXPECT_EQ(vz, 0.2);
  // Centre (1, 2, 3) plus 1.0 along +y, 0.5 along +z and 0.2 along +x.
  ExpectNear(PositionOfDc(100, 50, 20), {1.2, 3.0, 3.5});
}

TEST_F(View, SlantedUpVectorActsThroughItsPerpendicularPart) {
  Viskor_SetViewDirection(1, 1, 0);
  const Vec points[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.3, -2, 1.5}};
  Viskor_SetViewUpVector(0, 0, 1);
  Vec straight[4];
  for (int i = 0; i < 4; ++i) straight[i] = PositionOfVc(points[i][0], points[i][1], points[i][2]);
  // Both up vectors must give the same four positions, because the part along the direction is
  // taken out before the vector is used.
  Viskor_SetViewUpVector(2, 2, 1);  // (0, 0, 1) plus a part along the direction
  for (int i = 0; i < 4; ++i)
    ExpectNear(PositionOfVc(points[i][0], points[i][1], points[i][2]), straight[i]);
  ExpectNear(straight[1], {0, 0, 1});
  const double r = std::sqrt(0.5);
  // Device right is up x direction: (0, 0, 1) x (1, 1, 0) = (-1, 1, 0), divided by its length, the
  // square root of 2.
  ExpectNear(straight[0], {-r, r, 0});
}

TEST_F(View, EventsKeepTheirOwnFields) {
  Viskor_SetPointingDeviceEvent(VISKOR_EVENT_POINTING_DEVICE_DRAG, 3, -4, 0);
  EXPECT_EQ(Viskor_GetViewEvent(), VISKOR_EVENT_POINTING_DEVICE_DRAG);
  Viskor_SetKeyEvent('k');
  EXPECT_EQ(Viskor_GetViewEvent(), VISKOR_EVENT_KEY);
  EXPECT_EQ(Viskor_GetKeyChar(), 'k');
  // z starts at 9, so reading 0 proves that the getter wrote it.
  std::int32_t x = 0, y = 0, z = 9;
  Viskor_GetPointingDevicePositionDc(&x, &y, &z);  // the key left it as it was
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, -4);
  EXPECT_EQ(z, 0);
  Viskor_SetPointingDeviceEvent(VISKOR_EVENT_POINTING_DEVICE_RELEASE, 1, 2, 3);
  EXPECT_EQ(Viskor_GetViewEvent(), VISKOR_EVENT_POINTING_DEVICE_RELEASE);
  // The other way round: a pointing event leaves the last key in place.
  EXPECT_EQ(Viskor_GetKeyChar(), 'k');
}

}  // namespace
