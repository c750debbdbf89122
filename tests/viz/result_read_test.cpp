// Reading result files: the header and names, the single-domain and the
// per-CPU data readers (slots in record order, the second phase, the
// statistics by their switches, the mismatch lines, short files) and the
// earlier layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "result_test_file.hpp"
#include "viz/result/read_result.hpp"
#include "viz_harness.hpp"

namespace {

using namespace testing_viz;

// Result files with known contents are written, read back and compared value by value, whole or
// damaged. For a single domain, read_sp writes the file and read_sp_file builds a list with one
// record for the reader to fill; the other readers are called through run() and leave their data
// in rd_. run() opens the file, clears the console and returns the reader's error flag, 0 or 1 in
// these tests. The expected number is computed from the variable and the node, so a value in the
// wrong slot can be told from the right one.
class ResultRead : public VizTest {
 protected:
  // read_result_sp on the file into a record of nvrtx nodes (the file's
  // NCV by default) and `columns` values (the file's names by default).
  int read_sp(const TestResult& t, std::int32_t columns = -1, std::int32_t nvrtx = -1) {
    // EXPECT and not ASSERT: the fatal form returns without a value and cannot be used in a
    // function that returns int.
    EXPECT_TRUE(t.write("r.res"));
    return read_sp_file("r.res", columns < 0 ? static_cast<std::int32_t>(t.written_names().size()) : columns,
                        nvrtx < 0 ? t.NCV : nvrtx);
  }
  int read_sp_file(const std::string& file, std::int32_t columns, std::int32_t nvrtx) {
    head_ = viz::GridObject{};
    // The head is only an anchor; the records begin at its next.
    head_.next = std::make_unique<viz::GridObject>();
    // Not an owner: the pointer is good until the next call replaces the list.
    rec_ = head_.next.get();
    // Must equal the CPU number given to the reader below, which looks its record up by it.
    rec_->cpu = 0;
    rec_->nvrtx = nvrtx;
    rec_->values.allocate(nvrtx, columns);
    // No zero is there beforehand, so zeros found after a read were put there by the reader. The
    // test with another node count depends on this.
    rec_->values.fill(9.0f);
    return run([&](viz::RecordIn& in, int& err) { viz::read_result_sp(in, 0, head_, rd_, err); }, file);
  }
  int run(const std::function<void(viz::RecordIn&, int&)>& reader, const std::string& file = "r.res") {
    clear_out();
    viz::RecordIn in;
    EXPECT_EQ(in.open(file), 0);
    // Neither success nor failure, so a reader that forgets to set its flag is noticed.
    int err = -1;
    reader(in, err);
    return err;
  }
  // Every value the reader stored, against the file's variables 1..n.
  void expect_values(const TestResult& t, std::int64_t n) const {
    // Here the node is the first index and the variable the second; the per-CPU planes have them
    // the other way round. The file's doubles are narrowed to float when stored.
    for (std::int64_t k = 1; k <= n; ++k)
      for (std::int64_t i = 1; i <= t.NCV; ++i)
        ASSERT_EQ(rec_->values(i, k), static_cast<float>(TestResult::value(k, i))) << "slot " << k << " node " << i;
  }
  // The single-domain reader writes "READ" in capitals, the per-CPU reader "Read". The time is
  // printed in single precision.
  std::string time_lines(const TestResult& t, const char* read = "READ") const {
    return rec(std::string(" #### #### ") + read + " DATA at Time =", static_cast<float>(t.time)) +
           rec(std::string(" #### #### ") + read + " DATA at Tstep=", t.iter);
  }
  viz::ResultData rd_;
  viz::GridObject head_;
  viz::GridObject* rec_ = nullptr;
};

TEST_F(ResultRead, HeaderGivesTheNamesAndTheirCount) {
  TestResult t;
  t.species = {"O2", "N2"};
  ASSERT_TRUE(t.write("r.res"));
  std::int32_t count = -1;
  EXPECT_EQ(run([&](viz::RecordIn& in, int& err) { viz::read_result_header(in, rd_, count, err); }), 0);
  // Eight fields and two species; the species names come after the fields, so "N2" is the tenth.
  ASSERT_EQ(count, 10);
  ASSERT_EQ(rd_.var_names.size(), 10);
  EXPECT_EQ(rd_.var_names(6).view(), runtime::fstr<80>("velo_u;Velocity").view());
  EXPECT_EQ(rd_.var_names(10), "N2");

  t.species.clear();
  // All eight names are dropped. As rd_ still holds the ten from before, a size of 0 shows that
  // the old names do not linger.
  t.names_dropped = 8;
  ASSERT_TRUE(t.write("r.res"));
  EXPECT_EQ(run([&](viz::RecordIn& in, int& err) { viz::read_result_header(in, rd_, count, err); }), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(rd_.var_names.size(), 0);
  EXPECT_EQ(out(), "");
}

TEST_F(ResultRead, HeaderFailuresGiveTheFlagAlone) {
  TestResult t;
  // Cut: inside record 1; inside the third name; no file content at all.
  for (const std::uintmax_t cut : {std::uintmax_t{20}, std::uintmax_t{44 + 2 * 88 + 40}, std::uintmax_t{0}}) {
    // Written again for each cut, because the resize below shortens the file itself. Record 1
    // takes 44 bytes, 36 of data and two 4-byte lengths, and a name takes 80 + 8 = 88, so the
    // second cut falls 40 bytes into the third name.
    ASSERT_TRUE(t.write("r.res"));
    std::filesystem::resize_file("r.res", cut);
    std::int32_t count = 0;
    EXPECT_EQ(run([&](viz::RecordIn& in, int& err) { viz::read_result_header(in, rd_, count, err); }), 1) << cut;
    EXPECT_EQ(out(), "");
  }
  // A name count of more names than the file could hold.
  runtime::RecordWriter w;
  ASSERT_EQ(w.open("r.res"), 0);
  runtime::RecordBuilder b;
  // The seventh item is the name count. Two billion names of 80 characters would need 160 GB,
  // while the file ends right after this record.
  b << std::int32_t{1} << 0.0 << std::int32_t{4} << std::int32_t{0} << std::int32_t{0} << std::int32_t{0}
    << std::int32_t{2000000000} << std::int32_t{0};
  w.write(b);
  ASSERT_EQ(w.close(), 0);
  std::int32_t count = 0;
  EXPECT_EQ(run([&](viz::RecordIn& in, int& err) { viz::read_result_header(in, rd_, count, err); }), 1);
  // The table must not be sized from the count before the names have been seen; the bound only has
  // to be far below two billion.
  EXPECT_LT(rd_.var_names.size(), 1000);
}

TEST_F(ResultRead, SingleDomainSlotsFollowTheRecords) {
  struct Case {
    const char* name;
    std::vector<std::string> species, scalars;
    std::int32_t ieul2ph;
  };
  // The slots add up as follows: 8 in the first row, 8 + 2 + 1 = 11 in the second, and 8 + 1 + 7 +
  // 2 = 18 in the third, where the second phase brings six fields and one more for the species.
  const Case cases[] = {
      {"the eight fields", {}, {}, 0},
      {"two species, one scalar", {"O2", "N2"}, {"k"}, 0},
      {"the second phase before the scalars", {"CH4"}, {"k", "eps"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestResult t;
    t.species = c.species;
    t.scalars = c.scalars;
    t.ieul2ph = c.ieul2ph;
    ASSERT_EQ(read_sp(t), 0) << out();
    expect_values(t, static_cast<std::int64_t>(t.names().size()));
    EXPECT_EQ(out(), time_lines(t));
    EXPECT_EQ(rd_.header.iter, 42);
    EXPECT_EQ(rd_.time4, 0.3f);
    EXPECT_EQ(rd_.header.ieul2ph, c.ieul2ph);
    EXPECT_EQ(rd_.switches.UVW_AVE_RMS_RE + rd_.switches.AVERAGE_P, 0);
  }
}

// Each statistic in the slot after the turbulence quantities in the
// records' order; a switch other than 1 is off and has no records.
TEST_F(ResultRead, StatisticsFollowTheirSwitches) {
  struct Case {
    const char* name;
    std::function<void(TestSwitches&)> set;
    // The number of slots the statistics take, not of switches set: uvw alone brings 9.
    int records;
  };
  const Case cases[] = {
      {"velocity", [](TestSwitches& s) { s.uvw = 1; }, 9},
      {"mean pressure", [](TestSwitches& s) { s.ave_p = 1; }, 1},
      {"pressure fluctuation", [](TestSwitches& s) { s.rms_p = 1; }, 1},
      {"mean temperature", [](TestSwitches& s) { s.ave_t = 1; }, 1},
      {"temperature fluctuation", [](TestSwitches& s) { s.rms_t = 1; }, 1},
      {"velocity-temperature", [](TestSwitches& s) { s.re_uvw_t = 1; }, 3},
      {"second species' mean", [](TestSwitches& s) { s.ave_comp[1] = 1; }, 1},
      {"first species' fluctuation", [](TestSwitches& s) { s.rms_comp[0] = 1; }, 1},
      {"two species' mean and fluctuation", [](TestSwitches& s) { s.ave_comp = s.rms_comp = {1, 1}; }, 4},
      {"turbulence statistics", [](TestSwitches& s) { s.ave_rans = s.rms_rans = s.re_rans = {1}; }, 5},
      {"switches of 2", [](TestSwitches& s) { s.ave_p = s.uvw = 2; s.rms_comp = {2, 0}; s.rms_t = 1; }, 1},
      {"everything", [](TestSwitches& s) {
         // 9 + 1 + 1 + 1 + 1 + 3 = 16 for velocity, pressure and temperature, 4 for the two
         // species and 5 for the one scalar make 25.
         s.uvw = s.ave_p = s.rms_p = s.ave_t = s.rms_t = s.re_uvw_t = 1;
         s.ave_comp = s.rms_comp = {1, 1};
         s.ave_rans = s.rms_rans = s.re_rans = {1};
       }, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestResult t;
    t.species = {"O2", "N2"};
    t.scalars = {"k"};
    c.set(t.statistics());
    // Checks the row against the test file's own names first, so a wrong count in the table is not
    // taken for a reading error. The 11 are eight fields, two species and one scalar.
    ASSERT_EQ(t.names().size(), 11u + static_cast<std::size_t>(c.records));
    ASSERT_EQ(read_sp(t), 0) << out();
    expect_values(t, 11 + c.records);
    EXPECT_EQ(out(), time_lines(t));
    // The switches are kept as they stand in the file, a 2 included, although only a 1 brings
    // records.
    EXPECT_EQ(rd_.switches.AVERAGE_COMP, t.stats->ave_comp);
    EXPECT_EQ(rd_.switches.RE_UVW_RANS, t.stats->re_rans);
    EXPECT_EQ(rd_.switches.RMS_T, t.stats->rms_t);
  }
}

TEST_F(ResultRead, SingleDomainMismatchesAreRefused) {
  struct Case {
    const char* name;
    std::function<void(TestResult&)> set;
    std::string line;
    // -1 takes the node count of the file.
    std::int32_t nvrtx;
  };
  // With one species there are 9 fields. Row 1 leaves 7 names for them; row 2 announces 9 + 9 = 18
  // and has 15; row 3 announces 10 and has 11. Too many and too few names in the statistics give
  // the same line.
  const Case cases[] = {
      {"fewer names than fields", [](TestResult& t) { t.names_dropped = 2; }, rec(" ### ERR: num.GT.numVars"), -1},
      {"switches announce more statistics than names",
       [](TestResult& t) { t.statistics().uvw = 1; t.names_dropped = 3; }, rec(" ### ERR: num.NE.numVars"), -1},
      {"names left over after the statistics",
       [](TestResult& t) { t.statistics().ave_p = 1; t.extra_names = {"spare"}; }, rec(" ### ERR: num.NE.numVars"),
       -1},
      {"another node count", [](TestResult&) {}, rec("ABEND:Array size is different."), 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestResult t;
    t.species = {"O2"};
    c.set(t);
    EXPECT_EQ(read_sp(t, -1, c.nvrtx), 1);
    EXPECT_EQ(out(), time_lines(t) + c.line);
  }
  // No value stored past the last column, and none at all for another node
  // count.
  TestResult t;
  t.statistics().uvw = 1;
  // 8 + 9 = 17 names less 3 leave 14 columns. The read fails, but the statistics that still fit
  // must be in their right slots.
  t.names_dropped = 3;
  ASSERT_EQ(read_sp(t), 1);
  expect_values(t, 14);
  ASSERT_EQ(read_sp(TestResult{}, -1, 5), 1);
  for (const float v : rec_->values.span()) ASSERT_EQ(v, 0.0f);

  // Changes the record left by the last read, so the list has no CPU 0 any more. read_sp would
  // build the list anew, hence the direct call to run().
  head_.next->cpu = 3;
  ASSERT_TRUE(TestResult{}.write("r.res"));
  EXPECT_EQ(run([&](viz::RecordIn& in, int& err) { viz::read_result_sp(in, 0, head_, rd_, err); }), 1);
  EXPECT_EQ(out(), time_lines(TestResult{}) + rec("ABEND:Cannot find object for CPU", 0));
}

// A file cut short, a record too short for its values, or counts below 0:
// the failure flag after its line.
TEST_F(ResultRead, ShortFilesAndBadCountsAreFailures) {
  TestResult t;
  t.species = {"O2"};
  t.scalars = {"k"};
  ASSERT_TRUE(t.write("whole.res"));
  const std::uintmax_t size = std::filesystem::file_size("whole.res");
  const std::string cannot = rec(" ### ERR: cannot read ", "r.res");
  // Ten names follow record 1, so the data begin at 44 + 880 = 924. A record with one value for
  // each of the 4 nodes takes 32 bytes and its two lengths, 40 in all.
  const std::uintmax_t names_end = 44 + 10 * 88, field = 8 + 4 * 8;
  struct Case {
    const char* name;
    std::uintmax_t cut;
    std::string lines;
  };
  // Five one-value records come before the velocity, whose record has 96 bytes of data, so 50
  // bytes further is inside it. The scalar record is the last, so taking one field off the end
  // removes just that. The time lines appear only if the cut is behind the names.
  const Case cases[] = {
      {"an empty file", 0, cannot},
      {"inside the names", 44 + 88 * 3 + 10, cannot},
      {"inside the velocity record", names_end + 5 * field + 50, time_lines(t) + cannot},
      {"before the scalar record", size - field, time_lines(t) + cannot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Copied afresh for each row, since the cut is made in r.res itself.
    std::filesystem::copy_file("whole.res", "r.res", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::resize_file("r.res", c.cut);
    EXPECT_EQ(read_sp_file("r.res", 10, 4), 1);
    EXPECT_EQ(out(), c.lines);
  }
  // The species record of a file that claims two species but holds one.
  TestResult two = t;
  two.species = {"O2", "N2"};
  ASSERT_TRUE(two.write("two.res"));
  ASSERT_TRUE(t.write("one.res"));
  runtime::RecordReader a, b;
  runtime::RecordWriter w;
  ASSERT_EQ(a.open("two.res") | b.open("one.res") | w.open("r.res"), 0);
  std::vector<std::byte> ra, rb;
  // Takes record 1, the 11 names and six data records from the file with two species: five single
  // fields and the velocity. The species record is due next.
  for (int k = 1; k <= 1 + 11 + 6; ++k) {
    ASSERT_EQ(a.read(ra), 0);
    w.write(ra);
  }
  // Reads past the same part of the other file, which has one name less, and leaves its species
  // record in rb: 32 bytes of data where 64 are needed.
  for (int k = 1; k <= 1 + 10 + 7; ++k) ASSERT_EQ(b.read(rb), 0);
  w.write(rb);  // the one-species record where two species are due
  ASSERT_EQ(w.close(), 0);
  EXPECT_EQ(read_sp_file("r.res", 11, 4), 1);
  EXPECT_EQ(out(), time_lines(t) + cannot);

  runtime::RecordBuilder h;
  // The fifth item is the species count. It is refused before the time lines are written, so only
  // the error line is expected.
  h << std::int32_t{1} << 0.0 << std::int32_t{4} << std::int32_t{0} << std::int32_t{-1} << std::int32_t{0}
    << std::int32_t{8} << std::int32_t{0};
  ASSERT_EQ(w.open("r.res"), 0);
  w.write(h);
  ASSERT_EQ(w.close(), 0);
  EXPECT_EQ(read_sp_file("r.res", 8, 4), 1);
  EXPECT_EQ(out(), rec("### error : data error : ncomp = -1 in record 1 of r.res, it must be >= 0"));
}

// Per-CPU files: each plane as large as its file needs; the second phase
// read after its warning; turbulence statistics not read.
TEST_F(ResultRead, PerCpuFilesFillTheirOwnPlanes) {
  TestResult a;
  a.species = {"O2"};
  a.scalars = {"k"};
  a.ieul2ph = 1;
  // A copy, so the species and the scalar stay the same and only what is set below differs.
  TestResult b = a;
  b.ieul2ph = 0;
  b.NCV = 6;
  b.statistics().ave_p = 1;
  b.stats->re_rans = {1};
  ASSERT_TRUE(a.write("a.res") && b.write("b.res"));
  EXPECT_EQ(run([&](viz::RecordIn& in, int& err) { viz::read_result_mp(in, 0, 2, rd_, err); }, "a.res"), 0);
  EXPECT_EQ(out(), rec(" #### #### Read DATA at Time =", 0.3f) + rec(" #### #### Read DATA at Tstep=", 42) +
                       rec(" #Warning: read data if ieul2ph=1 ######"));
  // Reads into the same rd_; the first file's plane has to survive this, as the comparison below
  // shows.
  EXPECT_EQ(run([&](viz::RecordIn& in, int& err) { viz::read_result_mp(in, 1, 2, rd_, err); }, "b.res"), 0);
  ASSERT_EQ(rd_.cpu_values.size(), 2);
  // The planes count from 1, so CPU 0 is in plane 1.
  const runtime::farray<double, 2>& p0 = rd_.cpu_values(1);
  const runtime::farray<double, 2>& p1 = rd_.cpu_values(2);
  ASSERT_EQ(p0.extent(1), 17);  // 8 + 1 + (6 + 1) + 1
  ASSERT_EQ(p0.extent(2), 4);
  ASSERT_EQ(p1.extent(1), 14);  // 8 + 1 + 1 + the mean pressure + 3 correlations
  ASSERT_EQ(p1.extent(2), 6);
  for (int i = 1; i <= 4; ++i)
    for (int k = 1; k <= 17; ++k) ASSERT_EQ(p0(k, i), TestResult::value(k, i));
  for (int i = 1; i <= 6; ++i) {
    for (int k = 1; k <= 11; ++k) ASSERT_EQ(p1(k, i), TestResult::value(k, i));
    // The three correlations get slots but are not read, so they stay 0; their switch is still
    // kept, as the last line checks.
    for (int k = 12; k <= 14; ++k) ASSERT_EQ(p1(k, i), 0.0);
  }
  // The header is that of the file read last.
  EXPECT_EQ(rd_.header.NCV, 6);
  EXPECT_EQ(rd_.switches.RE_UVW_RANS, std::vector<std::int32_t>{1});
}

TEST_F(ResultRead, PerCpuMismatchesAreRefused) {
  const std::string lines = rec(" #### #### Read DATA at Time =", 0.3f) + rec(" #### #### Read DATA at Tstep=", 42) +
                            rec(" #### ERR: num .gt. numVars");
  for (const int stats : {0, 1}) {
    TestResult t;
    if (stats == 1) t.statistics().uvw = 1;
    // Without statistics 7 names are left for 8 fields, with them 15 for 17. Unlike the
    // single-domain reader, this one gives the same line for both.
    t.names_dropped = stats == 1 ? 2 : 1;
    ASSERT_TRUE(t.write("r.res"));
    EXPECT_EQ(run([&](viz::RecordIn& in, int& err) { viz::read_result_mp(in, 0, 1, rd_, err); }), 1);
    EXPECT_EQ(out(), lines);
  }
}

// The earlier layout: record 1 of six items, no names.
TEST_F(ResultRead, EarlierLayoutFillsFourteenSlots) {
  const std::int32_t NCV = 3, ncomp = 2, nrnsx = 1;
  runtime::RecordWriter w;
  ASSERT_EQ(w.open("r.res"), 0);
  runtime::RecordBuilder b;
  b << std::int32_t{5} << 2.5 << NCV << std::int32_t{9} << ncomp << nrnsx;
  w.write(b);
  // Record r holds value(r, i) for every value of node i.
  const auto rec_of = [&](int r, int m) {
    // The builder is shared with record 1 and has to be emptied before each record. Nodes are the
    // outer loop, so the values of one node stand together, and j tells them apart.
    b.clear();
    for (int i = 1; i <= NCV; ++i)
      for (int j = 0; j < m; ++j) b << TestResult::value(r, i) + j;
    w.write(b);
  };
  // Values per node in each of the ten records after the first; the species and turbulence records
  // depend on the counts given there.
  const int per_node[] = {1, 1, 1, 1, ncomp, 3, nrnsx, 1, 3, 6};
  for (int r = 1; r <= 10; ++r) rec_of(r, per_node[r - 1]);
  ASSERT_EQ(w.close(), 0);
  EXPECT_EQ(run([&](viz::RecordIn& in, int& err) { viz::read_result_alt(in, 0, 1, rd_, err); }), 0);
  // This reader writes no time lines, unlike the other two.
  EXPECT_EQ(out(), "");
  EXPECT_EQ(rd_.time4, 2.5f);
  const runtime::farray<double, 2>& p = rd_.cpu_values(1);
  // Only records 2, 4, 6, 9 and 10 are kept: 1 + 1 + 3 + 3 + 6 = 14 slots. The rest still have to
  // be passed over in order.
  ASSERT_EQ(p.extent(1), 14);
  // Slot: (record, value within the node's group).
  const std::pair<int, int> from[] = {{2, 0}, {4, 0}, {6, 0}, {6, 1}, {6, 2}, {9, 0}, {9, 1},
                                      {9, 2}, {10, 0}, {10, 1}, {10, 2}, {10, 3}, {10, 4}, {10, 5}};
  for (int i = 1; i <= NCV; ++i)
    for (int k = 1; k <= 14; ++k)
      EXPECT_EQ(p(k, i), TestResult::value(from[k - 1].first, i) + from[k - 1].second) << k << " " << i;
}

}  // namespace
