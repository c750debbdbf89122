// Array dumps: column and row layouts, integers and reals, zero extents.
#include "pre/dbg_dump.hpp"

#include <numeric>
#include <vector>

#include "pre_harness.hpp"

namespace {

// Pins the exact text of the array dumps by comparing captured output with strings built in each
// test. The column dumps print one column after another under a single header, while the row dumps
// repeat the header and a numbered ruler for each row. Both take the iteration and time of the
// header from globals, which read zero unless a test sets them. The last test turns to the debug
// switches and how they follow from the control file.
class ArrayDump : public testing_pre::PreTest {};

const std::string int_header = "array lfcell/list_face : iter =         0, time = 0.00000E+00\n";

TEST_F(ArrayDump, ColumnLayoutOfIntegers) {
  // A (25, 2) array: each column a first line and two continuation lines.
  std::vector<std::int32_t> a(50);
  std::iota(a.begin(), a.end(), 1);
  dbg_dump_iary2("lfcell/list_face", a, 25, 2);
  std::string want = int_header;
  const auto values = [&](int from, int to) {
    std::string s;
    // Right-aligned in ten characters: 25 gets eight blanks before it.
    for (int v = from; v <= to; ++v) s += std::string(10 - std::to_string(v).size(), ' ') + std::to_string(v);
    return s;
  };
  // Ten values fill a line, so 25 rows give lines of 10, 10 and 5; column 2 starts at 26 because
  // storage is column-major.
  want += "         1:" + values(1, 10) + "\n          :" + values(11, 20) + "\n          :" + values(21, 25) + "\n";
  want += "         2:" + values(26, 35) + "\n          :" + values(36, 45) + "\n          :" + values(46, 50) + "\n";
  want += "\n";
  EXPECT_EQ(out(), want);
}

TEST_F(ArrayDump, ColumnLayoutOfRealsAndTheRunValues) {
  dbg_dump_iter = 3;
  dbg_dump_time = 0.5;
  const std::vector<double> a = {1.0, -2.5, 1.0e-3};
  dbg_dump_rary2("cord/metric_admin", a, 3, 1);
  EXPECT_EQ(out(),
            "array cord/metric_admin : iter =         3, time = 5.00000E-01\n"
            "         1: 1.00000E+00 -2.50000E+00  1.00000E-03 \n"
            "\n");
}

TEST_F(ArrayDump, RowLayoutOfIntegers) {
  // lacell as a (1, 12) array: one row, two value lines.
  std::vector<std::int32_t> a(12);
  std::iota(a.begin(), a.end(), -1);
  dbg_dump_iary1("lacell/list_fluid", a, 1, 12);
  std::string ruler = "     ";
  // Each entry is eleven wide, the two-digit 10 taking one blank less, so five blanks and ten
  // entries match the 5 + 110 dashes.
  for (int k = 1; k <= 10; ++k) ruler += std::string(9 - (k == 10), ' ') + std::to_string(k) + " ";
  std::string values0, values1;
  // Value lines are labelled with the zero-based offset of their first value: -1 to 8 stand under
  // 0, then 9 and 10 under 10.
  for (int v = -1; v <= 8; ++v) values0 += std::string(10 - std::to_string(v).size(), ' ') + std::to_string(v) + " ";
  for (int v = 9; v <= 10; ++v) values1 += std::string(10 - std::to_string(v).size(), ' ') + std::to_string(v) + " ";
  EXPECT_EQ(out(), "array lacell/list_fluid : iter =         0, time = 0.00000E+00\n"
                   "N =    1\n" +
                       ruler + "\n-----" + std::string(110, '-') + "\n   0:" + values0 + "\n  10:" + values1 +
                       "\n\n");
}

TEST_F(ArrayDump, RowLayoutOfRealsTakesEveryRow) {
  // A (2, 2) array in column-major order: row 1 is a(1,1), a(1,2).
  const std::vector<double> a = {1.0, 2.0, 3.0, 4.0};
  dbg_dump_rary1("volume/metric_admin", a, 2, 2);
  std::string ruler;
  // Entries are thirteen wide here and have no five leading blanks, though the dash rule keeps its
  // 115 characters.
  for (int k = 1; k <= 10; ++k) ruler += std::string(11 - (k == 10), ' ') + std::to_string(k) + " ";
  const std::string head = "array volume/metric_admin : iter =         0, time = 0.00000E+00\n";
  const std::string frame = ruler + "\n-----" + std::string(110, '-') + "\n";
  EXPECT_EQ(out(), head + "N =    1\n" + frame + "   0: 1.00000E+00  3.00000E+00 \n" + head + "N =    2\n" + frame +
                       "   0: 2.00000E+00  4.00000E+00 \n\n");
}

TEST_F(ArrayDump, ZeroExtents) {
  const std::vector<std::int32_t> none;
  // With no columns or no rows the column dump still writes its header and the closing blank line.
  dbg_dump_iary2("lfcell/list_face", none, 7, 0);
  dbg_dump_iary2("lfcell/list_face", none, 0, 5);
  EXPECT_EQ(out(), int_header + "\n" + int_header + "\n");
  clear_output();
  // The row dump writes its header per row of values, so an empty array leaves only the blank
  // line.
  dbg_dump_iary1("lacell/list_fluid", none, 1, 0);
  dbg_dump_rary1("volume/metric_admin", {}, 0, 3);
  EXPECT_EQ(out(), "\n\n");
}

TEST_F(ArrayDump, ExtentsBeyondTheArrayAreRefused) {
  const std::vector<std::int32_t> a(5);
  // 2 x 3 needs six values and the array holds five; the throw comes before even the header is
  // written.
  EXPECT_THROW(dbg_dump_iary2("x", a, 2, 3), std::invalid_argument);
  EXPECT_EQ(out(), "");
}

TEST_F(ArrayDump, SwitchesFromTheDebugGroup) {
  control_file(" &debug FLAG=0, 101, 3 /\n");
  int ierr = -1;
  module_debug::inputdata(1, 6, 6, ierr);
  ASSERT_EQ(ierr, 0);
  // 0 and 101 are listed in the group and still read as off; 2 is off because it is not listed.
  EXPECT_TRUE(debug_on(3));
  EXPECT_FALSE(debug_on(2));
  EXPECT_FALSE(debug_on(0));
  EXPECT_FALSE(debug_on(101));
}

}  // namespace
