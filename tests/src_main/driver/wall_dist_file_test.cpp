// The file "wall_dist": its two records byte for byte, and a write that
// cannot be made.
#include "src_main/driver/wall_dist_file.hpp"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "control/boundary/boundary_fixture.hpp"
#include "control/harness.hpp"

namespace {

using testing_control::rec;

// Writes the wall distances of a small hand-made geometry and compares the file's raw bytes, then
// blocks the write and checks what remains. SetUp allocates the arrays and fills DISALL; the tests
// read whole files through bytes and build the expected content through raw.
class WallDist : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    const solver::GeometrySizes s{3, 5, 1, 2, 1, 3, 5, 1, 2, 1};
    solver::allocate_geometry(s, g_);
    solver::allocate_metrics(s, m_);
    // Five distances are set but the file takes the first three, so neither 9.0 may show up in it.
    const double d[5] = {0.5, 0.25, 1e25, 9.0, 9.0};
    for (int i = 1; i <= 5; ++i) m_.DISALL(i) = d[i - 1];
  }
  static std::string bytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  template <class T>
  static std::string raw(T v) {
    std::string s(sizeof v, '\0');
    std::memcpy(s.data(), &v, sizeof v);
    return s;
  }
  solver::Geometry g_;
  solver::Metrics m_;
};

TEST_F(WallDist, TwoFramedRecordsOfTheVertexControlVolumes) {
  std::ofstream("wall_dist") << "an older file";
  ASSERT_TRUE(solver::write_wall_dist(g_, m_));
  // Each record carries its byte length before and after the data: 8 for two 4-byte integers, 24
  // for three 8-byte reals.
  const std::string want = raw(std::int32_t{8}) + raw(std::int32_t{1}) + raw(std::int32_t{3}) + raw(std::int32_t{8}) +
                           raw(std::int32_t{24}) + raw(0.5) + raw(0.25) + raw(1e25) + raw(std::int32_t{24});
  EXPECT_EQ(bytes("wall_dist"), want);
  EXPECT_FALSE(std::filesystem::exists("wall_dist.tmp"));
  EXPECT_EQ(out(), "");
}

TEST_F(WallDist, AFailedWriteNamesTheFileAndLeavesTheOldOne) {
  std::ofstream("wall_dist") << "an older file";
  // A directory of this name keeps the temporary file from being opened, so the write fails while
  // wall_dist is still the old one.
  std::filesystem::create_directory("wall_dist.tmp");
  EXPECT_FALSE(solver::write_wall_dist(g_, m_));
  EXPECT_EQ(out().rfind(rec(" ### ERR : file ", "wall_dist", " write error"), 0), 0u) << out();
  EXPECT_NE(out().find("wall_dist.tmp"), std::string::npos) << out();
  EXPECT_EQ(bytes("wall_dist"), "an older file");
}

}  // namespace
