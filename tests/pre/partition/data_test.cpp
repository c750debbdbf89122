// The partitioner's input: cell types from the filled slots and the
// boundary-vertex lists by kind.
#include <gtest/gtest.h>

#include "pre/partition/partition_fixture.hpp"

namespace testing_pre {
namespace {

using namespace module_partition;
using module_boundary::kind_unset;

// Checks DATA, which derives each cell's type from its filled vertex slots and sorts the vertices
// of the boundary domains into one list per kind. The domains are installed before the call, since
// DATA takes only sizes and the cell table as arguments, and the results are read from
// module-level arrays.
class Data : public PartitionTest {};

std::vector<std::int32_t> values(const iarr1& a) { return {a.span().begin(), a.span().end()}; }

TEST_F(Data, CellTypesFromTheHighestFilledSlot) {
  pre::iarr2 cells(8, 6);
  cells.fill(0);
  // Cells filled up to slot 4, 5, 6 and 8 get types 1, 2, 3 and 4; 7 and 0 fit no type and give 0.
  const int filled[] = {4, 5, 6, 8, 7, 0};
  for (int j = 1; j <= 6; ++j)
    for (int k = 1; k <= filled[j - 1]; ++k) cells(k, j) = k;
  install_domains({});
  DATA(6, 8, cells);
  EXPECT_EQ(values(ICELTYP), (std::vector<std::int32_t>{1, 2, 3, 4, 0, 0}));
  EXPECT_EQ(INODTOT, 8);
  EXPECT_EQ(ICELTOT, 6);
  // Two columns for each of the 8 vertices.
  EXPECT_EQ(NODE_ID.size(), 16);
  for (const std::int32_t* n : {&NBVINL, &NBVWAL, &NBVSYM, &NBVOUT, &NBVTCI, &NBVCYC}) EXPECT_EQ(*n, 0);
  EXPECT_TRUE(LBVWAL.empty());
}

TEST_F(Data, BoundaryVerticesByKind) {
  using namespace module_boundary;
  const std::array<std::int32_t, 4> slip = {2, 2, 2, 2}, unset = {kind_unset, kind_unset, kind_unset, kind_unset};
  install_domains({{"wall", kind_unset, {1, 2, 3}},
                   {"inlet with a log-law", kind_inlet, {3, 4}, {3, 2, 2, 2}},
                   {"periodic, odd block", kind_periodic, {1, 2, 3, 4, 5}, unset},
                   {"symmetry", kind_symmetric, {5}, slip},
                   {"outlet", kind_outlet, {6, 7}, slip},
                   {"touch", kind_touchinlet, {8}, slip},
                   {"inlet", kind_inlet, {2}, slip},
                   {"static", kind_static, {7}, slip}});
  pre::iarr2 cells(8, 1);
  cells.fill(0);
  DATA(1, 8, cells);
  // The inlet whose first velocity kind is 3 counts as a wall, so its vertices 3 and 4 are here
  // and not in LBVINL. Vertex 3 lies on both walls and is kept twice.
  EXPECT_EQ(values(LBVWAL), (std::vector<std::int32_t>{1, 2, 3, 3, 4}));
  ASSERT_EQ(NBVCYC, 2);
  // The periodic list is halved, 5 / 2 = 2, and vertex i pairs with vertex i + 2: (1, 3) and (2,
  // 4). The odd fifth vertex is left out.
  EXPECT_EQ((std::vector<std::int32_t>{LBVCYC(1, 1), LBVCYC(2, 1), LBVCYC(1, 2), LBVCYC(2, 2)}),
            (std::vector<std::int32_t>{1, 3, 2, 4}));
  EXPECT_EQ(values(LBVSYM), std::vector<std::int32_t>{5});
  EXPECT_EQ(values(LBVOUT), (std::vector<std::int32_t>{6, 7}));
  EXPECT_EQ(values(LBVTCI), std::vector<std::int32_t>{8});
  EXPECT_EQ(values(LBVINL), std::vector<std::int32_t>{2});
  EXPECT_EQ(VBVINL.size(), 3);
  // 5 + 1 + 2 + 1 + 1: the static domain adds to none of the lists.
  EXPECT_EQ(NBVWAL + NBVSYM + NBVOUT + NBVTCI + NBVINL, 10);
}

TEST_F(Data, InterfaceDomainsAreRefusedWhateverTheirVelocityKind) {
  for (const std::int32_t velocity : {2, 1}) {
    clear_output();
    install_domains({{"wall", kind_unset, {1}}, {"between", module_boundary::kind_interface, {1, 2}, {velocity, 2, 2, 2}}});
    pre::iarr2 cells(8, 1);
    cells.fill(0);
    EXPECT_EQ(stop_status([&] { DATA(1, 2, cells); }), 1);
    EXPECT_EQ(out(), " Not supported in HPC\n Not supported in HPC\n") << "velocity kind " << velocity;
  }
}

}  // namespace
}  // namespace testing_pre
