// The geometry fixtures in the tree are what the test-side writer makes
// (make_geom_fixtures rewrites them).
#include "src_main/geometry/fixture_files.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

TEST(GeometryFixtures, FilesInTheTreeAreTheWritersOwn) {
  const std::string top = std::string(KSTRV_FIXTURES) + "/../../";
  for (const geom_fixture::FixtureFile& f : geom_fixture::fixture_files()) {
    std::ifstream in(top + f.path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_FALSE(f.bytes.empty()) << f.path;
    EXPECT_TRUE(bytes == f.bytes) << f.path << " differs: run make_geom_fixtures on the source tree";
  }
}

}  // namespace
