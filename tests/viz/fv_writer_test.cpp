// The FieldView file: the appended records framed as the runtime frames
// them, the header and the single-domain and multi-CPU bodies read back
// whole from the layout, and the writers' failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fv_test_reader.hpp"
#include "grid_fixture.hpp"
#include "viz/domain/setup_sp_grid.hpp"
#include "viz/fieldview/fv_writer.hpp"
#include "viz/files/input_units.hpp"
#include "viz/result/result_store.hpp"
#include "viz_harness.hpp"

namespace {

using namespace testing_viz;

// Writes FieldView files into the working directory, reads them back with FvReader and compares
// them with the grid and result arrays they were built from. single_domain() fills the members
// that header() and body() pass on, so tests of the single-domain body call it first; the
// multi-CPU test fills rd_ by hand and merges it. A header begins a file and a body is appended to
// it under the same name. The error code starts at -1, so a 0 must come from the writer. Console
// output is compared too, with clear_out() marking where a comparison begins.
std::string bytes_of(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

class FvWriter : public VizTest {
 protected:
  // The table of open input units is global, and FailuresNameTheFile leaves unit 30 open on r.res,
  // so the units are closed here before the next test.
  void TearDown() override {
    viz::input_units.close_all();
    VizTest::TearDown();
  }
  // The cube with an empty region, its one domain record, two variables.
  void single_domain(std::int32_t numVar = 2) {
    load_grid(cube_with_empty_region(), g_);
    // A fresh head drops the records of an earlier call; the test that loops over two grid keys
    // calls this twice on one fixture.
    head_ = viz::GridObject{};
    int err = -1;
    viz::setup_sp_grid(head_, g_, "GF", "FF", false, err);
    viz::setup_fv_boundary_table(g_, t_, err);
    rd_.numVar = numVar;
    rd_.var_names.allocate(numVar);
    // With numVar 0 the name array has no elements 1 and 2 to assign. The leading blank of "
    // second" is deliberate data: the tests expect it in both the console line and the file.
    if (numVar >= 2) rd_.var_names(1) = "velo_u;Velocity", rd_.var_names(2) = " second";
    rd_.time4 = 2.5f;
    viz::alloc_cpu_results(head_, rd_, err);
    // Node i of variable v holds 10 v + 0.5 i, so node 3 of variable 2 holds 21.5. Variable 1 runs
    // from 10.5 to 16 and variable 2 from 20.5 to 26, so swapped variables or nodes show. These
    // values are exact in float.
    for (int i = 1; i <= 12; ++i)
      for (int v = 1; v <= numVar; ++v) head_.next->values(i, v) = static_cast<float>(10 * v + 0.5 * i);
    // Indexed by CPU number, here just CPU 0; -1 marks a CPU whose domain is written.
    selected_.allocate(runtime::bounds(0, 0));
    selected_.fill(-1);
    clear_out();
  }
  int header(const char* name = "out.fv") {
    int err = -1;
    viz::writeFVHeader(name, rd_, t_, err);
    return err;
  }
  int body(const char* name = "out.fv") {
    int err = -1;
    viz::append_resultfv(name, selected_, head_, g_.cell_kind, rd_, t_, err);
    return err;
  }
  // A reader error is reported but does not end the test, and f may then be incomplete. The tests
  // therefore assert the sizes before they index.
  FvFile read_back(const char* name = "out.fv") {
    FvFile f;
    EXPECT_EQ(FvReader().read(name, f), "");
    return f;
  }
  viz::GridArrays g_;
  viz::GridObject head_;
  viz::FvBoundaryTable t_;
  viz::ResultData rd_;
  runtime::farray<std::int32_t, 1> selected_;
};

TEST_F(FvWriter, SingleDomainFileReadsWhole) {
  single_domain();
  ASSERT_EQ(header(), 0);
  // The header writer echoes each variable's number and name to the console; the body, run later,
  // is not part of this comparison.
  EXPECT_EQ(out(), rec(" #### Variables number and name :", 1, "velo_u;Velocity") +
                       rec(" #### Variables number and name :", 2, " second"));
  ASSERT_EQ(body(), 0);
  const FvFile f = read_back();
  EXPECT_EQ(f.constants, (std::array<float, 4>{2.5f, 0, 0, 0}));
  ASSERT_EQ(f.types.size(), 4u);
  EXPECT_EQ(f.types[3].name, text("empty"));  // left-adjusted
  EXPECT_EQ(f.types[0].name, text("side"));
  for (const FvFile::BoundaryType& b : f.types) EXPECT_EQ(b.results + b.normals, 0);
  EXPECT_EQ(f.var_names, (std::vector<std::string>{text("velo_u;Velocity"), text(" second")}));
  ASSERT_EQ(f.n, 12);
  for (int i = 0; i < 12; ++i) {
    // The grid holds doubles and the file floats, so the expected value is narrowed the same way.
    // File index 0 is grid node 1.
    EXPECT_EQ(f.x[i], static_cast<float>(g_.grid_cord(1, i + 1)));
    EXPECT_EQ(f.z[i], static_cast<float>(g_.grid_cord(3, i + 1)));
  }
  // No section for the region without faces.
  ASSERT_EQ(f.face_sections.size(), 3u);
  const TestGrid t = unit_cube();
  // A section's type is the region number counted from 1. The -1 in a triangle's fourth slot is
  // expected as 0 in the file.
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(f.face_sections[r].type, r + 1);
    ASSERT_EQ(f.face_sections[r].faces.size(), t.regions[r].faces.size());
    for (std::size_t j = 0; j < t.regions[r].faces.size(); ++j)
      for (int k = 0; k < 4; ++k) EXPECT_EQ(f.face_sections[r].faces[j][k], std::max(t.regions[r].faces[j][k], 0));
  }
  ASSERT_EQ(f.elements.size(), 4u);
  const FvFile::Element want[] = {{2, 1048576, {1, 2, 4, 5, 7, 8, 10, 11}},
                                  {3, 786432, {2, 8, 9, 3, 12, 6}},
                                  {4, 524288, {12, 11, 5, 6, 2}},
                                  {1, 262144, {11, 2, 8, 12}}};
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(f.elements[c].kind, want[c].kind);
    EXPECT_EQ(f.elements[c].header, want[c].header);
    EXPECT_EQ(f.elements[c].ids, want[c].ids);
  }
  ASSERT_EQ(f.values.size(), 2u);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(f.values[1][i], static_cast<float>(20 + 0.5 * (i + 1)));
}

TEST_F(FvWriter, NoVariablesAndUnselectedDomains) {
  single_domain(0);
  rd_.time4 = 0.0f;
  // A second domain whose CPU is not selected is left out.
  head_.next->next = std::make_unique<viz::GridObject>();
  head_.next->next->cpu = 1;
  // Allocating anew discards the -1 set by single_domain(), so CPU 0 is marked again. Entry 1
  // stays as allocate leaves it.
  selected_.allocate(runtime::bounds(0, 1));
  selected_(0) = -1;
  ASSERT_EQ(header(), 0);
  ASSERT_EQ(body(), 0);
  const FvFile f = read_back();
  EXPECT_EQ(f.constants, (std::array<float, 4>{}));
  EXPECT_TRUE(f.var_names.empty());
  EXPECT_EQ(f.sections.back(), "1006");
  EXPECT_EQ(f.sections[f.sections.size() - 2], "1004");
  EXPECT_EQ(out(), "");
}

// The merged CPUs' body: node_cpu 1, 2, 1, 2 over a tetrahedron with one
// region of one face and one region of none.
TEST_F(FvWriter, MultiCpuBodyTakesTheMergedValues) {
  TestGrid t;
  t.nodes = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  t.cells = {{{1, 2, 3, 4, 0, 0, 0, 0}, 1}};
  t.regions = {{"tri", {{1, 3, 2, -1}}}, {"none", {}}};
  t.materials = {1};
  load_grid(t, g_);
  rd_.numVar = 3;
  rd_.var_names.allocate(3);
  rd_.node_cpu.allocate(4);
  // Gives 1, 2, 1, 2 for nodes 1 to 4.
  for (int i = 1; i <= 4; ++i) rd_.node_cpu(i) = 2 - i % 2;
  rd_.cpu_values.allocate(2);
  for (int c = 1; c <= 2; ++c) {
    // Two values for each of two local nodes, while numVar is 3: the third variable comes from the
    // merge. The added third is inexact in binary, so the comparison also covers the narrowing to
    // float.
    rd_.cpu_values(c).allocate(2, 2);
    for (int j = 1; j <= 2; ++j)
      for (int k = 1; k <= 2; ++k) rd_.cpu_values(c)(k, j) = 1.0 / 3.0 + 100 * c + 10 * j + k;
  }
  int err = -1;
  viz::merge_cpu_results(rd_, 2, true, err);
  runtime::farray<std::int32_t, 1> words;
  viz::init_fv_elem_table(g_, words);
  viz::setup_fv_boundary_table(g_, t_, err);
  ASSERT_EQ(header(), 0);
  viz::append_resultfv_mp("out.fv", g_, words, "GF", rd_, err);
  ASSERT_EQ(err, 0);
  const FvFile f = read_back();
  ASSERT_EQ(f.face_sections.size(), 2u);
  EXPECT_EQ(f.face_sections[0].faces, (std::vector<std::array<std::int32_t, 4>>{{1, 3, 2, 0}}));
  // Unlike append_resultfv, this body writes a section for a region without faces.
  EXPECT_EQ(f.face_sections[1].type, 2);
  EXPECT_TRUE(f.face_sections[1].faces.empty());
  ASSERT_EQ(f.elements.size(), 1u);
  EXPECT_EQ(f.elements[0].header, 262144);
  // The tetrahedron's slots 1, 2, 3, 4 are written with the last one first.
  EXPECT_EQ(f.elements[0].ids, (std::vector<std::int32_t>{4, 1, 2, 3}));
  // Node i: local node (i + 1) / 2 of CPU node_cpu(i) - 1.
  ASSERT_EQ(f.values.size(), 3u);
  for (int i = 1; i <= 4; ++i) {
    // Node 3 gives c = 1 and j = 2, so its first value is 121.333; node 4 gives c = 2 and j = 2,
    // so 221.333.
    const int c = 2 - i % 2, j = (i + 1) / 2;
    for (int k = 1; k <= 2; ++k)
      EXPECT_EQ(f.values[k - 1][i - 1], static_cast<float>(1.0 / 3.0 + 100 * c + 10 * j + k)) << i << " " << k;
    EXPECT_EQ(f.values[2][i - 1], static_cast<float>(c - 1));
  }
}

// Both bodies write a cell alike: the same ids in FieldView's order, and
// the FieldView grid's hexahedra as they are.
TEST_F(FvWriter, MultiCpuCellsAreWrittenAsTheSingleDomainWriterWritesThem) {
  for (const char* key : {"GF", "FV"}) {
    SCOPED_TRACE(key);
    single_domain(0);
    // single_domain() set the record up for "GF"; it is built again for the key under test, and
    // the new record needs its own result arrays.
    head_ = viz::GridObject{};
    int err = -1;
    viz::setup_sp_grid(head_, g_, key, "FF", false, err);
    viz::alloc_cpu_results(head_, rd_, err);
    ASSERT_EQ(header("sp.fv") + body("sp.fv"), 0);
    runtime::farray<std::int32_t, 1> words;
    viz::init_fv_elem_table(g_, words);
    ASSERT_EQ(header("mp.fv"), 0);
    viz::append_resultfv_mp("mp.fv", g_, words, key, rd_, err);
    ASSERT_EQ(err, 0);
    const FvFile sp = read_back("sp.fv"), mp = read_back("mp.fv");
    ASSERT_EQ(sp.elements.size(), mp.elements.size());
    for (std::size_t c = 0; c < sp.elements.size(); ++c) {
      EXPECT_EQ(mp.elements[c].header, sp.elements[c].header);
      EXPECT_EQ(mp.elements[c].ids, sp.elements[c].ids);
    }
    EXPECT_EQ(mp.face_sections.size(), 4u);  // the region without faces too
  }
}

TEST_F(FvWriter, EarlierBodyTakesEachRecordsOwnKinds) {
  single_domain();
  // The other three entries stay unset, so cells 1 to 3 are left out. body() would pass
  // g_.cell_kind instead.
  head_.next->cell_kind.allocate(4);
  head_.next->cell_kind(4) = "tet";  // only the tetrahedron
  ASSERT_EQ(header(), 0);
  clear_out();
  int err = -1;
  viz::append_resultfv_alt("out.fv", selected_, head_, rd_, t_, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(out(), rec(1001, 12));
  const FvFile f = read_back();
  ASSERT_EQ(f.elements.size(), 1u);
  EXPECT_EQ(f.elements[0].ids, (std::vector<std::int32_t>{11, 2, 8, 12}));
}

TEST_F(FvWriter, DefaultNamesNeedFourteenVariables) {
  rd_.numVar = 15;
  int err = -1;
  viz::fv_default_varnames(rd_, err);
  EXPECT_EQ(err, 0);
  ASSERT_EQ(rd_.var_names.size(), 15);
  EXPECT_EQ(rd_.var_names(3), "u;Velocity");
  EXPECT_EQ(rd_.var_names(14), "wv");
  EXPECT_TRUE(rd_.var_names(15).is_blank());
  // The console is not cleared in between, so the final comparison also shows that the first call
  // printed nothing.
  rd_.numVar = 13;
  viz::fv_default_varnames(rd_, err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(out(), rec("### error : data error : numVar = 13, it must be >= 14"));
}

TEST_F(FvWriter, FailuresNameTheFile) {
  single_domain();
  write_file("r.res", "input");
  ASSERT_EQ(viz::input_units.open(30, "r.res"), 0);
  std::filesystem::create_directory("sub");
  // The write is held as a function so that it runs after clear_out() in the loop, not while the
  // table is built.
  struct Case {
    const char* name;
    std::function<int()> write;
    std::string line;
  };
  // "./r.res" and "r.res" must both be recognised as the file open on unit 30. /dev/full can be
  // opened but fails on writing, so the header has already echoed the names when its error
  // appears.
  const Case cases[] = {
      {"header over an open input", [&] { return header("./r.res"); },
       rec("(writeFVHeader)File ", "./r.res", " has been already opened as number ", 30)},
      {"body over an open input", [&] { return body("r.res"); },
       rec("(append_resultfv)File ", "r.res", " has been already opened as number ", 30)},
      {"header in no directory", [&] { return header("none/out.fv"); },
       rec("(writeFVHeader)Cannot create ", "none/out.fv")},
      {"body on a directory", [&] { return body("sub"); }, rec("(append_resultfv) Cannot open ", "sub")},
      {"header on a full device", [&] { return header("/dev/full"); },
       rec(" #### Variables number and name :", 1, "velo_u;Velocity") +
           rec(" #### Variables number and name :", 2, " second") + rec("(writeFVHeader)", "write error on file /dev/full: No space left on device")},
      {"body on a full device", [&] { return body("/dev/full"); },
       rec("(append_resultfv) ", "write error on file /dev/full: No space left on device")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear_out();
    EXPECT_EQ(c.write(), 1);
    EXPECT_EQ(out(), c.line);
  }
  // The refused writers must neither truncate nor extend the open input.
  EXPECT_EQ(bytes_of("r.res"), "input");
}

}  // namespace
