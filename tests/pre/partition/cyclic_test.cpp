// Face connections across periodic and touch-inlet boundaries.
#include <gtest/gtest.h>

#include "pre/partition/partition_fixture.hpp"

namespace testing_pre {
namespace {

using namespace module_partition;

// Runs make_cyclic_conn on small hexahedral grids and checks the cell and vertex tables it fills,
// its report and its stops. Each test installs a grid and runs the lists first, because the
// builder works on the face tables in g. Its results are module-level state, so a second build
// within one test follows a reset and a cleared output.
class Cyclic : public PartitionTest {
 protected:
  // The two counts are the caller's claims while the tables are g's as they stand, so a test can
  // pass a wrong count or edit a face beforehand.
  void cyclic(std::int32_t IBCCYC, std::int32_t IBCTCI) {
    make_cyclic_conn(c.NFACE, IBCCYC, IBCTCI, g.lbface, g.lcface, g.lvface);
  }
  // The boundary faces of domain t, ascending.
  std::vector<std::int32_t> faces_of(std::int32_t t) const {
    std::vector<std::int32_t> out;
    for (std::int32_t f = 1; f <= c.NFACE; ++f)
      if (g.lbface(1, f) == t) out.push_back(f);
    return out;
  }
};

TEST_F(Cyclic, PeriodicPairsGiveTwoEntriesEach) {
  install(periodic_box(2, "x"));
  ASSERT_EQ(run_lists(), 0);
  ASSERT_EQ(c.npair_periodic, 4);
  clear_output();
  cyclic(c.npair_periodic, 0);
  EXPECT_EQ(out(), "    ###    isufPAIRtot =           0           0\n    ###    isufCYCLtot =           8           8\n");
  EXPECT_EQ(NCYCPAIR, 4);
  EXPECT_EQ(NTCITRI, 0);
  for (std::int32_t p = 1; p <= 4; ++p) {
    // Entries 2p - 1 and 2p are one pair seen from its two sides: pair 1 fills entries 1 and 2
    // with the same two cells, swapped.
    EXPECT_EQ(CYC_CELL(2 * p - 1, 1), CYC_CELL(2 * p, 2));
    EXPECT_EQ(CYC_CELL(2 * p - 1, 2), CYC_CELL(2 * p, 1));
    // One cell repeated in both columns would pass the swap checks too.
    EXPECT_NE(CYC_CELL(2 * p - 1, 1), CYC_CELL(2 * p - 1, 2));
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(CYC_PAIRVRTX(1, p, k), CYC_VRTX(2 * p - 1, k));
      EXPECT_EQ(CYC_PAIRVRTX(2, p, k), CYC_VRTX(2 * p, k));
      // Side A at x = 0, its partner at x = 2.
      EXPECT_EQ(g.cord(1, CYC_VRTX(2 * p - 1, k)), 0.0);
      EXPECT_EQ(g.cord(1, CYC_VRTX(2 * p, k)), 2.0);
    }
  }
}

TEST_F(Cyclic, PairCountsThatDisagreeWithTheFaceListStop) {
  install(periodic_box(2, "x"));
  ASSERT_EQ(run_lists(), 0);
  // The face list has 8 periodic faces. A claim of 3 pairs allows 6 and stops before any total is
  // printed; a claim of 5 expects 10 and stops after the touch-inlet line.
  const std::pair<std::int32_t, std::string> cases[] = {
      {3, " *** ERR: isuf.gt.isufCYCLtot           8           6\n"},
      {5, "    ###    isufPAIRtot =           0           0\n *** ERR: isuf.ne.isufCYCLtot           8          10\n"}};
  for (const auto& [pairs, text] : cases) {
    clear_output();
    EXPECT_EQ(stop_status([&] { cyclic(pairs, 0); }), 1);
    EXPECT_EQ(out(), text);
  }
}

TEST_F(Cyclic, TouchInletFacesWithTheirPartners) {
  FixtureGrid f = hex_block(2, 1, 1);
  for (FixtureDomain& d : f.domains)
    if (d.name == "xmin" || d.name == "xmax") d.kind = module_boundary::kind_touchinlet;
  f.domains[1].rows = {2, 2, 2, 2};
  install(f);
  ASSERT_EQ(run_lists(), 0);
  const std::vector<std::int32_t> a = faces_of(1), b = faces_of(2);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  // Both faces touch-inlet and partners of each other: two entries, two
  // triples.
  g.lbface(2, a[0]) = b[0];
  g.lbface(2, b[0]) = a[0];
  clear_output();
  cyclic(0, 2);
  EXPECT_EQ(NTCITRI, 2);
  // Since a and b name each other, the third place of triple 1 comes back to a: cells 1, 2, 1,
  // with a's own vertices in the third row.
  EXPECT_EQ(TCI_CELL(1, 1), 1);
  EXPECT_EQ(TCI_CELL(1, 2), 2);
  EXPECT_EQ(TCI_CELL(1, 3), 1);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(TCI_TRIVRTX(3, 1, k), g.lvface(k, a[0]));
  EXPECT_EQ(out(), "    ###    isufPAIRtot =           2           2\n    ###    isufCYCLtot =           0           0\n");

  // The partner a wall face without a partner: no triple, a warning.
  module_partition::reset();
  clear_output();
  g.lbface(1, b[0]) = 3;
  g.lbface(2, b[0]) = 0;
  cyclic(0, 1);
  // With no partner behind b the third cell stays 0, and the run goes on after reporting 0 triples
  // against the 1 claimed.
  EXPECT_EQ(TCI_CELL(1, 3), 0);
  EXPECT_EQ(NTCITRI, 0);
  EXPECT_NE(out().find(" *** Warnig: isufo NOT equal to IBCTCI           0           1\n"), std::string::npos);

  // A touch-inlet face without a partner ends the run with a message.
  module_partition::reset();
  clear_output();
  g.lbface(2, a[0]) = 0;
  EXPECT_EQ(stop_status([&] { cyclic(0, 1); }), 1);
  EXPECT_NE(out().find("*** ERR: touch-inlet face without partner face: face"), std::string::npos);
}

}  // namespace
}  // namespace testing_pre
