// The sizes group: the eight values, the checks in order, the closing line.
#include "pre/input/nml_sizes.hpp"

#include "pre/pre_harness.hpp"

namespace {

// Runs nml_sizes on small control files and compares the sizes, the counts and the messages with
// what is expected. The outputs are filled with -5 before a read, a value no test group contains,
// so a test can tell an output that was written from one left alone. An accepted group fills both
// structures; a faulty one returns ierr 1 and leaves them at -5.
class SizesGroup : public testing_pre::PreTest {
 protected:
  // The sizes and counts the group sets, as one view.
  struct Values {
    pre::GridSizes s{.MCELL = -5, .MVRTX = -5, .MFACE = -5, .MEDGE = -5, .MSSFBC = -5};
    pre::GridCounts c = minus_five();
    // These references point into s and c of the same object, so they show what nml_sizes wrote
    // there. A copy of Values would still refer to the members of the object it was copied from;
    // pass it by reference.
    int& MCELL = s.MCELL;
    int& MVRTX = s.MVRTX;
    int& MFACE = s.MFACE;
    int& MEDGE = s.MEDGE;
    int& MSSFBC = s.MSSFBC;
    int& NCELL = c.NCELL;
    int& NVRTX = c.NVRTX;
    int& NCOMP = c.NCOMP;
    static pre::GridCounts minus_five() {
      pre::GridCounts c;
      c.NCELL = c.NVRTX = c.NCOMP = -5;
      return c;
    }
  };
  int read(const std::string& text, Values& v) {
    control_file(text);
    int ierr = -1;
    // Unit 6 serves for both messages and errors, which is why the tests using read() look for
    // fault lines in out().
    nml_sizes(1, 6, 6, v.s, v.c, ierr);
    return ierr;
  }
};

const std::string data_error = " ### error : data error\n";

TEST_F(SizesGroup, AcceptsBoundsEqualToTheCounts) {
  Values v;
  ASSERT_EQ(read(" &sizes MCELL=10, NCELL=10, MVRTX=27, NVRTX=27, MFACE=1, MEDGE=1, MSSFBC=1, NCOMP=1 /\n", v), 0);
  EXPECT_EQ(v.MCELL, 10);
  EXPECT_EQ(v.NCELL, 10);
  EXPECT_EQ(v.MVRTX, 27);
  EXPECT_EQ(v.NVRTX, 27);
  EXPECT_EQ(v.MFACE, 1);
  EXPECT_EQ(v.MEDGE, 1);
  EXPECT_EQ(v.MSSFBC, 1);
  EXPECT_EQ(v.NCOMP, 1);
  EXPECT_EQ(out(), "");
}

TEST_F(SizesGroup, MissingNvrtxIsNoFaultHere) {
  Values v;
  ASSERT_EQ(read(" &sizes MCELL=10, NCELL=8, MVRTX=5, MFACE=40, MEDGE=60, MSSFBC=9, NCOMP=2 /\n", v), 0);
  // The missing count is returned as the marker, not left at -5. The marker is a large negative
  // number, so MVRTX=5 passes as a bound for it.
  EXPECT_EQ(v.NVRTX, control::undef_i);
  EXPECT_EQ(v.MVRTX, 5);
  EXPECT_EQ(out(), "");
}

TEST_F(SizesGroup, EachFaultItsLinesAndOneClosingLine) {
  // Faults are collected, not cut off at the first: MCELL=9 under NCELL=10, MVRTX=7 under NVRTX=8
  // and MSSFBC=0 under 1 give three reports and one closing line. The empty group shows the order
  // of the checks, and NVRTX is not among its reports.
  struct Case {
    const char* text;
    std::string lines;
  } cases[] = {
      {" &sizes MCELL=10, NCELL=10, MVRTX=8, NVRTX=8, MFACE=0, MEDGE=1, MSSFBC=1, NCOMP=1 /\n",
       data_error + " mface =           0\n it must be >=           1\n"},
      // MCELL passes against the marker of the missing NCELL.
      {" &sizes MCELL=10, MVRTX=8, NVRTX=8, MFACE=1, MEDGE=1, MSSFBC=1, NCOMP=1 /\n",
       data_error + " lack of data : ncell\n"},
      {" &sizes MCELL=9, NCELL=10, MVRTX=7, NVRTX=8, MFACE=1, MEDGE=1, MSSFBC=0, NCOMP=1 /\n",
       data_error + " mcell =           9\n it must be >=          10\n" + data_error +
           " mvrtx =           7\n it must be >=           8\n" + data_error +
           " mssfbc =           0\n it must be >=           1\n"},
      {" &sizes MCELL=10, NCELL=10, MVRTX=8, NVRTX=8, MFACE=1, MSSFBC=1 /\n",
       data_error + " lack of data : medge\n" + data_error + " lack of data : ncomp\n"},
      // A value given as the marker is not given.
      {" &sizes MCELL=-2147483647, NCELL=1, MVRTX=8, NVRTX=8, MFACE=1, MEDGE=1, MSSFBC=1, NCOMP=1 /\n",
       data_error + " lack of data : mcell\n"},
      {" &sizes /\n", data_error + " lack of data : mcell\n" + data_error + " lack of data : mface\n" + data_error +
                          " lack of data : medge\n" + data_error + " lack of data : ncell\n" + data_error +
                          " lack of data : mvrtx\n" + data_error + " lack of data : mssfbc\n" + data_error +
                          " lack of data : ncomp\n"},
  };
  for (const Case& c : cases) {
    clear_output();
    // Made anew for each case, so that the -5 tested below cannot come from an earlier read.
    Values v;
    EXPECT_EQ(read(c.text, v), 1) << c.text;
    EXPECT_EQ(out(), c.lines + " (nml_sizes)\n") << c.text;
    // Nothing is returned after a fault.
    EXPECT_EQ(v.MCELL, -5);
    EXPECT_EQ(v.NCOMP, -5);
  }
}

TEST_F(SizesGroup, MissingOrUnreadableGroup) {
  Values v;
  EXPECT_EQ(read(" &model FLOW='incompressible' /\n", v), 1);
  EXPECT_EQ(out(), " ### error : end of file\n namelist = sizes\n iostat =          -1\n (nml_errmsg0)\n (nml_sizes)\n");
  clear_output();
  EXPECT_EQ(read(" &sizes MCELL=1, MPOINT=3 /\n", v), 1);
  EXPECT_EQ(testing_control::mask_status(out()),
            " ### error : read error\n namelist = sizes\n iostat =#\n (nml_errmsg0)\n (nml_sizes)\n");
  // MCELL=1 stands before the unknown key MPOINT, yet it does not reach the caller.
  EXPECT_EQ(v.MCELL, -5);
}

TEST_F(SizesGroup, MessagesOnTheErrorUnit) {
  control::err_unit = 0;
  control_file(" &sizes MCELL=10, NCELL=10, MVRTX=8, NVRTX=8, MEDGE=1, MSSFBC=1, NCOMP=1 /\n");
  Values v;
  int ierr = 0;
  // Called directly because read() passes unit 6 for errors, while this test needs unit 0.
  nml_sizes(1, 6, 0, v.s, v.c, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(out(), "");
  EXPECT_EQ(err(), data_error + " lack of data : mface\n (nml_sizes)\n");
}

}  // namespace
