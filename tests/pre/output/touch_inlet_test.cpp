// Touch-inlet and interface pairing of the boundary sub-faces, the
// boundary sub-face counts, and the touch-inlet pairing of the grid faces.
#include "pre/output/output_harness.hpp"
#include "runtime/format.hpp"

#include <cmath>

namespace {

using module_boundary::bc_name;
using module_boundary::bc_offset;

// 3 x 2 x 2 hexahedra; the side x = 0 a touch-inlet taking its inflow from
// the outlet x = 3 (NAME2 "xmax"), the other sides walls.
testing_pre::FixtureGrid touch_channel() {
  testing_pre::FixtureGrid f = testing_pre::hex_block(3, 2, 2);
  for (testing_pre::FixtureDomain& d : f.domains) {
    if (d.name == "xmin") d.kind = module_boundary::kind_touchinlet;
    if (d.name == "xmax") d.kind = module_boundary::kind_outlet;
    if (d.name[0] == 'x') d.rows[0] = 4;
  }
  return f;
}

class TouchInlet : public testing_pre::OutputTest {
 protected:
  // The grid installed and run to the metrics; the touch-inlet's NAME2 and
  // offset set.
  void prepare(const std::string& name2, double dx, double dy = 0.0) {
    install(touch_channel());
    ASSERT_EQ(run_metrics(), 0) << out() << err();
    bc_name(1, 2) = name2;
    bc_offset(1, 1) = dx;
    bc_offset(1, 2) = dy;
    clear_output();
  }
  std::int32_t subfaces_of(std::int32_t b) const {
    std::int32_t n = 0;
    for (std::int32_t k = 1; k <= c.NSSFBC; ++k) n += g.LBCSSF(k) == b;
    return n;
  }
};

TEST_F(TouchInlet, EverySubFaceFindsItsPartnerAtTheOffsetsLength) {
  // The offset's direction plays no part, only its length.
  for (const double dy : {0.0, 3.0}) {
    SCOPED_TRACE(dy);
    prepare(" xmax", dy == 0.0 ? 3.0 : 0.0, dy);
    ::list_touch_inlet(s, c, g);
    const std::int32_t n = subfaces_of(1);
    ASSERT_GT(n, 0);
    EXPECT_EQ(out(), "     ###    TOUCH-INLET PAIR-BC FACE NUMBER : " + runtime::fmt::I(n, 12) + "\n");
    for (std::int32_t k = 1; k <= c.NSSFBC; ++k) {
      if (g.LBCSSF(k) != 1) continue;
      const std::int32_t p = g.LCYCSF(k);
      ASSERT_GT(p, 0);
      EXPECT_EQ(g.LBCSSF(p), 2);
      EXPECT_NEAR(g.SFCENT(1, c.NEDGE + p) - g.SFCENT(1, c.NEDGE + k), 3.0, 1e-12);
      EXPECT_NEAR(g.SFCENT(2, c.NEDGE + p), g.SFCENT(2, c.NEDGE + k), 1e-12);
    }
    ::count_bc_faces(s, c, g);
    EXPECT_EQ(c.NBCTCI, n);
    EXPECT_EQ(c.NBCOUT, subfaces_of(2));
    EXPECT_EQ(c.NBCWAL, c.NSSFBC - n - subfaces_of(2));
    EXPECT_EQ(c.NBCINL + c.NBCCYC + c.NBCSYM, 0);
  }
}

TEST_F(TouchInlet, FailuresStopTheRun) {
  struct Case {
    const char* what;
    std::string name2;
    double dx;
    std::string message;
    std::string stop;  // the stop's own line: none for a plain stop
  } cases[] = {
      {"offset off by 1e-6", "xmax", 3.0 + 1e-6, " ERR: touch BC NOT matched            9           0\n", ""},
      {"no partner domain", "nowhere", 3.0, " ERR: Touch-Inlet BC without partner BC: NO.=           10  NAME= xmin NAME2= nowhere\n", ""},
      // The partner "xmax" names "xmax" in its own NAME2 too.
      {"partner's NAME2 equal", "xmax", 3.0,
       " ERR: In Touch-Inlet, Vice BC (name2) must be defined by other Main BC (name)", "STOP at list_touch_inlet\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    prepare(k.name2, k.dx);
    if (k.what[0] == 'p') bc_name(2, 2) = "xmax";
    EXPECT_EQ(stop_status([&] { ::list_touch_inlet(s, c, g); }), 1);
    EXPECT_NE((out() + err()).find(k.message), std::string::npos) << out() << err();
    EXPECT_TRUE(err().ends_with(k.stop)) << err();
  }
}

TEST_F(TouchInlet, InterfaceSidesPairAndAreCounted) {
  run_to_pairs(testing_pre::two_materials(true, 1, 2));
  std::int32_t own = 0;
  for (std::int32_t k = 1; k <= c.NSSFBC; ++k) {
    if (g.LBCSSF(k) <= 0 || module_boundary::bc_kind_table(0, g.LBCSSF(k)) != module_boundary::kind_interface) continue;
    ++own;
    const std::int32_t p = g.LCYCSF(k);
    ASSERT_GT(p, 0);
    EXPECT_EQ(g.LBCSSF(p), -g.LBCSSF(k));
    for (int d = 1; d <= 3; ++d) EXPECT_EQ(g.SFCENT(d, c.NEDGE + p), g.SFCENT(d, c.NEDGE + k));
  }
  EXPECT_NE(out().find("     ###    INNTERFACE BC Number : " + runtime::fmt::I(own, 12) + "\n"), std::string::npos);
}

TEST_F(TouchInlet, GridFacePairingReportsTheFirstOffset) {
  prepare("xmax", 3.0);
  ::list_pair(s, c, g);
  EXPECT_EQ(c.npair_touch, 4);
  EXPECT_TRUE(out().starts_with("     ###    The first CV OFFSET:  X_offset= ")) << out();
  EXPECT_NE(out().find("     ###    TOUCH-INLET BC FACE NUMBER :            4\n"), std::string::npos) << out();
  prepare("xmax", 2.5);
  EXPECT_EQ(stop_status([&] { ::list_pair(s, c, g); }), 1);
  EXPECT_NE(err().find("  ERR: touch BC NOT matched in list_pair           4           0\n"
                       "  Check offset value of touch-inlet BC in fort.1\n"),
            std::string::npos)
      << err();
  // At sqrt(10) each inlet face centre (0, y, z) lies as far from the
  // outlet's (3, y + 1, z) as from its (3, y, z + 1).
  prepare("xmax", std::sqrt(10.0));
  EXPECT_EQ(stop_status([&] { ::list_pair(s, c, g); }), 1);
  EXPECT_TRUE(err().ends_with("STOP list_pair\n")) << err();
}

}  // namespace
