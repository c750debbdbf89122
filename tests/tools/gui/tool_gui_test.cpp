// The viewers on what the tools made of the gmsh ball, under an X server:
// the mesh surface viewer on its boundary files, and the isosurface viewer
// on the ball with the wireframe tool's lines and an "a.scalar" that
// ResFVtoKSX made from a result of the ball's 258 nodes whose u is the
// node's z.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/x_harness.hpp"
#include "tools/result_records.hpp"
#include "tools/tool_chain.hpp"
#include "common/tool_run.hpp"
#include "viz/result_test_file.hpp"

namespace {

using namespace x_harness;

bool IsBlack(const Rgb& p) { return p.r + p.g + p.b < 30; }
bool IsWhite(const Rgb& p) { return p.r > 200 && p.g > 200 && p.b > 200; }
bool IsBlue(const Rgb& p) { return p.b > 150 && p.r < 60 && p.g < 60; }
bool IsColoured(const Rgb& p) { return !IsBlack(p) && !IsWhite(p); }

// The ball's files after the tool chain, with its wireframe at 10 degrees.
class BallOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
    dir_.Copy(KSTRV_FIXTURES "/tools/ball_tetra.msh", "ball.msh");
    ASSERT_TRUE(tool_chain::RunTool(dir_, TRELLAN_TETRA3D_IMPORT_MSH,
                                    {"ball.msh", "ball.node", "ball.elem"}));
    ASSERT_TRUE(tool_chain::RunChain(dir_, "ball"));
    ASSERT_TRUE(
        tool_chain::RunTool(dir_, TRELLAN_TRI3D_WIREFRAME,
                            {"ball_s.node", "ball_s.tri", "ball_s.nbr", "10", "ball.wire"}));
  }
  Program::Files Files(const std::vector<std::string>& names) const {
    Program::Files files;
    for (const std::string& n : names) files.emplace_back(n, dir_.Read(n));
    return files;
  }
  tool_run::WorkDir dir_;
};

// The panel "model" of a viewer: one line of 20 pixels per property from
// y 150; buttons are pressed at x 30, a field's edit box begins after its
// name.
struct Panel {
  Geometry g;
  std::vector<std::string> properties;
  int Line(const std::string& name) const {
    for (std::size_t k = 0; k < properties.size(); ++k)
      if (properties[k] == name) return 160 + 20 * static_cast<int>(k);
    ADD_FAILURE() << "no property " << name;
    return 0;
  }
  bool Press(const std::string& name) const { return Click(g, 30, Line(name)); }
  bool Type(const std::string& name, const std::string& text) const {
    return Click(g, 100 + 9 * static_cast<int>(name.size()), Line(name)) &&
           Xdotool("key ctrl+a BackSpace type -- '" + text + "'");
  }
};

TEST_F(BallOnScreen, MeshSurfaceViewerShowsTheBoundaryFiles) {
  XServer x;
  ASSERT_TRUE(x.IsOpen());
  Program viewer(TRELLAN_TETRA3D_MESH_SURFACE_VIEW, {"ball_s.node", "ball_s.tri"},
                 Files({"ball_s.node", "ball_s.tri"}));
  const ::Window panelWindow = x.WaitForWindow("model", viewer.Pid());
  const ::Window view = x.WaitForWindow("View", viewer.Pid());
  ASSERT_NE(panelWindow, 0u);
  ASSERT_NE(view, 0u);
  const Panel panel{x.GeometryOf(panelWindow),
                    {"NodeId", "ElementId", "Ratio", "Edge", "Surface", "UpdateModel", "Exit"}};
  ASSERT_TRUE(panel.Press("UpdateModel"));
  // The ball's disc of radius 1 in a view of half size sqrt(3): about 144
  // pixels round the centre, lit blue; the corners stay black.
  Capture c;
  EXPECT_TRUE(WaitFor([&] { return IsBlue((c = x.Grab(view)).At(250, 250)); })) << c.At(250, 250).b;
  EXPECT_GT(c.Count(150, 150, 200, 200, IsBlue), 30000);
  EXPECT_EQ(c.Count(0, 0, 60, 60, IsColoured), 0);
  ASSERT_TRUE(panel.Press("Exit"));
  EXPECT_EQ(viewer.WaitForExit(), 0);
}

TEST_F(BallOnScreen, IsosurfaceViewerShowsTheWireframeAndALevelOfTheConvertedResult) {
  testing_viz::TestResult result;
  result.NCV = 258;
  ASSERT_TRUE(result.write(dir_.Path("ball.kestrovan")));
  std::vector<double> uvw;
  for (const auto& p : tool_chain::ReadRecords<double, 3>(dir_.Read("ball.node")))
    uvw.insert(uvw.end(), {p[2], 0.0, 0.0});
  auto records = result_records::ReadRecords(dir_.Path("ball.kestrovan"));
  records[result_records::VelocityRecord(8)] = result_records::Doubles(uvw);
  result_records::WriteRecords(dir_.Path("ball.kestrovan"), records);
  const tool_run::Run convert = dir_.Start(RESFVTOKSX, {}, "ball.kestrovan\n");
  ASSERT_EQ(convert.status, 0) << convert.err;

  XServer x;
  ASSERT_TRUE(x.IsOpen());
  Program viewer(TRELLAN_TETRA3D_ISOSURFACE_VIEW2,
                 {"ball.node", "ball.elem", "a.scalar", "ball.wire"},
                 Files({"ball.node", "ball.elem", "a.scalar", "ball.wire"}));
  const ::Window panelWindow = x.WaitForWindow("model", viewer.Pid());
  const ::Window view = x.WaitForWindow("View", viewer.Pid());
  ASSERT_NE(panelWindow, 0u);
  ASSERT_NE(view, 0u);
  const Panel panel{x.GeometryOf(panelWindow),
                    {"MinRange", "MaxRange", "MinLevel", "MaxLevel", "NDivisions", "SetLevel",
                     "Shift", "Increment", "Decrement", "UpdateModel", "Exit"}};
  // The feature lines alone first.
  Capture c;
  EXPECT_TRUE(WaitFor([&] { return (c = x.Grab(view)).Count(IsWhite) > 500; }));
  EXPECT_EQ(c.Count(IsColoured), 0);
  // The level z = 0 is the ball's equator, a disc facing the view: coloured
  // about the centre, with the feature lines over it.
  ASSERT_TRUE(panel.Type("MinLevel", "0"));
  ASSERT_TRUE(panel.Type("MaxLevel", "0"));
  ASSERT_TRUE(panel.Press("SetLevel"));
  EXPECT_TRUE(WaitFor([&] { return IsColoured((c = x.Grab(view)).At(250, 250)); }));
  EXPECT_GT(c.Count(150, 150, 200, 200, IsColoured), 20000);
  EXPECT_EQ(c.Count(0, 0, 60, 60, IsColoured), 0);
  EXPECT_GT(c.Count(IsWhite), 500);
  ASSERT_TRUE(panel.Press("Exit"));
  EXPECT_EQ(viewer.WaitForExit(), 0);
}

}  // namespace
