// The viewers on the cube of six tetrahedra with node value z under an X
// server: the panel driven by xdotool at the places its layout gives, the
// view captured from the server, checked by colours at points and pixel
// counts in regions. The view looks down the z axis: x = 0 lies near column
// 106, x = 1 near column 394, the centre at (250, 250).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/x_harness.hpp"
#include "viewers/cube_mesh.hpp"

namespace {

using namespace x_harness;

bool IsWhite(const Rgb& p) { return p.r > 200 && p.g > 200 && p.b > 200; }
bool IsBlue(const Rgb& p) { return p.b > 200 && p.r < 60 && p.g < 60; }
bool IsYellow(const Rgb& p) { return p.r > 200 && p.g > 200 && p.b < 80; }
bool IsBlack(const Rgb& p) { return p.r + p.g + p.b < 30; }

const Rgb LevelHalf{212, 255, 0};   // contour colour of grade 0.5
const Rgb LevelSeven{255, 66, 0};   // of grade 0.7
const Rgb PureBlue{0, 0, 255};      // of grade 0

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
bool ShowsWireframe(const Capture& c) { return c.Count(103, 200, 7, 100, IsWhite) > 20; }

void ExpectExitEndsWithZero(Viewer& viewer) {
  viewer.Press("Exit");
  EXPECT_EQ(viewer.Process().WaitForExit(), 0);
}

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

class ViewerGui : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  }
};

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
