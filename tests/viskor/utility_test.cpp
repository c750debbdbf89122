// The visualisation utilities without a display: contour colours, the cut
// tables of triangles and tetrahedra, and the image file.
#include "viskor/lib/viskor_utility.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tamrix/expect_assertion.hpp"
#include "viskor/lib/viskor_graphics.hpp"
#include "viskor/lib/viskor_gui_windows.hpp"

namespace {

using Rgb = std::array<double, 3>;

Rgb ColorOf(double grade) {
  Rgb c{};
  Viskor_GetContourColor(&c[0], &c[1], &c[2], grade);
  return c;
}

TEST(ContourColor, BlueThroughGreenAndRedToMagenta) {
  const struct {
    double grade;
    Rgb color;
  } cases[] = {
      {-0.5, {0, 0, 1}},        {0, {0, 0, 1}},         {2.5 / 21, {0, 0.5, 1}},
      {6.5 / 21, {0, 1, 0.5}},  {0.5, {2.5 / 3, 1, 0}}, {13.5 / 21, {1, 0.5, 0}},
      {0.9, {1, 0, 2.9 / 5}},   {1, {1, 0, 1}},         {7, {1, 0, 1}},
  };
  for (const auto& c : cases) {
    const Rgb color = ColorOf(c.grade);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(color[k], c.color[k], 1e-12) << "grade " << c.grade;
  }
}

TEST(Isoline, CutEdgesAndRatios) {
  const double values[3] = {0, 1, 2};
  const double points[3][3] = {{0, 0, 0}, {4, 0, 0}, {0, 8, 0}};
  std::int32_t ids0[2] = {-1, -1}, ids1[2] = {-1, -1};
  double ratios[2] = {};
  double cut[2][3];

  // The line at 0.5 separates vertex 0 from the other two, so it cuts edges (0,1) and (2,0).
  // ASSERT is used because the arrays mean nothing if no cut is reported.
  ASSERT_EQ(Viskor_GetIsoline(ids0, ids1, ratios, 0.5, values), 1);
  EXPECT_EQ(std::vector<int>({ids0[0], ids1[0], ids0[1], ids1[1]}),
            std::vector<int>({0, 1, 2, 0}));
  EXPECT_DOUBLE_EQ(ratios[0], 0.5);
  // Ratios run from the ids0 vertex to the ids1 vertex. Edge (2,0) goes from 2 down to 0, so (0.5
  // - 2) / (0 - 2) = 0.75, which takes (0, 8) to (0, 2).
  EXPECT_DOUBLE_EQ(ratios[1], 0.75);
  Viskor_GetIsolineVertex(cut, points, ids0, ids1, ratios);
  EXPECT_EQ(std::vector<double>({cut[0][0], cut[0][1], cut[1][0], cut[1][1]}),
            std::vector<double>({2, 0, 0, 2}));

  // At the level a vertex counts as below: the same edges, both cuts on it.
  ASSERT_EQ(Viskor_GetIsoline(ids0, ids1, ratios, 0, values), 1);
  EXPECT_EQ(std::vector<int>({ids0[0], ids1[0], ids0[1], ids1[1]}),
            std::vector<int>({0, 1, 2, 0}));
  Viskor_GetIsolineVertex(cut, points, ids0, ids1, ratios);
  // Ratio 0 on edge (0,1) and ratio 1 on edge (2,0) both land on vertex 0, so the line shrinks to
  // a point at the origin.
  for (const auto& p : cut) EXPECT_EQ(std::vector<double>(p, p + 3), std::vector<double>(3, 0));

  // A level equal to the largest value leaves no vertex above, and -1 leaves none below; either
  // way there is no cut.
  EXPECT_EQ(Viskor_GetIsoline(ids0, ids1, ratios, 2, values), 0);
  EXPECT_EQ(Viskor_GetIsoline(ids0, ids1, ratios, -1, values), 0);
}

TEST(Isosurface, OneVertexAboveGivesATriangleTwoAQuadrangle) {
  const double corners[4][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // Room for four entries, as a quadrangle needs; only the first n are filled and may be read.
  std::int32_t n = 0, ids0[4], ids1[4];
  double ratios[4], cut[4][3];

  const double oneAbove[4] = {0, 0, 0, 4};  // vertex 3: edges (0,3), (1,3), (2,3)
  ASSERT_EQ(Viskor_GetIsosurface(&n, ids0, ids1, ratios, 1, oneAbove), 1);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(std::vector<int>(ids0, ids0 + 3), std::vector<int>({0, 1, 2}));
  EXPECT_EQ(std::vector<int>(ids1, ids1 + 3), std::vector<int>({3, 3, 3}));
  // The level 1 lies a quarter of the way from 0 to 4. On edge (1,3) that moves (1, 0, 0) to
  // (0.75, 0, 0.25).
  EXPECT_EQ(std::vector<double>(ratios, ratios + 3), std::vector<double>(3, 0.25));
  Viskor_GetIsosurfaceVertex(cut, corners, n, ids0, ids1, ratios);
  EXPECT_EQ(std::vector<double>(cut[1], cut[1] + 3), std::vector<double>({0.75, 0, 0.25}));

  // The complement (three above) gives the same cut.
  const double threeAbove[4] = {4, 4, 4, 0};
  ASSERT_EQ(Viskor_GetIsosurface(&n, ids0, ids1, ratios, 1, threeAbove), 1);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(std::vector<int>(ids0, ids0 + 3), std::vector<int>({0, 1, 2}));

  // Vertices 0 and 1 above: edges 1 (1,2), 2 (2,0), 3 (0,3), 4 (1,3) round
  // the quadrangle.
  const double twoAbove[4] = {2, 2, 0, 0};
  ASSERT_EQ(Viskor_GetIsosurface(&n, ids0, ids1, ratios, 1, twoAbove), 1);
  ASSERT_EQ(n, 4);
  // Neighbouring cuts, the last and first included, lie on a common face of the tetrahedron, for
  // example (1,2) and (2,0) on face 0, 1, 2. This order keeps the outline from crossing itself.
  EXPECT_EQ(std::vector<int>(ids0, ids0 + 4), std::vector<int>({1, 2, 0, 1}));
  EXPECT_EQ(std::vector<int>(ids1, ids1 + 4), std::vector<int>({2, 0, 3, 3}));
  Viskor_GetIsosurfaceVertex(cut, corners, n, ids0, ids1, ratios);
  // Each cut is the middle of its edge, since the level 1 is halfway between 2 and 0.
  const double expected[4][3] = {{0.5, 0.5, 0}, {0, 0.5, 0}, {0, 0, 0.5}, {0.5, 0, 0.5}};
  for (int e = 0; e < 4; ++e)
    EXPECT_EQ(std::vector<double>(cut[e], cut[e] + 3),
              std::vector<double>(expected[e], expected[e] + 3))
        << "cut " << e;

  const double none[4] = {0, 0, 0, 0};
  EXPECT_EQ(Viskor_GetIsosurface(&n, ids0, ids1, ratios, 1, none), 0);
  // The vertex count must be one that Viskor_GetIsosurface gives for a cut, so 2 is refused.
  EXPECT_ASSERTION(Viskor_GetIsosurfaceVertex(cut, corners, 2, ids0, ids1, ratios),
                   "nVertexs == 3 || nVertexs == 4");
}

// Gives each test an empty directory of its own. The process id keeps test programs running at the
// same time apart, the counter the tests within one program.
class ImageFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("kstrv_ppm_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    std::filesystem::create_directories(dir_);
    viskor_graphics::reset();
    viskor_gui_windows::reset();
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    viskor_graphics::reset();
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string Bytes(const std::string& name) const {
    // Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty
    // string.
    std::ifstream in(Path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::string Write(const std::string& name, const std::string& bytes) const {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the path is returned.
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }

  std::filesystem::path dir_;
  static inline int counter_ = 0;
};

TEST_F(ImageFile, RoundTripKeepsTheBufferBottomRowFirst) {
  // The 1 x 2 case shows the turning of the rows: the buffer's second row, 4 5 6, is the top one
  // and comes first in the file.
  const struct {
    std::int32_t width, height;
    std::vector<unsigned char> image;  // bottom row first
    std::string file;                  // top row first
  } cases[] = {
      {2, 1, {1, 2, 3, 250, 251, 252}, std::string("P6\n2 1\n255\n\x01\x02\x03\xfa\xfb\xfc")},
      {1, 2, {1, 2, 3, 4, 5, 6}, std::string("P6\n1 2\n255\n\x04\x05\x06\x01\x02\x03")},
  };
  for (const auto& c : cases) {
    viskor_utility::WriteImageToPPMFile(Path("out.ppm").c_str(), c.width, c.height,
                                        c.image.data());
    EXPECT_EQ(Bytes("out.ppm"), c.file);
    // 11 bytes of header and 6 of pixels; rows are not padded.
    EXPECT_EQ(Bytes("out.ppm").size(), 17u);
    std::int32_t width = 0, height = 0;
    std::vector<unsigned char> image;
    Viskor_ReadImageFromPPMFile(Path("out.ppm").c_str(), &width, &height, &image);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    EXPECT_EQ(image, c.image);
  }
}

TEST_F(ImageFile, SavedViewWithoutDisplayIsBlack) {
  Viskor_SetViewRangeDc(2, 1);
  Viskor_SaveViewImageToPPMFile(Path("view.ppm").c_str());
  // The zeros are built by count because a string literal would end at its first zero byte.
  EXPECT_EQ(Bytes("view.ppm"), std::string("P6\n2 1\n255\n") + std::string(6, '\0'));
}

TEST_F(ImageFile, OtherLayoutsAndShortFilesStop) {
  std::int32_t width = 0, height = 0;
  std::vector<unsigned char> image;
  const auto read = [&](const std::string& bytes) {
    Viskor_ReadImageFromPPMFile(Write("in.ppm", bytes).c_str(), &width, &height, &image);
  };
  // Each file breaks one rule and names the check that must stop it. A size line without exactly
  // two numbers fails on the width. 65536 x 65536 x 3 bytes would wrap to 0 in 32 bits, so the
  // limit has to be tested on a wider product. The last file holds 9 bytes for rows of 6, so its
  // second row comes up short.
  const struct {
    std::string bytes;
    const char* condition;
  } cases[] = {
      {"P3\n1 1\n255\n1 2 3\n", "strcmp (line, \"P6\\n\") == 0"},
      {"", "strcmp (line, \"P6\\n\") == 0"},
      {"P6\n# comment\n1 1\n255\nabc", "0 < widthDc"},
      {"P6\n0 1\n255\nabc", "0 < widthDc"},
      {"P6\n1 -1\n255\nabc", "0 < heightDc"},
      {"P6\n1 1 1\n255\nabc", "0 < widthDc"},
      {"P6\n1 1\n65535\nabc", "strcmp (line, \"255\\n\") == 0"},
      {"P6\n65536 65536\n255\nabc", "imageBytes <= MAX_IMAGE_BYTES"},
      {"P6\n2 2\n255\nabcdefghi", "nRead == rowBytes"},
  };
  for (const auto& c : cases) EXPECT_ASSERTION(read(c.bytes), c.condition) << c.bytes;
  // EXPECT_EXIT runs the call in a child process, so the exit does not end the tests. Eq compares
  // the whole error output, not a part of it.
  EXPECT_EXIT(Viskor_ReadImageFromPPMFile(Path("missing.ppm").c_str(), &width, &height, &image),
              ::testing::ExitedWithCode(1),
              ::testing::Eq(" file " + Path("missing.ppm") +
                            " not found \nAssertion failed: fp != NULL\n"));
}

TEST_F(ImageFile, AFileThatCannotBeWrittenIsNamed) {
  const unsigned char pixel[3] = {1, 2, 3};
  // The parent directory does not exist, and the writer must report that rather than create it.
  const std::string path = Path("no/such/dir.ppm");
  EXPECT_EXIT(viskor_utility::WriteImageToPPMFile(path.c_str(), 1, 1, pixel),
              ::testing::ExitedWithCode(1),
              ::testing::Eq(" cannot create file " + path + " \nAssertion failed: fp != NULL\n"));
  // This device opens normally but refuses the data. The 14 bytes of this image can sit in a
  // stream buffer, so the failure may show only when the buffer is flushed. Systems without the
  // device skip the check.
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_EXIT(viskor_utility::WriteImageToPPMFile("/dev/full", 1, 1, pixel),
                ::testing::ExitedWithCode(1),
                ::testing::Eq(" cannot write file /dev/full \nAssertion failed: written\n"));
  }
}

}  // namespace
