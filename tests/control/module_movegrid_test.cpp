// The movegrid group: the table of grid times, its completing entry, the
// smallest interval, and every check in both builds.
#include "control/module_movegrid.hpp"


#include "harness.hpp"

namespace {

// Fixture for a module whose table is shared state: it is emptied before a test starts, and again
// inside the loops that read several groups.
class MovegridGroup : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    module_movegrid::reset();
  }
  // Runs the reader on a control file; returns ierr.
  int read(const std::string& text, int eunit = 6) {
    // The error unit defaults to 6, the same as the log unit, so the tests below look for fault
    // lines in out() and not in err().
    control_file(text, 10);
    int ierr = -1;
    module_movegrid::inputdata(10, 6, eunit, ierr);
    return ierr;
  }
};

const std::string closing = " (module_movegrid)    (inputdata)\n";
// NGRID=11 against a capacity of 10. This text is whole, closing line included, because more than
// one input must give exactly it.
const std::string size_lines =
    " ### error : parameter error\n mgrid =          10\n it must be >=          11\n"
    " reset mgrid in (module_movegrid)    \n (nml_chksiz)\n" + closing;

struct Valid {
  const char* text;
  int ngrid;
  std::vector<double> time;  // TIME(1..NGRID+1)
  double dtmin;
};

TEST_F(MovegridGroup, ValidTablesAndTheirCompletingEntry) {
  // The entry after the last time is TIME(1) + CYCLE for a positive period and TIME(1) - 1
  // otherwise: 2 + 1.5 = 3.5, but 10 - 1 = 9. An entry below TIME(1) thus marks a table that does
  // not repeat. The last column is 0.999 times the smallest step between listed times, and the
  // step to the completing entry does not count: TIME=2, 3 with CYCLE=1.5 gives 0.999.
  const Valid cases[] = {
      {" &model /\n", 1, {0.0, -1.0}, 0.0},
      {" &movegrid NGRID=3, TIME=0, 1, 3 /\n", 3, {0.0, 1.0, 3.0, -1.0}, 0.999},
      {" &movegrid NGRID=2, TIME=10, 12 /\n", 2, {10.0, 12.0, 9.0}, 2.0 * 0.999},
      {" &movegrid NGRID=2, TIME=-10, -5 /\n", 2, {-10.0, -5.0, -11.0}, 5.0 * 0.999},
      {" &movegrid NGRID=3, TIME=0, 1, 3, CYCLE=4 /\n", 3, {0.0, 1.0, 3.0, 4.0}, 0.999},
      {" &movegrid NGRID=2, TIME=2, 3, CYCLE=1.5 /\n", 2, {2.0, 3.0, 3.5}, 0.999},
      // A period of 0 or less means no repetition.
      {" &movegrid NGRID=2, TIME=1, 3, CYCLE=0 /\n", 2, {1.0, 3.0, 0.0}, 2.0 * 0.999},
      // A time given beyond NGRID is replaced by the completing entry.
      {" &movegrid NGRID=2, TIME=0, 1, 5 /\n", 2, {0.0, 1.0, -1.0}, 0.999},
      {" &files /\n &MoveGrid time(2)=4, ngrid=2 /\n &movegrid NGRID=5 /\n", 2, {0.0, 4.0, -1.0},
       4.0 * 0.999},
      {" &movegrid NGRID=10, TIME=1,2,3,4,5,6,7,8,9,10 /\n", 10,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0.0}, 0.999},
  };
  for (const Valid& c : cases) {
    module_movegrid::reset();
    clear_output();
    ASSERT_EQ(read(c.text), 0) << c.text << out();
    EXPECT_EQ(out(), "") << c.text;
    EXPECT_EQ(module_movegrid::NGRID, c.ngrid) << c.text;
    // The vector counts from 0 and TIME from 1, hence the shift by one.
    for (std::size_t i = 0; i < c.time.size(); ++i)
      EXPECT_DOUBLE_EQ(module_movegrid::TIME(static_cast<int>(i) + 1), c.time[i]) << c.text << " i=" << i + 1;
    EXPECT_DOUBLE_EQ(module_movegrid::grid_dtmin, c.dtmin) << c.text;
  }
}

TEST_F(MovegridGroup, NoGroupLeavesAFixedGrid) {
  // A leftover value is planted to show that the reader clears the table even when the file has no
  // movegrid group.
  module_movegrid::TIME(5) = 7.0;
  ASSERT_EQ(read(" &model /\n"), 0);
  EXPECT_EQ(module_movegrid::NGRID, 1);
  // Starts at 3 because entry 2 is the completing entry, -1 for a fixed grid; it ends at 11, the
  // 10 times plus that entry.
  for (int i = 3; i <= 11; ++i) EXPECT_EQ(module_movegrid::TIME(i), 0.0) << i;
}

struct Fault {
  const char* text;
  std::string lines;
};

TEST_F(MovegridGroup, ChecksWriteTheirLinesAndTheClosingLine) {
  // The bounds are strict: equal neighbours fail, and so does CYCLE=3 over times 0 to 3. NGRID
  // keeps its start value 1 when not given, which is accepted without a group but refused once a
  // group is present.
  const Fault cases[] = {
      {" &movegrid NGRID=3, TIME=0, 2, 2 /\n",
       " ### error : data error\n"
       " time(i-1),time(i) =    2.0000000000000000        2.0000000000000000     \n"
       " i =           3\n time(i-1) must be < time(i)\n"},
      {" &movegrid NGRID=3, TIME=0, 1, 3, CYCLE=3 /\n",
       " ### error : data error\n cycle =    3.0000000000000000     \n it must be > time(ngrid)-time(1)\n"
       " time(ngrid)-time(1) =    3.0000000000000000     \n"},
      {" &movegrid TIME=0, 1 /\n", " ### error : data error\n ngrid =           1\n it must be > 1\n"},
      {" &movegrid /\n", " ### error : data error\n ngrid =           1\n it must be > 1\n"},
      {" &movegrid NGRID=0 /\n", " ### error : data error\n ngrid =           0\n it must be > 1\n"},
      {" &movegrid NGRID=-2147483647 /\n",
       " ### error : data error\n ngrid = -2147483647\n it must be > 1\n"},
  };
  for (const Fault& c : cases) {
    module_movegrid::reset();
    clear_output();
    EXPECT_EQ(read(c.text), 1) << c.text;
    EXPECT_EQ(out(), c.lines + closing) << c.text;
  }
}

TEST_F(MovegridGroup, SizeCheckComesBeforeTheReadStatus) {
  EXPECT_EQ(read(" &movegrid NGRID=11, TIME=0, 1 /\n"), 1);
  EXPECT_EQ(out(), size_lines);
  // Both groups also fail to read, one for an unknown key and one for 12 values in a table of 11.
  // NGRID comes first in the text, so it is already stored when the read fails, and the size
  // message is the one reported.
  for (const char* text : {" &movegrid NGRID=11, BAD=1 /\n", " &movegrid NGRID=11, TIME=12*1.0 /\n"}) {
    module_movegrid::reset();
    clear_output();
    EXPECT_EQ(read(text), 1) << text;
    EXPECT_EQ(out(), size_lines) << text;
  }
}

TEST_F(MovegridGroup, TimeThatIsNotANumberNeverIncreases) {
  // A comparison with NaN is false, so the check has to ask whether the times increase and refuse
  // if not; asking whether they decrease would let NaN through.
  EXPECT_EQ(read(" &movegrid NGRID=2, TIME=0, NaN /\n"), 1);
  EXPECT_NE(out().find(" i =           2\n time(i-1) must be < time(i)\n"), std::string::npos) << out();
}

}  // namespace
