// The u+ table, run whole: the table of a box grid against a float32
// recomputation of its own (linear and logarithmic bins, the scales), the
// edge and count rules, the cylinder distances, the solver's wall distance
// file in the preprocessor's material order, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "result_test_file.hpp"
#include "road_harness.hpp"
#include "viz/grid/grid_arrays.hpp"
#include "viz/uplus/uplus.hpp"
#include "wall_test_files.hpp"

namespace {

using namespace testing_viz;

// Runs the converter with -av on a grid and a result written by the test, then compares the u+
// table byte for byte with a text built by recompute. The fixture saves the input files, args puts
// the common options in front of a case's own, and convert does the run. The distances for the
// recomputation come either from the test itself or from viz::grid_arrays, where the run left
// them. Since text is compared, recompute must work in float32 and print through e15_6. Refusals
// are checked by status, last console lines and the absence of output files.
std::string bytes_of(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// Ew.d with w = 15, d = 6 in the 0.dddddd form of the Fortran runtime.
std::string e15_6(float v) {
  // Zero has its own text because the exponent shift below would turn it into E+01. A negative
  // zero also ends here, without a sign.
  std::string s = "0.000000E+00";
  if (v != 0.0f) {
    char b[32];
    // Five decimals give six significant digits, rounded before the point is moved. So 9.999999
    // prints as 1.00000E+01 and becomes 0.100000E+02.
    std::snprintf(b, sizeof b, "%.5E", static_cast<double>(std::fabs(v)));  // d.dddddE+xx
    const std::string t(b);
    // Moving the point one place left raises the exponent by one: 1.55 is 1.55000E+00 and becomes
    // 0.155000E+01, while 0.5 is 5.00000E-01 and becomes 0.500000E+00.
    const int e = std::stoi(t.substr(8)) + 1;
    char x[16];
    std::snprintf(x, sizeof x, "%c%02d", e < 0 ? '-' : '+', std::abs(e));
    s = (v < 0 ? "-0." : "0.") + t.substr(0, 1) + t.substr(2, 5) + "E" + x;
  }
  // The text has 12 characters, or 13 with a minus sign, so at least two blanks part the columns.
  return std::string(15 - s.size(), ' ') + s;
}

// The numbers of a case's options. The cases fill it by position, so the order of the fields
// matters; {8} means eight linear bins with every scale left at 1.
struct Scales {
  int bins = 1;
  bool log = false;
  float yp = 1.0f, wall = 1.0f, up = 1.0f;
};

// The table as its rules give it, in float32: bins from 0 (or, with
// log bins, from the smallest distance above 0) to the largest; a node in
// the first bin k with (edge k - w)(edge k-1 - w) <= 0; rows of 10 nodes or
// more after a row of zeros. `value(v, i)` is variable v at node i.
std::string recompute(const std::vector<double>& wdist, const Scales& s, const std::function<float(int, int)>& value) {
  // Distances of 1e25 or more stand for nodes not computed and must not set the range. Log bins
  // also leave out 0, which has no logarithm.
  double lo = 1e300, hi = -1e300;
  for (const double d : wdist)
    if (d < 1e25 && (!s.log || d > 0)) lo = std::min(lo, d), hi = std::max(hi, d);
  const float mn = static_cast<float>(lo), mx = static_cast<float>(hi);
  std::vector<float> edge(static_cast<std::size_t>(s.bins) + 1);
  if (!s.log) {
    // Linear bins start at 0 whatever the smallest distance is: a largest distance of 2 in two
    // bins gives the edges 0, 1 and 2.
    const float w = mx / static_cast<float>(s.bins);
    for (int k = 0; k <= s.bins; ++k) edge[static_cast<std::size_t>(k)] = static_cast<float>(k) * w;
  } else {
    // Log bins have equal width in log10 of the scaled distance, and the edges are divided back to
    // distances. With sc = 1 and distances from 0.01 to 1, two bins give l0 = -2, l1 = 0, w = 1
    // and the edges 0.01, 0.1 and 1.
    const float sc = s.yp * s.wall, l1 = std::log10(mx * sc), l0 = std::log10(mn * sc);
    const float w = (l1 - l0) / static_cast<float>(s.bins);
    for (int k = 0; k <= s.bins; ++k)
      edge[static_cast<std::size_t>(k)] = std::pow(10.0f, static_cast<float>(k) * w + l0) / sc;
  }
  // Rounding in k * w could leave the last edge just below the largest distance, and that node
  // would then fall in no bin.
  edge.back() = mx;
  // Entry 0 takes no nodes, since the search starts at k = 1; it stays zero and becomes the
  // table's first row.
  std::vector<std::array<float, 10>> t(edge.size(), std::array<float, 10>{});
  std::vector<int> n(edge.size(), 0);
  for (std::size_t i = 0; i < wdist.size(); ++i) {
    const float w = static_cast<float>(wdist[i]);
    // The product is zero or negative when w lies between the two edges or on one of them. The
    // break gives a node on an inner edge to the lower bin: with edges 0, 1 and 2, distance 1
    // counts in bin 1. A node at 1e25 makes the product infinite and joins none.
    for (std::size_t k = 1; k < edge.size(); ++k)
      if ((edge[k] - w) * (edge[k - 1] - w) <= 0.0f) {
        t[k][0] += w;
        // Columns 1 to 9 sum variables 3 to 11, which is why a result needs at least 11 variables.
        for (int j = 2; j <= 10; ++j) t[k][static_cast<std::size_t>(j - 1)] += value(j + 1, static_cast<int>(i + 1));
        ++n[k];
        break;
      }
  }
  std::string out;
  for (std::size_t k = 0; k < edge.size(); ++k) {
    // Sums become means here. A bin without nodes is skipped, as it would divide by zero.
    if (n[k] > 0)
      for (float& c : t[k]) c /= static_cast<float>(n[k]);
    t[k][0] = t[k][0] * s.yp * s.wall;
    // Only columns 1 to 6, that is variables 3 to 8, are divided by the -up scale; the last three
    // columns stay as they are.
    for (int j = 1; j < 7; ++j) t[k][static_cast<std::size_t>(j)] /= s.up;
    // Row 0 is printed although it has no nodes. After it a bin of 9 nodes is dropped and one of
    // 10 is kept.
    if (k > 0 && n[k] < 10) continue;
    for (const float c : t[k]) out += e15_6(c);
    out += "\n";
  }
  return out;
}

// Serves both as the expected first row and as a measure: every row has 10 * 15 + 1 = 151
// characters, so the size of a table tells its number of rows.
const std::string zeros = [] {
  std::string r;
  for (int j = 0; j < 10; ++j) r += "   0.000000E+00";
  return r + "\n";
}();

// Narrowed to float32 before summing, so that recompute adds in single precision.
float result_value(int v, int i) { return static_cast<float>(TestResult::value(v, i)); }

class Uplus : public RoadTest {
 protected:
  // The box of n^3 nodes with a result of 11 variables.
  void box(int n) {
    save("box.kvr", kvr_records(box_grid(n), written_order));
    TestResult r;
    // One value per node of the grid. The three species bring the result to 11 variables; with two
    // of them the run is refused, as a case below shows.
    r.NCV = n * n * n;
    r.species = {"A", "B", "C"};
    ASSERT_TRUE(r.write("box.res"));
  }
  static std::vector<std::string> args(std::vector<std::string> more) {
    std::vector<std::string> a{"-gf", "GF", "-g", "box.kvr", "-r", "box.res", "-rf", "TBS", "-o", "box.tbs"};
    a.insert(a.end(), more.begin(), more.end());
    return a;
  }
  // The distances the run made, node by node.
  static std::vector<double> wdist() {
    // The arrays are global and belong to the latest run, so this must be called after convert and
    // before the next one. The copy outlives them.
    const viz::GridArrays& g = viz::grid_arrays;
    return std::vector<double>(g.wdist.span().begin(), g.wdist.span().end());
  }
  static void wall_files(const std::vector<double>& disall, const std::vector<std::int32_t>& mat_cv,
                         const std::string& dir = ".") {
    // Both files go into one directory: a run is given only the path of wall_dist and takes
    // MAT_CVG from beside it.
    std::filesystem::create_directories(dir);
    save(dir + "/wall_dist", wall_dist_records(disall));
    save(dir + "/MAT_CVG", mat_cvg_records(mat_cv));
  }
  // The numbering 1 to n, with which value k belongs to node k.
  static std::vector<std::int32_t> identity(int n) {
    std::vector<std::int32_t> m(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) m[static_cast<std::size_t>(k)] = k + 1;
    return m;
  }
};

TEST_F(Uplus, TheTableOfACylinderMatchesItsRecomputation) {
  box(11);
  struct Case {
    const char* name;
    std::vector<std::string> options;
    Scales scales;
  };
  const Case cases[] = {
      {"linear bins", {"-av", "8", "t.dat", "-cyl", "z", "0.5", "0.5", "0.6", "1"}, {8}},
      {"log bins, -yp 2 -up 4, wall scale 2",
       {"-av", "6", "t.dat", "-cyl", "Y", "0.5", "0.4", "0.7", "2", "-led", "-yp", "2", "-up", "4"},
       {6, true, 2.0f, 2.0f, 4.0f}},
      {"linear bins, -yp 2 -up 4", {"-av", "5", "t.dat", "-cyl", "x", "0.5", "0.5", "1", "1", "-yp", "2", "-up", "4"},
       {5, false, 2.0f, 1.0f, 4.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without the output of the one before.
    std::filesystem::remove("box.tbs");
    ASSERT_EQ(convert(args(c.options)), 0) << out();
    EXPECT_TRUE(ends_with(out(), rec(" #### Appending data for TBS completed."))) << out();
    const std::string table = bytes_of("t.dat");
    EXPECT_EQ(table, recompute(wdist(), c.scales, result_value));
    EXPECT_EQ(table.substr(0, zeros.size()), zeros);
    // Guards against a comparison that holds because nearly everything was dropped: more than
    // three rows means the zeros and at least three filled bins.
    EXPECT_GT(table.size(), 3 * zeros.size());
  }
}

TEST_F(Uplus, CylinderDistancesAcrossEachAxis) {
  TestGrid g;
  // The nodes lie at the origin and on the y, x and z axes, so a change of cylinder axis changes
  // which of them are far from it.
  g.nodes = {{0, 0, 0}, {0, 0.25, 0}, {2, 0, 0}, {0, 0, 1}};
  g.cells = {{{1, 2, 3, 4, 0, 0, 0, 0}, 1}};
  g.materials = {1};
  save("tet.kvr", kvr_records(g, written_order));
  TestResult r;
  r.NCV = 4;
  r.species = {"A", "B", "C"};
  ASSERT_TRUE(r.write("tet.res"));
  struct Case {
    std::vector<std::string> cyl;
    std::vector<double> wdist;
  };
  // The expected distance is (radius - distance from the axis) * scale, and 0 outside the
  // cylinder. Around z with radius 1, node 2 at y = 0.25 gives 0.75, or 2.25 with scale 3; node 3
  // at x = 2 lies outside and gives 0.
  const Case cases[] = {
      {{"z", "0", "0", "1", "1"}, {1, 0.75, 0, 1}},
      {{"Z", "0", "0", "1", "3"}, {3, 2.25, 0, 3}},
      {{"x", "0", "0", "1", "1"}, {1, 0.75, 1, 0}},   // across x: (y, z)
      {{"y", "0", "0", "1", "1"}, {1, 1, 0, 0}},      // across y: (z, x)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cyl[0] + " " + c.cyl[4]);
    std::vector<std::string> a{"-gf", "GF", "-g", "tet.kvr", "-r", "tet.res", "-rf", "TBS", "-o", "tet.tbs", "-av",
                               "1", "t.dat", "-cyl"};
    a.insert(a.end(), c.cyl.begin(), c.cyl.end());
    std::filesystem::remove("tet.tbs");
    ASSERT_EQ(convert(a), 0) << out();
    // Exact comparison is possible because these values are all exact in binary.
    EXPECT_EQ(wdist(), c.wdist);
    EXPECT_EQ(bytes_of("t.dat"), zeros);  // no bin of 10 nodes
  }
}

TEST_F(Uplus, EdgesAndCountsOfTheBins) {
  box(11);
  // Distances 0, 1, 2, 3, 4 by node number: edges 0 1 2 3 4, and the
  // nodes at 1 join those at 0 in the first bin.
  std::vector<double> d(1331);
  // Node 1 gets distance 1 and node 5 gets 0. Of the 1331 nodes, 266 are at 0 and 267 at 1.
  for (std::size_t i = 0; i < d.size(); ++i) d[i] = static_cast<double>((i + 1) % 5);
  wall_files(d, identity(1331));
  ASSERT_EQ(convert(args({"-av", "4", "t.dat", "-wdf", "wall_dist", "1"})), 0) << out();
  std::string table = bytes_of("t.dat");
  EXPECT_EQ(table, recompute(d, {4}, result_value));
  // The first bin holds 266 + 267 = 533 nodes whose distances add up to 267.
  EXPECT_EQ(table.substr(zeros.size(), 15), e15_6(267.0f / 533.0f));
  // 9 nodes in the first bin, 10 in the second (one on the last edge), the
  // others not computed.
  std::fill(d.begin(), d.end(), 1e25);
  // The largest distance is 2, so two bins have the edges 0, 1 and 2. The nine nodes at 0.5 are
  // one too few for a row.
  for (int i = 0; i < 9; ++i) d[static_cast<std::size_t>(i)] = 0.5;
  for (int i = 9; i < 18; ++i) d[static_cast<std::size_t>(i)] = 1.5;
  d[18] = 2.0;
  wall_files(d, identity(1331));
  std::filesystem::remove("box.tbs");
  ASSERT_EQ(convert(args({"-av", "2", "t.dat", "-wdf", "wall_dist", "1"})), 0) << out();
  table = bytes_of("t.dat");
  EXPECT_EQ(table, recompute(d, {2}, result_value));
  ASSERT_EQ(table.size(), 2 * zeros.size());
  // Nine nodes at 1.5 and one at 2 make 15.5 / 10 = 1.55.
  EXPECT_EQ(table.substr(zeros.size(), 15), "   0.155000E+01");
}

// The solver's distances in the material order of a grid of two
// materials: value k goes to node MAT_CV(k) when that is a node; the
// control volumes added at the materials' interface are passed over.
TEST_F(Uplus, TheSolversDistancesGoToTheirNodes) {
  box(3);  // 27 nodes
  // 32 entries: the 27 nodes once each, out of order, and the added numbers 28 to 32 among them.
  const std::vector<std::int32_t> mat_cv = {28, 2, 29, 5, 6, 30, 8, 31, 11, 12, 32, 27, 1, 3, 4, 7, 9, 10, 13, 14, 15,
                                            16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
  std::vector<double> disall(mat_cv.size());
  std::vector<double> want(27);
  for (std::size_t k = 0; k < mat_cv.size(); ++k) {
    const std::int32_t m = mat_cv[k];
    // Each node has a distance of its own, so a misplaced value shows: entry 3 holds node 5 and
    // gives 0.05 to want[4]. The 7.0 of an added volume is far above the largest real distance,
    // 0.27, and would change the bins if it were used.
    disall[k] = m <= 27 ? 0.01 * m : 7.0;
    if (m <= 27) want[static_cast<std::size_t>(m - 1)] = disall[k];
  }
  // Entry 1 of mat_cv is node 2, so disall[1] and want[1] are the same node here.
  disall[1] = 1e25;  // node 2 not computed
  want[1] = 1e25;
  wall_files(disall, mat_cv, "run");
  ASSERT_EQ(convert(args({"-av", "1", "t.dat", "-wdf", "run/wall_dist", "1"})), 0) << out();
  EXPECT_EQ(wdist(), want);
  const std::string table = bytes_of("t.dat");
  EXPECT_EQ(table, recompute(want, {1}, result_value));
  ASSERT_EQ(table.size(), 2 * zeros.size());
  double sum = 0;
  for (const double w : want) sum += w < 1e25 ? w : 0;
  // The divisor is 26 and not 27, because node 2 is not computed.
  EXPECT_EQ(table.substr(zeros.size(), 15), e15_6(static_cast<float>(sum / 26)));
}

TEST_F(Uplus, RefusedBeforeAnyOutput) {
  box(3);
  wall_files(std::vector<double>(27, 0.5), identity(27));
  write_file("other", "x");
  // The closing line when the averaging itself is refused; faults in the two distance files end
  // with wall_error instead.
  const std::string cannot = rec("ABEND:Cannot average uplus.");
  const std::string wall_error = rec("Wall dist data file error.");
  struct Case {
    const char* name;
    std::vector<std::string> args;
    // Changes the files of a case after the good ones are written; null when the options alone
    // cause the refusal.
    std::function<void()> set;
    std::string tail;
  };
  const std::vector<std::string> wdf = {"-wdf", "wall_dist", "1"};
  const auto with = [&](std::vector<std::string> a, const std::vector<std::string>& more) {
    a.insert(a.end(), more.begin(), more.end());
    return a;
  };
  const Case cases[] = {
      {"no wall distance source", args({"-av", "2", "t.dat"}), nullptr, rec("ABEND:lack of option")},
      {"a multi-CPU run",
       {"-gf", "GF", "-g", "box.kvr", "-m", "2", "-mg", "m", "-mb", "b", "-nr", "-o", "box.fv", "-av", "2", "t.dat",
        "-cyl", "z", "0", "0", "1", "1"},
       nullptr, rec("MP calculation is not compatible.")},
      {"a count unlike MAT_CVG's", args(with({"-av", "2", "t.dat"}, wdf)),
       [] { save("MAT_CVG", mat_cvg_records(identity(28))); },
       rec("### error : data error : the count = 27 in record 1 of wall_dist, it must be = 28, the count of MAT_CVG") +
           wall_error},
      {"MAT_CVG for fewer nodes", args(with({"-av", "2", "t.dat"}, wdf)),
       [] {
         // Both files are shortened alike, so that their counts agree and the check against the 27
         // grid nodes is the one that fails. The upper limit in the message works out as 124 / 4 =
         // 31.
         save("MAT_CVG", mat_cvg_records(identity(26)));
         save("wall_dist", wall_dist_records(std::vector<double>(26, 0.5)));
       },
       rec("### error : data error : NCV = 26 in record 1 of MAT_CVG, it must be >= 27, the nodes of the grid, and "
           "<= " + std::to_string((8 + 4 + 8 + 26 * 4) / 4)) +
           wall_error},
      {"no MAT_CVG", args(with({"-av", "2", "t.dat"}, wdf)), [] { std::filesystem::remove("MAT_CVG"); },
       rec("### ERR : cannot open MAT_CVG") + wall_error},
      {"a short file", args(with({"-av", "2", "t.dat"}, wdf)),
       [] {
         Records r = wall_dist_records(std::vector<double>(27, 0.5));
         // Record 1 still announces 27 values while record 2 holds only 26 of 8 bytes each.
         r[1].resize(26 * 8);
         save("wall_dist", r);
       },
       rec("### ERR : record 2 of wall_dist is too short") + wall_error},
      {"a first value other than 1", args(with({"-av", "2", "t.dat"}, wdf)),
       [] { save("wall_dist", {ints(2, 27), std::string(27 * 8, '\0')}); },
       rec("### error : data error : the first value = 2 in record 1 of wall_dist, it must be = 1") + wall_error},
      {"a number outside the control volumes", args(with({"-av", "2", "t.dat"}, wdf)),
       [] {
         std::vector<std::int32_t> m = identity(27);
         // Index 4 is MAT_CV(5). The number 28 is refused because there are 27 control volumes
         // here; in the test above, with 32 of them, it was valid.
         m[4] = 28;
         save("MAT_CVG", mat_cvg_records(m));
       },
       rec("### error : data error : MAT_CV(5) = 28 in record 2 of MAT_CVG, it must be >= 1 and <= 27") + wall_error},
      {"no wall distance file", args({"-av", "2", "t.dat", "-wdf", "none", "1"}), nullptr,
       rec("ABEND:Cannot open ", runtime::fstr<255>("none"))},
      {"-led and no distance above 0", args(with({"-av", "2", "t.dat", "-led"}, wdf)),
       [] { save("wall_dist", wall_dist_records(std::vector<double>(27, 0.0))); },
       rec("### error : data error : no wall distance above 0 for -led") + cannot},
      {"every distance not computed", args(with({"-av", "2", "t.dat"}, wdf)),
       [] { save("wall_dist", wall_dist_records(std::vector<double>(27, 1e25))); },
       rec("### error : data error : no wall distance given") + cannot},
      {"-led and a wall scale of 0", args({"-av", "2", "t.dat", "-led", "-wdf", "wall_dist", "0"}), nullptr,
       rec("### error : data error : log10 of the smallest or largest y+ is not a number") + cannot},
      {"fewer than 11 variables", args(with({"-av", "2", "t.dat"}, wdf)),
       [] {
         TestResult r;
         r.NCV = 27;
         r.species = {"A", "B"};
         ASSERT_TRUE(r.write("box.res"));
       },
       rec("    ###    Finish saving griddata.") + cannot},
      {"no results", with(args(with({"-av", "2", "t.dat"}, wdf)), {"-nr"}), nullptr,
       rec("    ###    Finish saving griddata.") + cannot},
      {"the table is the output", args(with({"-av", "2", "./box.tbs"}, wdf)), nullptr,
       rec("The u+ table file ", "./box.tbs", " is an input or the output file.") + cannot},
      {"the table is the result", args(with({"-av", "2", "box.res"}, wdf)), nullptr,
       rec("The u+ table file ", "box.res", " is an input or the output file.") + cannot},
      {"the table is the grid", args(with({"-av", "2", "../" + std::filesystem::current_path().filename().string() + "/box.kvr"}, wdf)),
       nullptr, rec("The u+ table file ", "../" + std::filesystem::current_path().filename().string() + "/box.kvr",
                    " is an input or the output file.") + cannot},
      {"the table is MAT_CVG", args(with({"-av", "2", "MAT_CVG"}, wdf)), nullptr,
       rec("The u+ table file ", "MAT_CVG", " is an input or the output file.") + cannot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box(3);
    // Written again for every case, since a case's `set` may have changed or removed them.
    wall_files(std::vector<double>(27, 0.5), identity(27));
    if (c.set) c.set();
    // Taken after `set`, so the comparison is with the files the run really got. A file that is
    // not there counts as empty text both times.
    const std::string before = bytes_of("box.res") + bytes_of("box.kvr") + bytes_of("MAT_CVG");
    EXPECT_EQ(convert(c.args), 1);
    EXPECT_TRUE(ends_with(out(), c.tail)) << out();
    EXPECT_FALSE(std::filesystem::exists("box.tbs"));
    EXPECT_FALSE(std::filesystem::exists("box.fv"));
    EXPECT_FALSE(std::filesystem::exists("t.dat"));
    EXPECT_EQ(bytes_of("box.res") + bytes_of("box.kvr") + bytes_of("MAT_CVG"), before);
  }
}

TEST_F(Uplus, ATableThatCannotBeWrittenEndsTheRun) {
  box(3);
  // The directory "none" does not exist. This shows only after the main output is complete, so the
  // "completed" line comes before the error and the status is still 1.
  ASSERT_EQ(convert(args({"-av", "2", "none/t.dat", "-cyl", "z", "0", "0", "1", "1"})), 1);
  EXPECT_TRUE(ends_with(out(), rec(" #### Appending data for TBS completed.") + rec("Cannot open file", "none/t.dat") +
                                   rec("ABEND:Cannot average uplus.")))
      << out();
}

}  // namespace
