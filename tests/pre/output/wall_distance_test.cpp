// Wall distance: a channel between no-slip walls at z = 0 and z = H, the
// untreated control volumes, the exhaustive scan of every wall sub-face on
// perturbed grids, and the question over an existing "distance".
#include <cmath>
#include <filesystem>

#include "control/module_model.hpp"
#include "pre/output/output_harness.hpp"

namespace {

using testing_pre::ints;
using testing_pre::reals;

// nx x ny x H hexahedra; only the sides z = 0 and z = H are no-slip walls,
// the others free-slip.
testing_pre::FixtureGrid channel(int H) {
  // The hexahedra have unit height, so the upper wall lies at z = H and a control volume centre at
  // height z is z from one wall and H - z from the other.
  testing_pre::FixtureGrid f = testing_pre::hex_block(3, 2, H);
  for (testing_pre::FixtureDomain& d : f.domains)
    if (d.name[0] != 'z') d.rows[0] = 2;
  return f;
}

// The tests compare by the preprocessor's control volume number k, while the file is in the order
// of "MAT_CVG", so file_in_old_order undoes that order before any comparison.
class WallDistance : public testing_pre::OutputTest {
 protected:
  void want_distance(bool on) { module_material::fluid_mat(1).calc_walldist = on; }
  // DISALL and WALL_NEAREST of the file, in the preprocessor's order.
  std::pair<std::vector<double>, std::vector<std::int32_t>> file_in_old_order() {
    // A wrong record count is only reported here; the at() calls below throw if a record they need
    // is absent.
    const auto r = testing_pre::read_records("distance");
    EXPECT_EQ(r.size(), 3u);
    const auto cvg = ints(testing_pre::read_records("MAT_CVG").at(1));
    const auto d = reals(r.at(1));
    const auto w = ints(r.at(2));
    std::vector<double> dis(d.size());
    std::vector<std::int32_t> near(w.size());
    // Entry i of the file belongs to control volume cvg[i], counted from 1: with cvg[0] = 5, the
    // first distance read goes to dis[4]. The nearest-wall entries move the same way.
    for (std::size_t i = 0; i < cvg.size(); ++i) {
      dis[static_cast<std::size_t>(cvg[i] - 1)] = d[i];
      near[static_cast<std::size_t>(cvg[i] - 1)] = w[i];
    }
    return {dis, near};
  }
};

TEST_F(WallDistance, ChannelDistanceIsTheNearerWallsDistance) {
  const int H = 4;
  run_to_pairs(channel(H));
  want_distance(true);
  EXPECT_EQ(run_outputs(), 1);
  const auto [dis, near] = file_in_old_order();
  ASSERT_EQ(dis.size(), static_cast<std::size_t>(c.NCV));
  for (std::int32_t k = 1; k <= c.NCV; ++k) {
    // With H = 4, a centre at z = 3 expects min(3, 1) = 1, the distance to the upper wall.
    const double z = g.CVCENT(3, k);
    EXPECT_NEAR(dis[static_cast<std::size_t>(k - 1)], std::min(z, H - z), 1e-12) << k;
    // Positions in the wall list count from 1; 0 is the mark for no wall found.
    EXPECT_GT(near[static_cast<std::size_t>(k - 1)], 0);
  }
  EXPECT_NE(out().find("  " + std::string(28, '*') + " Start measuring all Distance " + std::string(35, '*')),
            std::string::npos);
}

TEST_F(WallDistance, UntreatedControlVolumesKeepTheMarks) {
  run_to_pairs(channel(2));
  // With the material's switch off and turb_model 0 no distance is measured, yet the file is still
  // written, holding the start values 1e25 and 0.
  want_distance(false);
  module_model::turb_model = 0;
  EXPECT_EQ(run_outputs(), 1);
  const auto [dis, near] = file_in_old_order();
  for (std::size_t k = 0; k < dis.size(); ++k) {
    EXPECT_EQ(dis[k], 1e25);
    EXPECT_EQ(near[k], 0);
  }
}

TEST_F(WallDistance, GridWithoutWallsWritesNoFileAndAsksNothing) {
  testing_pre::FixtureGrid f = testing_pre::hex_block(2, 2, 2);
  for (testing_pre::FixtureDomain& d : f.domains) d.rows[0] = 2;
  run_to_pairs(f);
  // The planted file would bring up the overwrite question if the grid had walls; here it must
  // survive byte for byte.
  write_file("distance", "old");
  EXPECT_EQ(run_outputs(), 0);
  EXPECT_EQ(read_file("distance"), "old");
  EXPECT_EQ(out().find("(n/y)"), std::string::npos);
}

// The exhaustive scan: for each treated control volume every wall
// sub-face in position order, the first of the least centre distance.
TEST_F(WallDistance, SelectsWhatTheExhaustiveScanSelectsOnPerturbedGrids) {
  for (unsigned seed : {3u, 11u, 29u}) {
    SCOPED_TRACE(seed);
    // The previous seed's run left a "distance" behind, which would make this run ask before
    // overwriting.
    std::filesystem::remove("distance");
    run_to_pairs(testing_pre::perturbed_tetrahedra(3, 0.2, seed));
    want_distance(true);
    ASSERT_EQ(run_outputs(), 1);
    const auto [dis, near] = file_in_old_order();
    const std::vector<std::int32_t> list = pre::group_subfaces(c.NSSFBC, g.LBCSSF, pre::DomainRule::signed_number);
    for (std::int32_t k = 1; k <= c.NCV; ++k) {
      double best = 1e25;
      std::int32_t at = 0;
      for (std::size_t j = 0; j < list.size(); ++j) {
        // Boundary sub-faces are stored after the NEDGE edge entries, so sub-face list[j] has its
        // centre at NEDGE + list[j].
        const std::int32_t F = c.NEDGE + list[j];
        const double dx = g.SFCENT(1, F) - g.CVCENT(1, k), dy = g.SFCENT(2, F) - g.CVCENT(2, k),
                     dz = g.SFCENT(3, F) - g.CVCENT(3, k);
        const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
        // The strict comparison keeps the first of equal distances: 0.5, 0.3, 0.3 gives position
        // 2.
        if (d < best) best = d, at = static_cast<std::int32_t>(j + 1);
      }
      const std::int32_t F = c.NEDGE + list[static_cast<std::size_t>(at - 1)];
      // The centre distance only selects the sub-face; the stored value is the offset projected on
      // its SFAREA direction. The check below is exact, so the order of the terms matters for
      // rounding.
      const double plane = std::abs((g.CVCENT(1, k) - g.SFCENT(1, F)) * g.SFAREA(1, F) +
                                    (g.CVCENT(2, k) - g.SFCENT(2, F)) * g.SFAREA(2, F) +
                                    (g.CVCENT(3, k) - g.SFCENT(3, F)) * g.SFAREA(3, F));
      EXPECT_EQ(near[static_cast<std::size_t>(k - 1)], at) << k;
      EXPECT_EQ(dis[static_cast<std::size_t>(k - 1)], plane) << k;
    }
  }
}

TEST_F(WallDistance, QuestionOverAnExistingFile) {
  const std::string question =
      "  ####    Wall Distance File existed,  Will you calculate again and over write it ? (n/y)\n";
  struct Case {
    const char* input;
    int status;  // -1: the stages return
    int written;
    std::string dialogue;
  } cases[] = {
      {"x\ny\n", -1, 1, question + "  ####    Input [n] or [y]\n" + question},
      {"n\n", -1, 0, question},
      {"", 1, 0, question + " ### ERR : no answer on standard input\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.input);
    run_to_pairs(channel(2));
    want_distance(true);
    const std::string old = "an earlier run's file";
    write_file("distance", old);
    answers(k.input);
    clear_output();
    // Starts at a value that neither expected outcome has, so a stage that leaves it unset fails
    // the check.
    int written = -1;
    EXPECT_EQ(stop_status([&] {
                ::list_wall_distance(s, c, g, 0, written);
                ::list_output_geom(s, c, g, 0, written);
              }),
              k.status);
    // Only the start is compared, since the stages may print more after the dialogue.
    EXPECT_TRUE(out().starts_with(k.dialogue)) << out();
    if (k.status == -1) {
      EXPECT_EQ(written, k.written);
    }
    if (k.written == 1)
      EXPECT_EQ(testing_pre::read_records("distance").size(), 3u);
    else
      EXPECT_EQ(read_file("distance"), old);
  }
}

}  // namespace
