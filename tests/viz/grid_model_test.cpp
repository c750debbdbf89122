// The grid model: per-region face tables hold exactly each region's faces
// behind the (face, region) indexing; the list of domain records.
#include <gtest/gtest.h>

#include <vector>

#include "viz/grid/grid_arrays.hpp"
#include "viz/grid/grid_object.hpp"

namespace {

TEST(GridModel, RegionFacesHoldEachRegionsOwnFaces) {
  viz::GridArrays g;
  const std::vector<std::int32_t> nface{2, 0, -1, 3};  // a count below 0 holds nothing
  g.bnd_faces.allocate(nface);
  g.bnd_face_types.allocate(nface);
  EXPECT_EQ(g.bnd_faces.total(), 5);
  EXPECT_EQ(g.bnd_faces.faces(3), 0);
  for (int r : {1, 4})
    for (std::int64_t j = 1; j <= g.bnd_faces.faces(r); ++j) {
      for (int k = 1; k <= 4; ++k) g.bnd_face(k, j, r) = static_cast<std::int32_t>(100 * r + 10 * j + k);
      g.bnd_face_type(r, j) = static_cast<std::int32_t>(10 * r + j);
    }
  EXPECT_EQ(g.bnd_face(3, 2, 1), 123);
  EXPECT_EQ(g.bnd_face(1, 1, 4), 411);
  EXPECT_EQ(g.bnd_face(4, 3, 4), 434);
  EXPECT_EQ(g.bnd_face_type(4, 1), 41);
  EXPECT_EQ(g.bnd_faces.position(1, 4), 3);
#ifdef KSTRV_CHECKED
  EXPECT_DEATH(static_cast<void>(g.bnd_face(1, 3, 1)), "dimension 2 index 3 outside 1:2");
  EXPECT_DEATH(static_cast<void>(g.bnd_face_type(2, 1)), "dimension 2 index 1 outside 1:0");
#endif
}

TEST(GridModel, DomainRecordsAreFoundByCpu) {
  viz::GridObject head;
  viz::GridObject* tail = &head;
  for (std::int32_t c = 0; c < 3; ++c) {
    tail->next = std::make_unique<viz::GridObject>();
    tail = tail->next.get();
    tail->cpu = c;
  }
  EXPECT_EQ(head.cpu, -1);
  ASSERT_NE(viz::find_grid_object(head, 2), nullptr);
  EXPECT_EQ(viz::find_grid_object(head, 2), tail);
  EXPECT_EQ(viz::find_grid_object(head, -1), nullptr);  // the head carries no grid
  EXPECT_EQ(viz::find_grid_object(head, 3), nullptr);
}

}  // namespace
