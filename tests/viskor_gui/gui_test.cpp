// The library's windows under an X server: the demo program driven by
// xdotool, its scripts run from the INTERPRETER panel, the view saved by the
// library and the panels captured from the server. Checks look at colours at
// chosen points and at pixel counts in regions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "viskor/lib/viskor_utility.hpp"
#include "viskor_gui/gui_harness.hpp"

namespace {

using namespace viskor_gui_test;

// An image file as the library reads it (bottom row first).
struct Image {
  std::int32_t width = 0, height = 0;
  std::vector<unsigned char> rgb;
  Rgb At(int x, int yFromTop) const {
    const auto k = static_cast<std::size_t>(((height - 1 - yFromTop) * width + x) * 3);
    return {rgb[k], rgb[k + 1], rgb[k + 2]};
  }
  // Pixels of the rectangle for which the condition holds.
  int Count(int x0, int y0, int w, int h, const std::function<bool(const Rgb&)>& holds) const {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) n += holds(At(x, y)) ? 1 : 0;
    return n;
  }
};

bool IsBlack(const Rgb& p) { return p.r == 0 && p.g == 0 && p.b == 0; }
bool IsWhite(const Rgb& p) { return p.r > 200 && p.g > 200 && p.b > 200; }

const Rgb TriangleColor{204, 102, 51};  // (0.8, 0.4, 0.2) seen face-on

class Gui : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
    ASSERT_TRUE(x_.IsOpen());
    demo_ = std::make_unique<Demo>();
    for (const char* name : {"Demo", "Probe", "Tools", "View3D", "View"}) {
      windows_[name] = x_.WaitForWindow(name, demo_->Pid());
      ASSERT_NE(windows_[name], 0u) << "no window " << name;
    }
    ASSERT_TRUE(WaitFor([&] { return demo_->Stderr().find(" first frame") != std::string::npos; }));
    // The script's name into the INTERPRETER panel's "file" field.
    ASSERT_TRUE(Click(G("Tools"), 136, 80));
    ASSERT_TRUE(Xdotool("type s.txt"));
  }

  Geometry G(const std::string& name) const { return x_.GeometryOf(windows_.at(name)); }

  // Writes the script, presses "run script" and returns what it printed.
  std::vector<std::string> RunScript(const std::string& text) {
    std::ofstream(demo_->Path("s.txt")) << text << " print Viskor_ScriptFileName \n";
    const std::size_t before = Lines(demo_->Stdout()).size();
    EXPECT_TRUE(Click(G("Tools"), 64, 60));
    std::vector<std::string> lines;
    const bool ran = WaitFor([&] {
      lines = Lines(demo_->Stdout());
      return lines.size() > before && lines.back() == "s.txt";
    });
    EXPECT_TRUE(ran) << "the script did not run: " << text;
    if (!ran) return {};
    return {lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end() - 1};
  }

  Image ReadImage(const std::string& name) const {
    Image image;
    Viskor_ReadImageFromPPMFile(demo_->Path(name).c_str(), &image.width, &image.height,
                                &image.rgb);
    return image;
  }

  XServer x_;
  std::unique_ptr<Demo> demo_;
  std::map<std::string, ::Window> windows_;
};

TEST(GuiWithoutDisplay, TheSetUpRunsThenStatusOne) {
  Demo demo({"mesh.node", "mesh.ele"}, false);
  EXPECT_EQ(demo.WaitForExit(), 1);
  EXPECT_EQ(demo.Stderr(),
            " set up with 3 arguments: ??? mesh.node mesh.ele\n"
            " failed to register Panel window class \n");
  EXPECT_EQ(demo.Stdout(), "");
}

TEST_F(Gui, PanelsStandSideBySideWithTheViewToTheirRight) {
  EXPECT_EQ(demo_->Stderr().rfind(" set up with 1 arguments: ???\n", 0), 0u);
  const struct {
    const char* name;
    int width, height;
  } sizes[] = {
      {"Demo", 32 * 9 + 20, 20 * 20 + 60},  // widest: the field "TextureLevel"
      {"Probe", 236, 80},                   // widest: the field "size"
      {"Tools", 236, 7 * 20 + 60},
      {"View3D", 28 * 9 + 20, 19 * 20 + 60},
      {"View", 500, 500},
  };
  int right = 0;
  for (const auto& s : sizes) {
    const Geometry g = G(s.name);
    EXPECT_EQ(g.width, s.width) << s.name;
    EXPECT_EQ(g.height, s.height) << s.name;
    EXPECT_NEAR(g.x, right, 1) << s.name;  // the display may keep a first column free
    EXPECT_EQ(g.y, G("Demo").y) << s.name;
    right = g.x + g.width;
  }
}

TEST_F(Gui, AScriptDrawsALitTriangleAndAColourBarAndSavesTheView) {
  RunScript("set Scene triangle call Viskor_SaveViewImage");
  const std::string bytes = ReadFile(demo_->Path("image.ppm"));
  EXPECT_EQ(bytes.size(), 750015u);
  EXPECT_EQ(bytes.substr(0, 15), "P6\n500 500\n255\n");
  const Image front = ReadImage("image.ppm");
  for (const auto& [x, y] : {std::pair{0, 0}, {499, 0}, {0, 499}, {499, 499}, {250, 20}})
    EXPECT_TRUE(IsBlack(front.At(x, y))) << x << " " << y;
  EXPECT_TRUE(Near(front.At(225, 292), TriangleColor));  // the centroid
  EXPECT_TRUE(Near(front.At(225, 100), TriangleColor));  // near the tip
  EXPECT_TRUE(IsBlack(front.At(275, 100)));
  // The bar from x 400 to 425, bottom 475 to top 25: blue, green, magenta.
  EXPECT_TRUE(Near(front.At(412, 470), {0, 24, 255}, 30));
  EXPECT_GT(front.At(412, 250).g, 200);
  EXPECT_TRUE(Near(front.At(412, 30), {255, 0, 255}, 40));
  EXPECT_EQ(front.Count(401, 26, 23, 448, IsBlack), 0);
  // The labels right of it, in the glyphs of the font.
  EXPECT_GT(front.Count(427, 20, 73, 460, IsWhite), 200);

  // From behind the triangle is mirrored and lit too.
  RunScript(
      "set Viskor_DirectionZ -1 call Viskor_UpdateView set Viskor_ImageFileName back.ppm "
      "call Viskor_SaveViewImage");
  const Image back = ReadImage("back.ppm");
  EXPECT_TRUE(Near(back.At(275, 292), TriangleColor));
  EXPECT_TRUE(Near(back.At(275, 100), TriangleColor));
  EXPECT_TRUE(IsBlack(back.At(225, 100)));

  // A model smaller than 0.2, shown at its size, lies inside the depth band.
  RunScript(
      "set Viskor_DirectionZ 1 set Shrink 0.05 set Viskor_Size 0.05 call Viskor_UpdateView "
      "set Viskor_ImageFileName small.ppm call Viskor_SaveViewImage");
  EXPECT_TRUE(Near(ReadImage("small.ppm").At(225, 292), TriangleColor));
}

TEST_F(Gui, AWideViewShowsXFromMinus2To2) {
  ASSERT_TRUE(Xdotool("windowsize " + std::to_string(windows_["View"]) + " 800 400"));
  ASSERT_TRUE(WaitFor([&] { return G("View").width == 800 && G("View").height == 400; }));
  RunScript("set Scene square call Viskor_SaveViewImage");
  EXPECT_EQ(ReadFile(demo_->Path("image.ppm")).substr(0, 15), "P6\n800 400\n255\n");
  const Image image = ReadImage("image.ppm");
  ASSERT_EQ(image.width, 800);
  const auto isSquare = [](const Rgb& p) { return static_cast<bool>(Near(p, {51, 153, 255})); };
  // The unit square spans the middle half of the width and the whole height.
  EXPECT_NEAR(image.Count(0, 200, 800, 1, isSquare), 400, 2);
  EXPECT_NEAR(image.Count(0, 200, 200, 1, isSquare), 0, 1);
  EXPECT_NEAR(image.Count(600, 200, 200, 1, isSquare), 0, 1);
  EXPECT_NEAR(image.Count(400, 0, 1, 400, isSquare), 400, 2);
}

TEST_F(Gui, DragsScaleTurnAndMoveTheView) {
  const Geometry view = G("View");
  RunScript("set Viskor_Mode3D scale");
  ASSERT_TRUE(Drag(view, 100, 250, 350, 250));  // 250 pixels right: factor 1.5
  EXPECT_EQ(RunScript("call Viskor_GetViewParameter print Viskor_Size"),
            std::vector<std::string>{"0.666667"});
  ASSERT_TRUE(Drag(view, 480, 250, -20, 250));  // 500 left: factor 0, raised to 0.1
  EXPECT_EQ(RunScript("call Viskor_GetViewParameter print Viskor_Size"),
            std::vector<std::string>{"6.666667"});

  RunScript("set Viskor_Mode3D rotate_direction set Viskor_Size 1 call Viskor_UpdateView");
  ASSERT_TRUE(Drag(view, 250, 250, 450, 250));  // 200 right: normalised d - x
  EXPECT_EQ(RunScript("call Viskor_GetViewParameter print Viskor_DirectionX print "
                      "Viskor_DirectionY print Viskor_DirectionZ print Viskor_UpVectorY"),
            (std::vector<std::string>{"-0.707107", "0.000000", "0.707107", "1.000000"}));

  RunScript(
      "set Viskor_Mode3D translate set Viskor_DirectionX 0 set Viskor_DirectionZ 1 "
      "call Viskor_UpdateView");
  ASSERT_TRUE(Drag(view, 250, 250, 350, 200));  // 100 right, 50 up: 0.4 and 0.2
  EXPECT_EQ(RunScript("call Viskor_GetViewParameter print Viskor_CenterX print Viskor_CenterY"),
            (std::vector<std::string>{"-0.400000", "-0.200000"}));
}

TEST_F(Gui, ControlsEditTheProgramsVariablesAndClosingAWindowEndsNothing) {
  // The toggle "flag" at y 170 and the choice's items at y 210, 230, 250.
  const auto panel = [&] { return x_.Grab(windows_["Demo"]); };
  const int uncheckedBox = panel().DarkPixels(10, 170, 20, 20);
  ASSERT_TRUE(Click(G("Demo"), 30, 180));
  EXPECT_EQ(RunScript("print Flag"), std::vector<std::string>{"true"});
  EXPECT_TRUE(WaitFor([&] { return panel().DarkPixels(10, 170, 20, 20) > uncheckedBox + 8; }));

  ASSERT_TRUE(Click(G("Demo"), 30, 240));  // the second item
  EXPECT_EQ(RunScript("print Choice"), std::vector<std::string>{"one"});
  EXPECT_TRUE(WaitFor([&] {
    const Capture c = panel();
    const int zero = c.DarkPixels(19, 210, 18, 20), one = c.DarkPixels(19, 230, 18, 20),
              two = c.DarkPixels(19, 250, 18, 20);
    return one > zero + 4 && one > two + 4;
  }));

  // The field "count" (5 before): the variable follows the text as it is
  // typed; an emptied field keeps the last value.
  const auto typeIntoCount = [&](const std::string& keys) {
    EXPECT_TRUE(Click(G("Demo"), 145, 280));
    EXPECT_TRUE(Xdotool(keys));
  };
  typeIntoCount("key ctrl+a BackSpace");
  EXPECT_EQ(RunScript("print Count"), std::vector<std::string>{"5"});
  typeIntoCount("type 1");
  EXPECT_EQ(RunScript("print Count"), std::vector<std::string>{"1"});
  typeIntoCount("type 2");
  EXPECT_EQ(RunScript("print Count"), std::vector<std::string>{"12"});
  typeIntoCount("key ctrl+a BackSpace");
  EXPECT_EQ(RunScript("print Count"), std::vector<std::string>{"12"});

  // No key and no close ends the program.
  ASSERT_TRUE(Xdotool("mousemove " + At(G("Demo"), 150, 445) + " key Escape"));
  ASSERT_TRUE(Xdotool("mousemove " + At(G("View"), 250, 250) + " key Escape q"));
  x_.Close(windows_["Probe"]);
  EXPECT_TRUE(WaitFor([&] { return x_.Find("Probe", demo_->Pid()) == 0; }));
  EXPECT_EQ(RunScript("print Count"), std::vector<std::string>{"12"});
  EXPECT_TRUE(demo_->IsRunning());

  // A closed view draws nothing, and its image is black.
  x_.Close(windows_["View"]);
  EXPECT_TRUE(WaitFor([&] { return x_.Find("View", demo_->Pid()) == 0; }));
  RunScript("set Scene triangle draw call Viskor_UpdateView call Viskor_SaveViewImage");
  EXPECT_TRUE(ReadFile(demo_->Path("image.ppm")) ==
              "P6\n500 500\n255\n" + std::string(500 * 500 * 3, '\0'));
  EXPECT_TRUE(demo_->IsRunning());
}

TEST_F(Gui, PickingDisplayListGlyphsAndTexture) {
  EXPECT_EQ(RunScript("set Scene overlap set PickX 0 set PickY 0 call Pick print PickedId "
                      "set PickX -240 set PickY -240 call Pick print PickedId "
                      "set Viskor_ImageFileName overlap.ppm call Viskor_SaveViewImage"),
            (std::vector<std::string>{"1", "-1"}));
  EXPECT_TRUE(Near(ReadImage("overlap.ppm").At(250, 250), {0, 255, 0}));  // the nearer, lit

  // The scene list replays a red quad and a white line and leaves lighting
  // on: the triangle after it, turned 60 degrees, is lit at 0.2 + 0.8 / 2.
  RunScript("set Scene list set Viskor_ImageFileName list.ppm call Viskor_SaveViewImage");
  const Image list = ReadImage("list.ppm");
  EXPECT_TRUE(Near(list.At(125, 125), {255, 0, 0}));
  EXPECT_GT(list.Count(120, 248, 10, 4, IsWhite), 0);
  EXPECT_TRUE(Near(list.At(375, 250), {153, 153, 153}));

  // A byte of 128 or more draws no glyph, so never a list of the program;
  // the scene list lies outside the glyph lists.
  RunScript("set Scene string set Viskor_ImageFileName string.ppm call Viskor_SaveViewImage");
  const std::string err = demo_->Stderr();
  const std::string from = "glyph lists from ";
  ASSERT_NE(err.find(from), std::string::npos);
  const unsigned long charBase = std::stoul(err.substr(err.find(from) + from.size()));
  EXPECT_TRUE(charBase > 200 || charBase + 128 <= 200) << charBase;
  const Image text = ReadImage("string.ppm");
  EXPECT_EQ(text.Count(0, 0, 500, 500, [](const Rgb& p) { return p.r > 100 && p.g < 50; }), 0);
  EXPECT_GT(text.Count(120, 230, 30, 25, IsWhite), 10);

  RunScript("set Scene texture set TextureLevel 2 set Viskor_ImageFileName texture.ppm "
            "call Viskor_SaveViewImage");
  EXPECT_TRUE(Near(ReadImage("texture.ppm").At(250, 300), {0, 0, 255}));
}

TEST_F(Gui, ATextureBeyondTheContextsLargestStops) {
  std::ofstream(demo_->Path("s.txt")) << "set Scene texture set TextureLevel 16 draw \n";
  ASSERT_TRUE(Click(G("Tools"), 64, 60));
  EXPECT_EQ(demo_->WaitForExit(), 1);
  const std::string err = demo_->Stderr();
  const std::string assertion = "Assertion failed: (1 << sizeLevel) <= maxTextureSize\n";
  ASSERT_GE(err.size(), assertion.size());
  EXPECT_EQ(err.substr(err.size() - assertion.size()), assertion);
}

}  // namespace
