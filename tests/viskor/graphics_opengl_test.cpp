// The renderer's parts that need no context: the walk over the selection's
// hit records and the checks before a texture is loaded.
#include "viskor/lib/viskor_graphics_opengl.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tamrix/expect_assertion.hpp"

namespace {

// Hit records of one name: (1, minimum depth, maximum depth, name).
void SetHits(std::int32_t nHits, const std::vector<std::uint32_t>& records) {
  std::copy(records.begin(), records.end(), viskor_graphics_opengl::View_selectBuffer);
  viskor_graphics_opengl::View_nHits = nHits;
}

TEST(Selection, TheNearestHitWinsTheFirstOnEqualDepths) {
  const struct {
    std::int32_t nHits;
    std::vector<std::uint32_t> records;
    std::int32_t id;
  } cases[] = {
      {0, {}, -1},
      {-1, {1, 5, 9, 7}, -1},  // the buffer overflowed
      {1, {1, 5, 9, 7}, 7},
      {3, {1, 5, 9, 7, 1, 3, 4, 8, 1, 3, 3, 9}, 8},
      {2, {1, 0xffffffffu, 0xffffffffu, 4, 1, 0, 0, 0}, 0},
  };
  for (const auto& c : cases) {
    SetHits(c.nHits, c.records);
    EXPECT_EQ(Viskor_GetSelectedId(), c.id) << c.nHits << " hits";
  }
  SetHits(1, {2, 5, 9, 7, 8});
  EXPECT_ASSERTION(Viskor_GetSelectedId(), "nNames == 1");
  SetHits(0, {});
}

TEST(Texture, ALevelBelowZeroStops) {
  const unsigned char pixel[3] = {};
  EXPECT_ASSERTION(Viskor_SetTextureMap(-1, pixel), "0 <= sizeLevel");
}

}  // namespace
