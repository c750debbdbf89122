// KVR2VIZ's multi-CPU road: the cavity example split by a partition file
// into CPUs whose mesh, boundary-table and result files are made here in
// the preprocessor's and the solver's layouts (own nodes first in ascending
// global order, then halo nodes with values no global node has); the
// merged files against the single-domain ones, and the failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "fv_test_reader.hpp"
#include "result_test_file.hpp"
#include "road_harness.hpp"
#include "viz/grid/grid_arrays.hpp"
#include "viz/road/converter_main.hpp"
#include "viz_harness.hpp"

namespace {

using namespace testing_viz;

// Runs the converter on the cavity grid as one domain and again from per-CPU files, and compares
// the outputs. SetUp makes single.fv and single.tbs and then copies the grid that run left in
// viz::grid_arrays into G. write_cpu_files cuts G by a partition vector into hpc_NNNN directories
// with local node numbers, so it depends on SetUp's conversions having run. The tests then call
// convert with the arguments of mp_args and compare bytes, parsed values or, for damaged input,
// the exit status and the end of the output.
std::string bytes_of(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// A TBS file: every line but the cells', and the cells as vertex sets
// (the CPUs' cells stand in another order).
struct Tbs {
  // Lines whose third word is not a cell kind, in file order, so headings and lines of fewer than
  // three words land here too.
  std::vector<std::string> numbers;
  // A multiset, so a cell written twice by the merge makes the comparison fail instead of
  // collapsing into one entry. Cell id and material are read but not kept.
  std::multiset<std::pair<std::string, std::set<long>>> cells;
};
Tbs tbs_of(const std::string& path) {
  Tbs t;
  std::istringstream in(bytes_of(path));
  for (std::string l; std::getline(in, l);) {
    std::istringstream w(l);
    std::string id, mat, kind;
    w >> id >> mat >> kind;
    if (kind != "hex" && kind != "tet" && kind != "prism" && kind != "pyr") {
      t.numbers.push_back(l);
      continue;
    }
    // The set drops the vertex order: two cells with the same nodes in another sequence compare
    // equal.
    std::set<long> v;
    for (long x; w >> x;) v.insert(x);
    t.cells.insert({kind, v});
  }
  return t;
}

// Line by line the same words, numbers within float32 rounding (the merge
// keeps the files' double values, a single domain stores float32).
bool same_within_float32(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    std::istringstream wa(a[k]), wb(b[k]);
    std::string x, y;
    while (wa >> x) {
      if (!(wb >> y)) return false;
      if (x == y) continue;
      char* end = nullptr;
      // Only words that differ as text get here, so equal names pass without being parsed. The
      // absolute term covers values near zero: the allowed difference is 1e-6 at 0 and 1.1e-6 at
      // 1.
      const double u = std::strtod(x.c_str(), &end), v = std::strtod(y.c_str(), nullptr);
      if (*end != '\0' || std::abs(u - v) > 1e-7 * std::abs(v) + 1e-6) return false;
    }
    // Words left over in the second line mean a mismatch, just as missing ones do above.
    if (wb >> y) return false;
  }
  return true;
}

// The global grid as the single-domain run read it.
struct Global {
  std::int32_t nvrtx = 0, ncell = 0, nregion = 0;
  std::vector<std::array<double, 3>> cord;
  // Vertex ids are global and 1-based, with 0 for an empty slot. The vectors themselves are
  // 0-based, so node i has its coordinates in cord[i - 1].
  std::vector<std::array<std::int32_t, 8>> cells;
  std::vector<std::string> region;
  std::vector<std::set<std::int32_t>> region_nodes;
};

Global global_of(const viz::GridArrays& g) {
  Global G;
  G.nvrtx = g.nvrtx;
  G.ncell = g.ncell;
  G.nregion = g.nregion;
  for (std::int32_t i = 1; i <= g.nvrtx; ++i) G.cord.push_back({g.grid_cord(1, i), g.grid_cord(2, i), g.grid_cord(3, i)});
  for (std::int32_t c = 1; c <= g.ncell; ++c) {
    std::array<std::int32_t, 8> ids{};
    // Slots without a vertex are clamped to 0, which lets write_cpu_files test for a vertex with v
    // > 0.
    for (int s = 1; s <= 8; ++s) ids[static_cast<std::size_t>(s - 1)] = std::max(g.cell_vrtx(s, c), 0);
    G.cells.push_back(ids);
  }
  for (std::int32_t r = 1; r <= g.nregion; ++r) {
    G.region.emplace_back(g.region_name(r).trim());
    // A node shared by several faces of the region is kept once, and the set hands the nodes out
    // in ascending order. Entries that are not positive, such as the unused fourth corner of a
    // triangle, are left out.
    std::set<std::int32_t> nodes;
    for (std::int32_t j = 1; j <= g.region_nface(r); ++j)
      for (int k = 1; k <= 4; ++k)
        if (g.bnd_face(k, j, r) > 0) nodes.insert(g.bnd_face(k, j, r));
    G.region_nodes.push_back(nodes);
  }
  return G;
}

// Joins fields that already have their width, breaking after per_line of them and after the last:
// 7 fields at 6 per line give lines of 6 and 1. An empty list still gives one blank line, which
// the block-reversing test counts when it splits a boundary file.
std::string numbers(const std::vector<std::string>& fields, std::size_t per_line) {
  std::string s;
  for (std::size_t k = 0; k < fields.size(); ++k) s += fields[k] + ((k + 1) % per_line == 0 || k + 1 == fields.size() ? "\n" : "");
  return fields.empty() ? "\n" : s;
}
// The fixed width of 12 matters to the tests that edit files by column: two such fields take 24
// characters, and the second starts at offset 12.
std::string i12(std::int64_t v) {
  char b[32];
  std::snprintf(b, sizeof b, "%12lld", static_cast<long long>(v));
  return b;
}
// Keeps seven significant digits, so 0.1 becomes "1.000000E-01" after two blanks.
std::string e14(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%14.6E", v);
  return b;
}

// Writes fort.1, graph.part.N and every CPU's directory; part(i) is the
// 0-based CPU of global node i.
void write_cpu_files(const Global& G, const std::vector<int>& part, int ncpu, TestResult res,
                     const std::string& fort1 = " &hpc_cntl NPE=1, MTSFIL='graph' /\n") {
  // Opening for output truncates, so a later call in the same test replaces the files of the same
  // names from the call before.
  std::ofstream("fort.1") << fort1;
  {
    std::ofstream p("graph.part." + std::to_string(ncpu));
    // part has nvrtx + 1 entries and is indexed by the global id; entry 0 is never written.
    for (std::int32_t i = 1; i <= G.nvrtx; ++i) p << part[static_cast<std::size_t>(i)] << "\n";
  }
  for (int c = 0; c < ncpu; ++c) {
    char dir[16];
    std::snprintf(dir, sizeof dir, "hpc_%04d", c);
    std::filesystem::create_directory(dir);
    // Maps a global id to its 1-based position in this CPU's files, 0 where the CPU does not hold
    // the node. Own nodes are entered first and halo nodes after them, so it is complete only once
    // both loops have run.
    std::vector<std::int32_t> local(static_cast<std::size_t>(G.nvrtx) + 1, 0);
    std::vector<std::int64_t> node_of;
    for (std::int32_t i = 1; i <= G.nvrtx; ++i)
      if (part[static_cast<std::size_t>(i)] == c) {
        node_of.push_back(i);
        local[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(node_of.size());
      }
    const std::size_t own = node_of.size();
    std::vector<std::array<std::int32_t, 8>> cells;
    std::set<std::int32_t> halo;
    for (const auto& cell : G.cells) {
      // A cell belongs to this CPU as soon as one of its vertices does. A cell across a slab
      // border is therefore written by several CPUs, and the merge has to count it once.
      if (std::none_of(cell.begin(), cell.end(), [&](std::int32_t v) { return v > 0 && part[static_cast<std::size_t>(v)] == c; }))
        continue;
      cells.push_back(cell);
      for (const std::int32_t v : cell)
        if (v > 0 && part[static_cast<std::size_t>(v)] != c) halo.insert(v);
    }
    // Own nodes, then halo nodes, each part ascending: the entry at index k has local number k +
    // 1. With 3 own nodes, the first halo node gets local number 4.
    std::vector<std::int64_t> global = node_of;
    for (const std::int32_t v : halo) {
      global.push_back(v);
      local[static_cast<std::size_t>(v)] = static_cast<std::int32_t>(global.size());
    }
    std::vector<std::string> xyz, ids, mats;
    for (const std::int64_t g : global)
      for (const double x : G.cord[static_cast<std::size_t>(g - 1)]) xyz.push_back(e14(x));
    // The mesh file speaks local numbers, so the ids are translated through local; empty slots
    // stay 0.
    for (const auto& cell : cells)
      for (const std::int32_t v : cell) ids.push_back(i12(v > 0 ? local[static_cast<std::size_t>(v)] : 0));
    for (std::size_t k = 0; k < cells.size(); ++k) mats.push_back(i12(1));
    std::ofstream(std::string(dir) + "/mesh") << "FV\nNODE\n" << i12(3) << i12(static_cast<std::int64_t>(global.size())) << "\n"
                                              << numbers(xyz, 5) << "ELEMENT\n" << i12(8)
                                              << i12(static_cast<std::int64_t>(cells.size())) << "\n" << numbers(ids, 6)
                                              << "MATERIAL_TYPE\n" << i12(1) << i12(static_cast<std::int64_t>(cells.size()))
                                              << "\n" << numbers(mats, 6) << "#ENDFILE\n";
    std::ofstream bnd(std::string(dir) + "/bnd");
    bnd << "FV\nBoundary_Table\n" << i12(G.nregion) << "\n";
    for (std::int32_t r = 0; r < G.nregion; ++r) {
      // The region's nodes that this CPU holds, halo nodes included, in local numbers. The list
      // may be empty, but the block is still written, so the block count stays nregion.
      std::vector<std::string> b;
      for (const std::int32_t v : G.region_nodes[static_cast<std::size_t>(r)])
        if (local[static_cast<std::size_t>(v)] > 0) b.push_back(i12(local[static_cast<std::size_t>(v)]));
      bnd << G.region[static_cast<std::size_t>(r)] << "\n" << i12(1) << i12(static_cast<std::int64_t>(b.size())) << "\n"
          << numbers(b, 6);
    }
    // A copy for each CPU, since the node map and NCV differ. Positions from own onwards are set
    // to 0 in node_of, marking them as halo nodes that stand for no global node.
    TestResult r = res;
    r.node_of = global;
    std::fill(r.node_of.begin() + static_cast<std::ptrdiff_t>(own), r.node_of.end(), 0);
    r.NCV = static_cast<std::int32_t>(global.size());
    ASSERT_TRUE(r.write(std::string(dir) + "/result"));
  }
}

class MpConvert : public RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    std::filesystem::copy_file(fixture("viz/cavity.kvr"), "cavity.kvr");
    ASSERT_TRUE(cavity_result().write("cavity.res"));
    ASSERT_EQ(convert({"-gf", "GF", "-g", "cavity.kvr", "-o", "single.fv", "-r", "cavity.res"}), 0) << out();
    ASSERT_EQ(convert({"-gf", "GF", "-g", "cavity.kvr", "-o", "single.tbs", "-rf", "TBS", "-r", "cavity.res"}), 0)
        << out();
    // Must follow a conversion, because that is what fills the global arrays. The copy keeps the
    // tests working from the single-domain grid whatever later conversions do to them.
    G = global_of(viz::grid_arrays);
  }
  // Parts by slabs of x: CPU floor(x * ncpu), the last slab closed.
  std::vector<int> slabs(int ncpu) const {
    // With two CPUs, x = 0.49 gives CPU 0 and x = 0.5 gives CPU 1; x = 1 would give 2 and is
    // brought back to 1 by the min. This relies on x running from 0 to 1.
    std::vector<int> p(static_cast<std::size_t>(G.nvrtx) + 1, 0);
    for (std::int32_t i = 1; i <= G.nvrtx; ++i)
      p[static_cast<std::size_t>(i)] = std::min(ncpu - 1, static_cast<int>(G.cord[static_cast<std::size_t>(i - 1)][0] * ncpu));
    return p;
  }
  static std::vector<std::string> mp_args(int ncpu, std::vector<std::string> more = {}) {
    std::vector<std::string> a{"-gf", "GF", "-g", "cavity.kvr", "-m", std::to_string(ncpu), "-a", "-mg", "mesh",
                               "-mb", "bnd", "-mr", "result"};
    // Extra arguments go last, so an option given again follows the default one; the failure cases
    // use this to replace the -m value.
    a.insert(a.end(), more.begin(), more.end());
    return a;
  }
  Global G;
};

TEST_F(MpConvert, TwoAndThreeCpusMergeIntoTheSingleDomainFiles) {
  for (const int ncpu : {2, 3}) {
    SCOPED_TRACE(ncpu);
    write_cpu_files(G, slabs(ncpu), ncpu, cavity_result());
    ASSERT_EQ(convert(mp_args(ncpu, {"-o", "merged.fv"}), "y\n"), 0) << out();
    // CPUs are numbered from 0, so the last one read is ncpu - 1.
    EXPECT_NE(out().find(rec(" #### Reading No.", ncpu - 1, "CPU result...")), std::string::npos) << out();
    // Comparing inside EXPECT_TRUE keeps the binary contents out of the failure message.
    EXPECT_TRUE(bytes_of("merged.fv") == bytes_of("single.fv"));
    // TBS output reads no boundary table.
    for (int c = 0; c < ncpu; ++c) std::filesystem::remove("hpc_000" + std::to_string(c) + "/bnd");
    ASSERT_EQ(convert(mp_args(ncpu, {"-o", "merged.tbs", "-rf", "TBS"}), "y\n"), 0) << out();
    const Tbs merged = tbs_of("merged.tbs"), single = tbs_of("single.tbs");
    EXPECT_TRUE(same_within_float32(merged.numbers, single.numbers));
    EXPECT_TRUE(merged.cells == single.cells);
    // Together with the equality above, this shows that cells held by two CPUs were written once.
    EXPECT_EQ(merged.cells.size(), 1000u);
    EXPECT_EQ(bytes_of("merged.tbs").find("-7777"), std::string::npos);
  }
}

TEST_F(MpConvert, CpuIdIsThePartitionNumberOfEveryNode) {
  const std::vector<int> part = slabs(2);
  write_cpu_files(G, part, 2, cavity_result());
  ASSERT_EQ(convert(mp_args(2, {"-o", "merged.fv", "-pv"})), 0) << out();
  FvFile f;
  ASSERT_EQ(FvReader().read("merged.fv", f), "");
  // With -pv the partition number is the tenth variable, found at index 9.
  ASSERT_EQ(f.values.size(), 10u);
  for (std::int32_t i = 1; i <= G.nvrtx; ++i)
    ASSERT_EQ(f.values[9][static_cast<std::size_t>(i - 1)], static_cast<float>(part[static_cast<std::size_t>(i)]));
}

TEST_F(MpConvert, SelectedCpusWriteTheSameFileAsAll) {
  write_cpu_files(G, slabs(4), 4, cavity_result());
  ASSERT_EQ(convert(mp_args(4, {"-o", "all.fv"})), 0) << out();
  std::vector<std::string> a = mp_args(4, {"-o", "some.fv"});
  // The selection by -p takes the place of -a. CPUs 0 and 2 of the four are named, which gives the
  // 2 in the expected message.
  a.erase(std::find(a.begin(), a.end(), "-a"));
  a.insert(a.end(), {"-p", "0", "2"});
  ASSERT_EQ(convert(a), 0) << out();
  EXPECT_NE(out().find(rec("Merging ", 2, " CPUs data.")), std::string::npos) << out();
  EXPECT_EQ(bytes_of("some.fv"), bytes_of("all.fv"));
}

TEST_F(MpConvert, BlocksInAnotherOrderAndANodeOnTwoRegionsGiveTheSameFile) {
  write_cpu_files(G, slabs(2), 2, cavity_result());
  ASSERT_EQ(convert(mp_args(2, {"-o", "plain.fv"})), 0) << out();
  // The blocks reversed; every boundary node of CPU 0 also in its last block.
  for (const char* dir : {"hpc_0000", "hpc_0001"}) {
    std::ifstream in(std::string(dir) + "/bnd");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    in.close();
    std::vector<std::vector<std::string>> blocks;
    // Three heading lines come before the first block. A block has no end mark, so its length must
    // be worked out from its node count, and k moves on by the whole block.
    for (std::size_t k = 3; k < lines.size();) {
      std::vector<std::string> b{lines[k], lines[k + 1]};
      // Skips the first 12-wide field of the count line and reads the second, the number of nodes.
      const long n = std::stol(lines[k + 1].substr(12));
      // Rounds up to lines of 6: 13 nodes take (13 + 5) / 6 = 3 lines. No nodes still take one
      // blank line.
      const std::size_t nl = n == 0 ? 1 : static_cast<std::size_t>((n + 5) / 6);
      for (std::size_t j = 0; j < nl; ++j) b.push_back(lines[k + 2 + j]);
      blocks.push_back(b);
      k += 2 + nl;
    }
    std::reverse(blocks.begin(), blocks.end());
    std::ofstream out(std::string(dir) + "/bnd");
    out << lines[0] << "\n" << lines[1] << "\n" << lines[2] << "\n";
    for (const auto& b : blocks)
      for (const auto& l : b) out << l << "\n";
  }
  ASSERT_EQ(convert(mp_args(2, {"-o", "reversed.fv"})), 0) << out();
  EXPECT_EQ(bytes_of("reversed.fv"), bytes_of("plain.fv"));
}

TEST_F(MpConvert, TheWrongFilesEndTheRunWithTheirLines) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::vector<std::string> args;
    std::string tail;
  };
  // Changes the first match only, and the text must occur, otherwise replace throws. In a mesh
  // file the first i12(3) is the values-per-node field right after NODE, ahead of the counts and
  // ids.
  const auto replace_in = [](const std::string& path, const std::string& from, const std::string& to) {
    std::string s = bytes_of(path);
    s.replace(s.find(from), from.size(), to);
    std::ofstream(path, std::ios::binary) << s;
  };
  const std::vector<Case> cases = {
      {"block count", [&] { replace_in("hpc_0001/bnd", i12(2), i12(3)); }, {},
       rec("Boundary table size is not muched.") + rec("Error MP Grid reading.", 1)},
      {"material count",
       [] {
         std::string m = bytes_of("hpc_0000/mesh");
         // The heading and its newline are 14 characters, and the 24 after them are the two count
         // fields. The second now claims one cell while the list below keeps its full length.
         m.replace(m.find("MATERIAL_TYPE\n") + 14, 24, i12(1) + i12(1));
         std::ofstream("hpc_0000/mesh", std::ios::binary) << m;
       },
       {}, rec("Material type error.") + rec("Error MP Grid reading.", 0)},
      {"more than 3 values per node", [&] { replace_in("hpc_0000/mesh", i12(3), i12(4)); }, {},
       rec("Reading error") + rec("Error MP Grid reading.", 0)},
      {"a region no block names", [&] { replace_in("hpc_0000/bnd", "lid\n", "top\n"); }, {},
       rec("Reading error") + rec("Error MP Grid reading.", 0)},
      {"missing mesh file", [] { std::filesystem::remove("hpc_0001/mesh"); }, {},
       rec("ABEND:Cannot open ", runtime::fstr<255>("hpc_0001/mesh"))},
      {"missing fort.1", [] { std::filesystem::remove("fort.1"); }, {}, rec("ABEND:Cannot open fort.1")},
      {"HPC_BOUNDARY before MTSFIL", [] { std::ofstream("fort.1") << " &hpc_cntl HPC_BOUNDARY='bnd', MTSFIL='graph' /\n"; },
       {"-m", "8"}, rec("ABEND:Cannot open ", ".part.8")},
      {"short partition file", [] { std::ofstream("graph.part.2") << "0\n1\n"; }, {},
       rec(" #### ERR: partition file ends at node ", 3)},
      {"part number beyond the CPUs",
       [&] {
         std::ofstream p("graph.part.2");
         // Node 5 alone gets part 2, one past the last valid number for two CPUs.
         for (std::int32_t i = 1; i <= G.nvrtx; ++i) p << (i == 5 ? 2 : 0) << "\n";
       },
       {}, rec("### error : data error : part number of node 5 = 2, it must be >= 0 and <= 1")},
      {"a CPU owning more nodes than its file holds",
       [&] {
         TestResult r = cavity_result();
         r.NCV = 10;
         ASSERT_TRUE(r.write("hpc_0001/result"));
       },
       {}, rec("ABEND:Cannot read and store values.")},
      {"202 CPUs",
       [&] {
         // Directories 0 and 1 exist already; 2 to 201 are added here with empty mesh files. The
         // partition gives CPU 0 all the nodes.
         std::ofstream p("graph.part.202");
         for (std::int32_t i = 1; i <= G.nvrtx; ++i) p << "0\n";
         for (int c = 2; c < 202; ++c) {
           char dir[16];
           std::snprintf(dir, sizeof dir, "hpc_%04d", c);
           std::filesystem::create_directory(dir);
           std::ofstream(std::string(dir) + "/mesh");
         }
       },
       {"-m", "202", "-rf", "TBS"}, rec("ABEND:Too many CPUs data exists.")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Clears what the previous case removed or altered, so that each case damages one freshly
    // written set of files.
    std::filesystem::remove_all("hpc_0000");
    std::filesystem::remove_all("hpc_0001");
    write_cpu_files(G, slabs(2), 2, cavity_result());
    // Has to come after the files are written and before the conversion, or the damage would be
    // overwritten or come too late.
    k.spoil();
    std::vector<std::string> a = mp_args(2, {"-o", "merged.fv"});
    a.insert(a.end(), k.args.begin(), k.args.end());
    EXPECT_EQ(convert(a), 1) << out();
    // Only the end of the output is compared, so the progress lines before it may vary, but the
    // error must be the last thing written.
    EXPECT_TRUE(ends_with(out(), k.tail)) << out();
  }
}

}  // namespace
