// The particle, section vector and sample viewers on the unit cube with the
// node vector (1, 0, 0) under an X server: what their buttons draw, checked
// by colours and pixel counts in the view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewers/cube_mesh.hpp"
#include "viewers/gui/viewer_window.hpp"

namespace {

using namespace viewer_window;

bool IsRed(const Rgb& p) { return p.r > 200 && p.g < 60 && p.b < 60; }
bool IsGreen(const Rgb& p) { return p.g > 200 && p.r < 60 && p.b < 60; }
bool IsCyan(const Rgb& p) { return p.g > 200 && p.b > 200 && p.r < 60; }
bool IsMagenta(const Rgb& p) { return p.r > 200 && p.b > 200 && p.g < 60; }
bool IsColoured(const Rgb& p) { return !IsBlack(p) && !IsWhite(p); }

// The cube's files for a vector viewer: node, element, then those named.
Program::Files CubeFiles() {
  using namespace cube_mesh;
  return {{"cube.node", NodeFile()},
          {"cube.ele", ElementFile()},
          {"cube.nbr", NeighborFile()},
          {"cube.vec", VectorFile({1, 0, 0})},
          {"cube.wire", WireframeFile()}};
}

// Yellow pixels of a vector line along the row of y = 0.5.
int YellowRun(const Capture& c) { return c.Count(100, 247, 300, 7, IsYellow); }

const std::vector<std::string> SamplePanel = {"Scale", "UpdateModel", "Exit"};

TEST_F(ViewerGui, SampleViewerDrawsItsSamplesInBlueAndYellow) {
  Program::Files files = CubeFiles();
  // One sample at (0.3, 0.5, 0.5) with the weights of local node 0, one in
  // no element.
  files.emplace_back("cube.sample",
                     "2\n0 0.3 0.5 0.5 0 1 0 0 0\n1 0.7 0.2 0.5 -1 0.25 0.25 0.25 0.25\n");
  Viewer viewer(TRELLAN_TETRA3D_SAMPLE_VIEW,
                {"cube.node", "cube.ele", "cube.vec", "cube.sample", "cube.wire"}, files,
                SamplePanel);
  ASSERT_TRUE(viewer.Open());
  Capture c = viewer.WaitForView([](const Capture& v) { return YellowRun(v) > 0; });
  EXPECT_TRUE(ShowsWireframe(c));
  // The cross round column 192; the line from it a tenth of the diagonal,
  // 0.173 x 288 pixels, to the right.
  EXPECT_GT(c.Count(186, 243, 13, 15, IsBlue), 5);
  const int run = YellowRun(c);
  EXPECT_NEAR(run, 50, 4);
  EXPECT_GT(c.Count(192, 247, 5, 7, IsYellow), 0);
  EXPECT_EQ(c.Count(300, 300, 100, 100, IsColoured), 0);  // the sample in no element

  viewer.Type("Scale", "0.34641016");
  viewer.Press("UpdateModel");
  c = viewer.WaitForView([&](const Capture& v) { return YellowRun(v) > run + 10; });
  EXPECT_NEAR(YellowRun(c), 2 * run, 3);
  ExpectExitEndsWithZero(viewer);
}

const std::vector<std::string> ParticlePanel = {
    "CenterX", "CenterY", "CenterZ", "Offset", "DeltaT", "NSteps",      "SetParticle", "IncX",
    "DecX",    "IncY",    "DecY",    "IncZ",   "DecZ",   "UpdateModel", "Exit"};

TEST_F(ViewerGui, ParticleViewerDrawsColouredCrossesAlongThePaths) {
  Viewer viewer(TRELLAN_TETRA3D_PARTICLE_VIEW2,
                {"cube.node", "cube.ele", "cube.nbr", "cube.vec", "cube.wire"}, CubeFiles(),
                ParticlePanel);
  ASSERT_TRUE(viewer.Open());
  ASSERT_TRUE(viewer.WaitForEnds(1));  // the element bucket
  Capture c = viewer.WaitForView(ShowsWireframe);
  EXPECT_EQ(c.Count(IsColoured), 0);

  // The defaults trace no step: still nothing but the wireframe.
  int ends = viewer.Ends();
  viewer.Press("SetParticle");
  ASSERT_TRUE(viewer.WaitForEnds(ends + 1));
  viewer.Press("UpdateModel");
  EXPECT_EQ(viewer.WaitForView(ShowsWireframe).Count(IsColoured), 0);

  viewer.Type("DeltaT", "0.005");
  viewer.Type("NSteps", "5");
  ends = viewer.Ends();
  viewer.Press("SetParticle");
  ASSERT_TRUE(viewer.WaitForEnds(ends + 1));
  c = viewer.WaitForView([](const Capture& v) { return v.Count(IsColoured) > 100; });
  for (const auto& is : {IsRed, IsGreen, IsBlue, IsYellow, IsCyan, IsMagenta})
    EXPECT_GT(c.Count(200, 200, 100, 100, is), 5);
  EXPECT_EQ(c.Count(0, 0, 190, 500, IsColoured), 0);  // all round the centre

  viewer.Type("NSteps", "10001");
  ends = viewer.Ends();
  viewer.Press("SetParticle");
  EXPECT_TRUE(WaitFor([&] {
    return viewer.Process().Stderr().find("NSteps = 10001\nit must be <= 10000\n") !=
           std::string::npos;
  }));
  EXPECT_EQ(viewer.Ends(), ends);
  ExpectExitEndsWithZero(viewer);
}

const std::vector<std::string> SectionVectorPanel = {
    "A",     "B",     "C",         "D",         "Interval",    "SetSectionPlane",
    "Scale", "Shift", "Increment", "Decrement", "UpdateModel", "Exit"};

TEST_F(ViewerGui, SectionVectorViewerDrawsRedCrossesWithYellowLines) {
  Viewer viewer(TRELLAN_TETRA3D_SECTION_VECTOR_VIEW,
                {"cube.node", "cube.ele", "cube.vec", "cube.wire"}, CubeFiles(),
                SectionVectorPanel);
  ASSERT_TRUE(viewer.Open());
  Capture c = viewer.WaitForView(ShowsWireframe);
  EXPECT_EQ(c.Count(IsColoured), 0);

  // The plane x = 0.5 with samples 0.2 apart: five rows of them in the view
  // at column 250.
  viewer.Type("D", "-0.5");
  viewer.Type("Interval", "0.2");
  viewer.Press("SetSectionPlane");
  ASSERT_TRUE(viewer.WaitForEnds(3));
  c = viewer.WaitForView([](const Capture& v) { return v.Count(IsYellow) > 100; });
  EXPECT_GT(c.Count(244, 100, 13, 300, IsRed), 20);
  EXPECT_GT(c.Count(256, 100, 50, 300, IsYellow), 200);
  EXPECT_EQ(c.Count(0, 0, 240, 500, IsColoured), 0);
  EXPECT_EQ(viewer.Process().Stdout(), "Points=81\n");
  ExpectExitEndsWithZero(viewer);
}

}  // namespace
