// The viewers of node values and of meshes on the cube of six tetrahedra
// with node value z under an X server, checked by colours at points and
// pixel counts in regions of the view.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "viewers/cube_mesh.hpp"
#include "viewers/gui/viewer_window.hpp"

namespace {

using namespace viewer_window;

const Rgb LevelHalf{212, 255, 0};   // contour colour of grade 0.5
const Rgb LevelSeven{255, 66, 0};   // of grade 0.7
const Rgb PureBlue{0, 0, 255};      // of grade 0

// The cube's node, element, node value (z) and wireframe files, lifted by
// lift, as arguments and files of a viewer of node values; without values
// for the section mesh viewer.
struct CubeFiles {
  std::vector<std::string> args;
  Program::Files files;
};
CubeFiles Cube(bool withValues, double lift = 0.0) {
  using namespace cube_mesh;
  CubeFiles cube{{"cube.node", "cube.ele"},
                 {{"cube.node", NodeFile(lift)}, {"cube.ele", ElementFile()},
                  {"cube.wire", WireframeFile(lift)}}};
  if (withValues) {
    cube.args.push_back("cube.scalar");
    cube.files.emplace_back("cube.scalar", ScalarFile(lift));
  }
  cube.args.push_back("cube.wire");
  return cube;
}

Viewer CubeViewer(const char* program, const CubeFiles& cube,
                  const std::vector<std::string>& panel) {
  return Viewer(program, cube.args, cube.files, panel);
}

const std::vector<std::string> IsosurfacePanel = {
    "MinRange", "MaxRange", "MinLevel",  "MaxLevel",    "NDivisions", "SetLevel",
    "Shift",    "Increment", "Decrement", "UpdateModel", "Exit"};

TEST_F(ViewerGui, IsosurfaceLevelsAreSetShiftedAndReset) {
  Viewer viewer = CubeViewer(TRELLAN_TETRA3D_ISOSURFACE_VIEW2, Cube(true), IsosurfacePanel);
  ASSERT_TRUE(viewer.Open());
  ASSERT_TRUE(viewer.WaitForEnds(2));  // the bucket's preparation, then the first frame
  EXPECT_TRUE(IsBlack(viewer.WaitForView(ShowsWireframe).At(250, 250)));

  viewer.Type("MinLevel", "0.5");
  viewer.Type("MaxLevel", "0.5");
  int ends = viewer.Ends();
  viewer.Press("SetLevel");
  ASSERT_TRUE(viewer.WaitForEnds(ends + 2));  // the group, then its frame
  Capture c = viewer.WaitForView([](const Capture& v) { return !IsBlack(v.At(250, 250)); });
  EXPECT_TRUE(Near(c.At(250, 250), LevelHalf));
  EXPECT_TRUE(Near(c.At(300, 150), LevelHalf));
  EXPECT_TRUE(ShowsWireframe(c));

  viewer.Type("Shift", "0.1");
  viewer.Press("Increment");
  ASSERT_TRUE(viewer.WaitForEnds(ends + 4));
  viewer.Press("Increment");
  ASSERT_TRUE(viewer.WaitForEnds(ends + 6));
  EXPECT_TRUE(Near(viewer.WaitForView([](const Capture& v) {
                     return Near(v.At(250, 250), LevelSeven);
                   }).At(250, 250),
                   LevelSeven));
  viewer.Press("SetLevel");
  EXPECT_TRUE(Near(viewer.WaitForView([](const Capture& v) {
                     return Near(v.At(250, 250), LevelHalf);
                   }).At(250, 250),
                   LevelHalf));

  // Every line on standard error belongs to a START and END pair.
  const std::vector<std::string> lines = Lines(viewer.Process().Stderr());
  ASSERT_EQ(lines.size() % 2, 0u);
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    EXPECT_EQ(lines[i], " START ");
    EXPECT_EQ(lines[i + 1].rfind(" END time = ", 0), 0u) << lines[i + 1];
  }
  ExpectExitEndsWithZero(viewer);
}

const std::vector<std::string> SectionMeshPanel = {
    "A", "B", "C", "D", "SetSectionPlane", "Shift", "Increment", "Decrement", "Edge",
    "UpdateModel", "Exit"};
const std::vector<std::string> SectionContourPanel = {
    "A",         "B",         "C",        "D",    "SetSectionPlane", "Shift", "Increment",
    "Decrement", "MinRange", "MaxRange", "Edge", "UpdateModel",     "Exit"};

Viewer SectionMeshViewer(double lift = 0.0) {
  return CubeViewer(TRELLAN_TETRA3D_SECTION_MESH_VIEW, Cube(false, lift), SectionMeshPanel);
}

// Section triangles' outlines lie inside the square, away from the wireframe.
int InnerWhite(const Capture& c) { return c.Count(120, 120, 260, 260, IsWhite); }

TEST_F(ViewerGui, SectionMeshIsPureBlueWithItsOutlinesOnRequest) {
  Viewer viewer = SectionMeshViewer();
  ASSERT_TRUE(viewer.Open());
  ASSERT_TRUE(viewer.WaitForEnds(1));
  viewer.Type("D", "-0.5");
  const int ends = viewer.Ends();
  viewer.Press("SetSectionPlane");
  ASSERT_TRUE(viewer.WaitForEnds(ends + 2));
  Capture c = viewer.WaitForView([](const Capture& v) { return IsBlue(v.At(250, 250)); });
  EXPECT_TRUE(Near(c.At(250, 250), PureBlue));
  EXPECT_TRUE(Near(c.At(150, 350), PureBlue));
  EXPECT_EQ(InnerWhite(c), 0);

  viewer.Press("Edge");
  viewer.Press("UpdateModel");
  c = viewer.WaitForView([](const Capture& v) { return InnerWhite(v) > 0; });
  EXPECT_GT(InnerWhite(c), 100);
  ExpectExitEndsWithZero(viewer);
}

TEST_F(ViewerGui, SectionMeshOfTheDefaultPlaneMissesACubeAboveZ0) {
  Viewer viewer = SectionMeshViewer(0.5);
  ASSERT_TRUE(viewer.Open());
  ASSERT_TRUE(viewer.WaitForEnds(1));
  const int ends = viewer.Ends();
  viewer.Press("SetSectionPlane");
  ASSERT_TRUE(viewer.WaitForEnds(ends + 2));
  const Capture c = viewer.WaitForView(ShowsWireframe);
  EXPECT_EQ(c.Count(IsBlue), 0);
  ExpectExitEndsWithZero(viewer);
}

TEST_F(ViewerGui, SectionMeshIncrementBeforeAnyPlaneDrawsOnlyTheWireframe) {
  Viewer viewer = SectionMeshViewer();
  ASSERT_TRUE(viewer.Open());
  ASSERT_TRUE(viewer.WaitForEnds(1));
  const int ends = viewer.Ends();
  viewer.Press("Increment");
  viewer.Press("UpdateModel");
  ASSERT_TRUE(viewer.WaitForEnds(ends + 3));  // the step, its frame, the update's frame
  const Capture c = viewer.WaitForView(ShowsWireframe);
  EXPECT_EQ(c.Count(IsBlue), 0);
  EXPECT_EQ(c.Count([](const Rgb& p) { return !IsBlack(p) && !IsWhite(p); }), 0);
  ExpectExitEndsWithZero(viewer);
}

TEST_F(ViewerGui, SectionContourRecoloursAfterANewRange) {
  Viewer viewer =
      CubeViewer(TRELLAN_TETRA3D_SECTION_CONTOUR_VIEW3, Cube(true), SectionContourPanel);
  ASSERT_TRUE(viewer.Open());
  ASSERT_TRUE(viewer.WaitForEnds(1));
  viewer.Type("D", "-0.5");
  int ends = viewer.Ends();
  viewer.Press("SetSectionPlane");
  ASSERT_TRUE(viewer.WaitForEnds(ends + 2));
  Capture c = viewer.WaitForView([](const Capture& v) { return !IsBlack(v.At(250, 250)); });
  EXPECT_TRUE(Near(c.At(250, 250), LevelHalf));

  viewer.Type("MinRange", "0.5");
  viewer.Type("MaxRange", "1.5");
  ends = viewer.Ends();
  viewer.Press("UpdateModel");
  ASSERT_TRUE(viewer.WaitForEnds(ends + 1));
  c = viewer.WaitForView([](const Capture& v) { return IsBlue(v.At(250, 250)); });
  EXPECT_TRUE(Near(c.At(250, 250), PureBlue));
  ExpectExitEndsWithZero(viewer);
}

const std::vector<std::string> MeshPanel = {"NodeId", "ElementId", "Ratio", "UpdateModel",
                                            "Exit"};

// White pixels within 6 pixels of the square's four corners.
int CornerWhite(const Capture& c) {
  int n = 0;
  for (const int x : {100, 388})
    for (const int y : {100, 388}) n += c.Count(x, y, 13, 13, IsWhite);
  return n;
}

TEST_F(ViewerGui, MeshEdgesShrinkTowardsTheirElementsAndNumbersShowOnRequest) {
  using namespace cube_mesh;
  Viewer viewer(TRELLAN_TETRA3D_MESH_VIEW, {"cube.node", "cube.ele"},
                {{"cube.node", NodeFile()}, {"cube.ele", ElementFile()}}, MeshPanel);
  ASSERT_TRUE(viewer.Open());
  // Ratio 0.9: the edges stop short of the corners that they share.
  Capture c = viewer.WaitForView([](const Capture& v) { return v.Count(IsWhite) > 500; });
  EXPECT_EQ(CornerWhite(c), 0);
  EXPECT_EQ(c.Count(IsYellow), 0);

  viewer.Type("Ratio", "1");
  viewer.Press("UpdateModel");
  c = viewer.WaitForView([](const Capture& v) { return CornerWhite(v) > 0; });
  EXPECT_GT(CornerWhite(c), 20);

  // Ratio 0: every element a point at its centroid.
  viewer.Type("Ratio", "0");
  viewer.Press("UpdateModel");
  c = viewer.WaitForView([](const Capture& v) { return v.Count(IsWhite) < 30; });
  EXPECT_LT(c.Count(IsWhite), 30);

  viewer.Press("NodeId");
  viewer.Press("ElementId");
  viewer.Press("UpdateModel");
  c = viewer.WaitForView([](const Capture& v) { return v.Count(IsYellow) > 0; });
  EXPECT_GT(c.Count(IsYellow), 20);
  EXPECT_GT(c.Count(IsBlue), 20);
  ExpectExitEndsWithZero(viewer);
}

const std::vector<std::string> MeshSurfacePanel = {"NodeId", "ElementId",   "Ratio", "Edge",
                                                   "Surface", "UpdateModel", "Exit"};

TEST_F(ViewerGui, MeshSurfaceIsColouredByTheFirstUpdateModel) {
  using namespace cube_mesh;
  Viewer viewer(TRELLAN_TETRA3D_MESH_SURFACE_VIEW, {"cube.node", "cube.tri"},
                {{"cube.node", NodeFile()}, {"cube.tri", TriangleFile()}}, MeshSurfacePanel);
  ASSERT_TRUE(viewer.Open());
  // Redraws without UpdateModel come from clicks in the view in the
  // translate mode. Outlines and their blue numbers over a surface that has
  // no colour yet:
  viewer.Press("Edge");
  viewer.Press("ElementId");
  viewer.ChooseMode(1);
  viewer.ClickView();
  Capture c = viewer.WaitForView([](const Capture& v) { return v.Count(IsWhite) > 500; });
  EXPECT_GT(c.Count(IsBlue), 20);
  EXPECT_EQ(c.Count([](const Rgb& p) { return !IsBlack(p) && !IsWhite(p) && !IsBlue(p); }), 0);
  // The numbers come only with the outlines.
  viewer.Press("Edge");
  viewer.ClickView();
  c = viewer.WaitForView([](const Capture& v) { return v.Count(IsWhite) == 0; });
  EXPECT_EQ(c.Count(IsBlue), 0);

  viewer.Press("UpdateModel");
  c = viewer.WaitForView([](const Capture& v) { return IsBlue(v.At(200, 300)); });
  EXPECT_TRUE(Near(c.At(200, 300), PureBlue));
  EXPECT_TRUE(Near(c.At(300, 200), PureBlue));
  ExpectExitEndsWithZero(viewer);
}

}  // namespace
