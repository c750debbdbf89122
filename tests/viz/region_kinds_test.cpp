// Region kinds from fort.1's boundary groups: the kind of the group that
// names a region, the type texts of the eight words, the groups read, and
// a control file that cannot be had.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viz/files/input_units.hpp"
#include "viz/xxx/region_kinds.hpp"
#include "viz_harness.hpp"

namespace {

using namespace testing_viz;

// A small fort.1 is written, its boundary groups are read for a grid with given region names, and
// the kind found for each region is compared. Tests go through read(), which rebuilds the file and
// the grid and leaves the kinds in a member; kind() then looks at one of them, so it is of use
// only after a read. The translation of a kind into its type text is a separate function, tested
// with and without a file.
class RegionKinds : public VizTest {
 protected:
  // Regions of the given names; the kinds read for them (status -1 when
  // the read did not stop).
  int read(const std::vector<std::string>& names, std::int32_t xxx_nregion, const std::string& fort1) {
    write_file("fort.1", fort1);
    // A new grid each time, so no region of an earlier read is left. kinds_ is not reset here: the
    // reader has to size it itself.
    g_ = viz::GridArrays{};
    g_.nregion = static_cast<std::int32_t>(names.size());
    g_.region_name.allocate(g_.nregion);
    // The names count from 0 and the regions from 1.
    for (std::size_t r = 0; r < names.size(); ++r) g_.region_name(static_cast<std::int64_t>(r + 1)) = names[r];
    // Cleared last before the call, so out() afterwards holds the lines of this read alone.
    clear_out();
    return stop_status([&] { viz::read_boundary_names(g_, xxx_nregion, kinds_); });
  }
  // The stored text is blank-padded to 32 characters. Trimmed, a region that no group named gives
  // "".
  std::string kind(int r) const { return std::string(kinds_(r).trim()); }
  viz::GridArrays g_;
  runtime::farray<runtime::fstr<32>, 1> kinds_;
};

// The name goes between the quotes untouched, so leading and trailing blanks reach the reader.
std::string group(const std::string& name, const std::string& kind) {
  return "&boundary NAME='" + name + "', KIND='" + kind + "' /\n";
}

TEST_F(RegionKinds, TheEightWordsGiveTheirTypeTexts) {
  // Eight words share five texts: four of them, among them "firewall", are flux boundaries, and
  // "interface" is a solid one.
  const std::pair<const char*, const char*> words[] = {
      {"wall", "Wall_Boundary"},          {"inlet", "Flux_Boundary"},        {"outlet", "Flux_Boundary"},
      {"symmetric", "Symmetry_Boundary"}, {"periodic", "Periodic_Boundary"}, {"interface", "Solid_Boundary"},
      {"touchinlet", "Flux_Boundary"},    {"firewall", "Flux_Boundary"},
  };
  std::string fort1;
  std::vector<std::string> regions;
  for (const auto& [word, text] : words) {
    regions.push_back(std::string("r_") + word);
    fort1 += group(regions.back(), word);
  }
  ASSERT_EQ(read(regions, 8, fort1), -1) << out();
  for (int r = 1; r <= 8; ++r) {
    EXPECT_EQ(kind(r), words[r - 1].first);
    // The expected text is put in a 32-character field too, so that both sides carry the same
    // padding.
    EXPECT_EQ(viz::region_type_text(kinds_(r)).view(), runtime::fstr<32>(words[r - 1].second).view());
  }
  EXPECT_EQ(out(), "");
}

TEST_F(RegionKinds, AnyOtherWordGivesTheExceptionAndBlanks) {
  // The near misses matter most: a shortened word, a capital letter and a leading blank must all
  // fail, so the match is exact.
  for (const char* word : {"wal", "Wall", "static", "stagnation", "", " wall"}) {
    SCOPED_TRACE(word);
    clear_out();
    EXPECT_EQ(viz::region_type_text(runtime::fstr<32>(word)).view(), std::string(32, ' '));
    EXPECT_EQ(out(), rec("===[Exception of BC in resultyyy]==="));
  }
}

TEST_F(RegionKinds, WhichGroupNamesARegion) {
  // xxx_nregion limits how many groups are read and is independent of the number of regions, which
  // is the length of the regions list.
  struct Case {
    const char* name;
    std::vector<std::string> regions;
    std::int32_t xxx_nregion;
    std::string fort1;
    std::vector<std::string> kinds;
  };
  // In the row on blank NAME and KIND, the second group gives no NAME. Were "lid" carried over
  // from the group before, its kind would turn from "wall" into "inlet".
  const Case cases[] = {
      {"the later of two groups wins", {"lid", "floor"}, 3,
       group("lid", "wall") + group("floor", "inlet") + group("lid", "outlet"), {"outlet", "inlet"}},
      {"a leading blank or another case never matches", {"lid", "floor"}, 2,
       group(" lid", "wall") + group("FLOOR", "inlet"), {"", ""}},
      {"trailing blanks are ignored", {"lid"}, 1, group("lid   ", "wall"), {"wall"}},
      {"regions of one name all take it", {"side", "lid", "side"}, 1, group("side", "symmetric"),
       {"symmetric", "", "symmetric"}},
      {"groups after the declared regions are not read", {"lid", "floor"}, 1,
       group("lid", "wall") + group("floor", "inlet"), {"wall", ""}},
      {"the file may end before", {"lid", "floor"}, 5, group("floor", "inlet"), {"", "inlet"}},
      {"NAME and KIND are blank before each group", {"lid"}, 2,
       group("lid", "wall") + "&boundary KIND='inlet' /\n", {"wall"}},
      {"other groups and text between are passed over", {"lid"}, 1,
       "a comment\n&files CNTL='x' /\n&boundary NO=1, SIDE=1, NAME='lid', KIND='wall', VEL='no-slip',\n"
       "  TIME=0.0, 1.0, U=2*1.5, YS(3)=0.2, AKS=500*0.0, ROT=0,0,1,0, AXIS='z', NAME2='lid2', OPEN_AIR=0,\n"
       "  T2(10)=300., YS2=1.0, VSGM2=2*0.1, HTC2=1.0, MTC2=2.0, XOFFSET=0.1 /\n",
       {"wall"}},
      {"no regions declared", {}, 0, group("lid", "wall"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(read(c.regions, c.xxx_nregion, c.fort1), -1) << out();
    // The size follows the regions, not the groups: two regions with five declared groups still
    // give two kinds.
    ASSERT_EQ(kinds_.size(), static_cast<std::int64_t>(c.kinds.size()));
    for (std::size_t r = 0; r < c.kinds.size(); ++r) EXPECT_EQ(kind(static_cast<int>(r + 1)), c.kinds[r]) << r + 1;
    EXPECT_EQ(out(), "");
  }
}

TEST_F(RegionKinds, AControlFileThatCannotBeReadEndsTheRun) {
  // With one group declared, the faulty second group is never reached; with two declared, the same
  // file stops the run.
  EXPECT_EQ(read({"lid"}, 1, group("lid", "wall") + "&boundary NAME='x', COLOUR='red' /\n"), -1);
  EXPECT_EQ(read({"lid"}, 2, group("lid", "wall") + "&boundary NAME='x', COLOUR='red' /\n"), 1);
  EXPECT_EQ(out(), rec("ABEND:Cannot read a boundary group of fort.1"));
  // A group with two values for U is accepted in the test above; eleven are refused.
  EXPECT_EQ(read({"lid"}, 1, "&boundary NAME='lid', U=11*1.0 /\n"), 1);
  EXPECT_EQ(out(), rec("ABEND:Cannot read a boundary group of fort.1"));
  std::filesystem::remove("fort.1");
  clear_out();
  // Called directly because read() would write the file again. The grid still holds the region
  // "lid" from the last read.
  EXPECT_EQ(stop_status([&] { viz::read_boundary_names(g_, 1, kinds_); }), 1);
  EXPECT_EQ(out(), rec("ABEND:Cannot open fort.1"));
}

TEST_F(RegionKinds, AControlFileHeldOpenIsNamedAndRead) {
  write_file("fort.1", group("lid", "wall"));
  // Registers the file as open under number 20. The reader must report that and still go on to
  // read the kinds.
  viz::input_units.note(20, "fort.1");
  ASSERT_EQ(read({"lid"}, 1, group("lid", "wall")), -1);
  EXPECT_EQ(out(), rec("fort.1 has been already opened as number ", 20));
  EXPECT_EQ(kind(1), "wall");
}

}  // namespace
