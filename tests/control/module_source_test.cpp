// The source groups: kinds and their codes, the checks of each kind with
// their lines, the time tables, the normalised "mass" fractions, and the
// routines the source stages call later.
#include "control/module_source.hpp"

#include <vector>

#include "control/boundary/boundary_fixture.hpp"
#include "status_report.hpp"

namespace {

using namespace testing_control;
namespace ms = module_source;

// Wraps the items in one group. Joined calls give several groups, and their order in the text, not
// their NO, sets the index k under which the module stores them.
std::string src(const std::string& items) { return " &source " + items + " /\n"; }

// Log and error lines both go to unit 6 here, so the tests find the fault lines in out(), in the
// order written.
class SourceTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    ms::reset();
  }
  int read(const std::string& text, int ncomp = 2, int nrans = 0, bool scalar = false) {
    control_file(text, 10);
    // The reader returns 0 or 1, so a 7 coming back would mean that it never set the flag.
    int ierr = 7;
    ms::inputdata(10, 6, 6, ncomp, nrans, scalar, ierr);
    return ierr;
  }
  static std::string closing() { return rec("(module_source)    ", "(inputdata)"); }
  // Copies one column from row 0 up. Row 0 holds the time in src_value_tab and the cycle in
  // src_value_now; then come R, U, V, W and T in rows 1 to 5, the ncomp species, and the nrans
  // scalars.
  static std::vector<double> column(const runtime::farray<double, 2>& t, int c) {
    std::vector<double> v;
    for (int m = 0; m <= t.ubound(1); ++m) v.push_back(t(m, c));
    return v;
  }
};

// The values a "mass" source needs apart from NO and YS. It ends in a comma so that more items can
// follow; a later T=0. in the same group replaces the 300.
const std::string mass = "KIND='mass', R=1., U=0., V=0., W=0., T=300., ";

TEST_F(SourceTest, KindsAndTheirCodes) {
  ASSERT_EQ(read(src("NO=1") + src("NO=2, U=1.") + src("NO=3, KIND='perm'") + src("NO=4") +
                 src("NO=5, KIND='pervx'") + src("NO=6, " + mass + "YS=0.2,0.6")),
            0)
      << out();
  EXPECT_EQ(out(), "");
  ASSERT_EQ(ms::src_count, 6);
  // NO=2 and NO=4 give no KIND and get the code of the group before them, 1 and 2. The short
  // 'perm' is accepted as 2, and 'pervx' still gets 1.
  const std::vector<int> kinds{1, 1, 2, 2, 1, 3};
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(ms::src_kind(k), kinds[static_cast<std::size_t>(k - 1)]) << k;
    EXPECT_EQ(ms::src_no(k), k);
  }
  // Five flow values plus two species and no scalars make 7; row 0 is not counted.
  EXPECT_EQ(ms::src_nval, 7);
  // A pervolume source without values stores zeros; the cycle is -1.
  EXPECT_EQ(column(ms::src_value_now, 1), (std::vector<double>{-1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(column(ms::src_value_now, 2), (std::vector<double>{-1, 0, 1, 0, 0, 0, 0, 0}));
  // Each group has one time point, so group 6 stands in column 6. Its fractions 0.2 and 0.6 are
  // divided by their sum 0.8, giving 0.25 and 0.75.
  EXPECT_EQ(column(ms::src_value_tab, 6), (std::vector<double>{0, 1, 0, 0, 0, 300, 0.25, 0.75}));
}

TEST_F(SourceTest, TimeTablesAndFractions) {
  // YS runs over the species first and then over the time points: 0,1 belongs to time 1 and 1,3 to
  // time 3.
  const std::string text =
      src("NO=7, KIND='mass', NTIME=2, TIME=1.,3., CYCLE=5., R=-1.,2., U=2*1., V=2*2., W=2*3., T=300.,400.,"
          " YS=0.,1., 1.,3., AKS=0.5,0.6") +
      src("NO=8, KIND='permass', YS=-1.,3., AKS=9.");
  ASSERT_EQ(read(text, 2, 1, true), 0) << out();
  // The index holds the last table column of each group: group 1 fills columns 1 and 2 with its
  // two time points, group 2 only column 3.
  EXPECT_EQ(ms::src_time_idx(1), 2);
  EXPECT_EQ(ms::src_time_idx(2), 3);
  // Fractions normalised per time point; a sink passes.
  EXPECT_EQ(column(ms::src_value_tab, 1), (std::vector<double>{1, -1, 1, 2, 3, 300, 0, 1, 0.5}));
  // AKS passes through single precision, so the stored value equals 0.6f and not the double 0.6.
  // The 0.5 of the first point is exact in both.
  EXPECT_EQ(column(ms::src_value_tab, 2), (std::vector<double>{3, 2, 1, 2, 3, 400, 0.25, 0.75, 0.6f}));
  // Right after reading, the current values are those of the first time point, with the cycle in
  // row 0.
  EXPECT_EQ(column(ms::src_value_now, 1), (std::vector<double>{5, -1, 1, 2, 3, 300, 0, 1, 0.5}));
  // permass values stand as given.
  EXPECT_EQ(column(ms::src_value_now, 2), (std::vector<double>{-1, 0, 0, 0, 0, 0, -1, 3, 9}));

  // Time 2 lies halfway between the points 1 and 3, so R is the mean of -1 and 2, and T that of
  // 300 and 400.
  ms::setnow(2.0);
  EXPECT_DOUBLE_EQ(ms::src_value_now(1, 1), 0.5);
  EXPECT_DOUBLE_EQ(ms::src_value_now(5, 1), 350.0);
  ms::setnow(4.5);  // between the last point and the first one period later
  // With a cycle of 5 the point at time 1 comes round again at 6. Time 4.5 is halfway from 3 to 6,
  // so R has gone from 2 half the way back to -1.
  EXPECT_DOUBLE_EQ(ms::src_value_now(1, 1), 0.5);
  // Row 0 is the cycle itself and must not be interpolated with the other rows.
  EXPECT_EQ(ms::src_value_now(0, 1), 5.0);
  EXPECT_EQ(ms::src_value_now(8, 2), 9.0);
}

TEST_F(SourceTest, WithoutTheScalarSwitchScalarsAreZero) {
  // One scalar is counted, so row 8 exists, but with the switch off a missing AKS is no fault.
  ASSERT_EQ(read(src("NO=1, " + mass + "YS=1.,1."), 2, 1, false), 0) << out();
  EXPECT_EQ(ms::src_value_now(8, 1), 0.0);
}

struct Fault {
  std::string text;
  std::string lines;  // with the closing line where there is one
};

TEST_F(SourceTest, FaultsAndTheirLines) {
  const std::string data_error = rec("### error : data error");
  // Where two indices are reported for ys, i is the species and j the time point: a single YS
  // value for two species lacks 2,1, and three values for two time points lack 2,2. The sum fault
  // names the species range 1,2 instead.
  const Fault cases[] = {
      {src("NO=1") + src("NO=1"), data_error + rec("no =", 1) + rec("this no. already specified in previous line") +
                                      rec("sequence no. of the line =", 1) + closing()},
      {src("NO=1") + src("U=1."), data_error + rec("lack of data : no") + closing()},
      {src("NO=1, KIND='per'"), data_error + rec("kind", " = ", "per       ") + rec("ambiguous word") +
                                     rec("(nml_chkchr0)") + closing()},
      {src("NO=1, NTIME=0"), data_error + rec("ntime =", 0) + rec("it must be > 0") + closing()},
      {src("NO=1, NTIME=2, TIME=2.,1."), data_error + rec("time(i-1),time(i) = ", 2.0f, 1.0f) +
                                             rec("time(i-1) must be < time(i)") + rec("i =", 2) + closing()},
      {src("NO=1, NTIME=2, TIME=0.,1., CYCLE=1."),
       data_error + rec("cycle = ", 1.0f) + rec("it must be > time(ntime)-time(1)") +
           rec("time(ntime)-time(1) = ", 1.0f) + closing()},
      {src("NO=1, R=1."), data_error + rec("r(1) can not be specified") + closing()},
      {src("NO=1, " + mass + "T=0., YS=1.,1."),
       data_error + rec("t", "(i) = ", 0.0f) + rec("i =", 1) + rec("it must be > 0") + closing()},
      {src("NO=1, KIND='mass', NTIME=2, TIME=0.,1., R=2*1., U=2*0., V=2*0., W=2*0., T=300., YS=4*1."),
       data_error + rec("lack of data : ", "t", "(i)") + rec("i =", 2) + closing()},
      {src("NO=1, " + mass + "YS=1."), data_error + rec("lack of data : ", "ys", "(i,j)") + rec("i,j =", 2, 1) + closing()},
      {src("NO=1, " + mass + "YS=1.,-1."),
       data_error + rec("ys", "(i,j) = ", -1.0f) + rec("i,j =", 2, 1) + rec("it must be >= 0") + closing()},
      {src("NO=1, " + mass + "YS=0.,0."),
       data_error + rec("sum of ys(i-j) = ", 0.0f) + rec("it must be > 0") + rec("i,j =", 1, 2) + closing()},
      // Optional values: reported, and the reading goes on without the
      // closing line.
      {src("NO=1, NTIME=2, TIME=0.,1., U=1.") + src("NO=1"),
       data_error + rec("lack of data : ", "u", "(i)") + rec("i =", 2) + data_error + rec("no =", 1) +
           rec("this no. already specified in previous line") + rec("sequence no. of the line =", 1) + closing()},
      {src("NO=1, NTIME=2, TIME=0.,1., YS=1.,2.,3.") + src("NO=2"),
       data_error + rec("lack of data : ", "ys", "(i,j)") + rec("i,j =", 2, 2)},
      // Counting pass.
      {src("NO=1") + src("NO=2, NTIME=11"),
       rec("### error : parameter error") + rec("msrtim", " =", 10) + rec("it must be >=", 11) +
           rec("reset ", "msrtim", " in ", "(module_source)    (inputdata)") + rec("(nml_chksiz)") +
           rec("sequence no. of the namelist =", 2) + closing()},
      {src("NO=1, P=1."), rec("### error : read error") + rec("namelist = ", "source") + " iostat =#\n" +
                              rec("(nml_errmsg0)") + rec("sequence no. of the namelist =", 1) + closing()},
  };
  for (const Fault& c : cases) {
    // Cases that read on after a fault leave groups stored, and these must not reach the next
    // case.
    ms::reset();
    clear_output();
    // The result is 1 for faults in optional values too, even though the later groups are still
    // read.
    EXPECT_EQ(read(c.text), 1) << c.text;
    // The status number of a failed read is masked, which is why the expected line has iostat =#.
    EXPECT_EQ(mask_status(out()), c.lines) << c.text;
  }
  ms::reset();
  clear_output();
  // This case stands outside the table because it needs its own species count, one above the limit
  // of 200. The fault belongs to no group, so no sequence number is written.
  EXPECT_EQ(read(src("NO=1"), 201, 0), 1);
  EXPECT_EQ(out(), rec("### error : parameter error") + rec("mcomp", " =", 200) + rec("it must be >=", 201) +
                       rec("reset ", "mcomp", " in ", "(module_source)    (inputdata)") + rec("(nml_chksiz)") +
                       closing());
}

TEST_F(SourceTest, NoGroupsNoDomains) {
  EXPECT_EQ(read(" &boundary /\n"), 0);
  EXPECT_EQ(ms::src_count, 0);
  EXPECT_EQ(ms::src_value_tab.size(), 0);
  // With no sources there are no columns to work on; the test passes if the call simply returns.
  ms::setnow(1.0);
}

TEST_F(SourceTest, StrdomainStoresTheFileDomainOfEachGroup) {
  // The groups must be read first, because strdomain looks up their numbers among the file
  // domains.
  ASSERT_EQ(read(src("NO=4") + src("NO=9") + src("NO=2")), 0);
  // File domains 2, 4, 2: groups take the first with their number.
  const std::vector<std::int32_t> numbers{2, 4, 2};
  // Entry d is the end of file domain d in the cell list, so the domains hold 11,12, then
  // 21,22,23, then 31.
  const std::vector<std::int32_t> ends{0, 2, 5, 6};
  const std::vector<std::int32_t> cvs{11, 12, 21, 22, 23, 31};
  int ierr = 7;
  ms::strdomain(6, 40, 3, 6, numbers, ends, cvs, ierr);
  EXPECT_EQ(ierr, 0);
  // NO=4 takes three cells. NO=9 has no file domain, so its end stays at 3 and its range is empty.
  // NO=2 adds the two cells of the first domain numbered 2; the 31 of the second one is left out.
  EXPECT_EQ((std::vector<int>{ms::src_cvidx(0), ms::src_cvidx(1), ms::src_cvidx(2), ms::src_cvidx(3)}),
            (std::vector<int>{0, 3, 3, 5}));
  EXPECT_EQ((std::vector<int>{ms::src_cvlist(1), ms::src_cvlist(2), ms::src_cvlist(3), ms::src_cvlist(4),
                              ms::src_cvlist(5)}),
            (std::vector<int>{21, 22, 23, 11, 12}));
  // Once only.
  EXPECT_EQ(stop_status([&] { ms::strdomain(6, 40, 3, 6, numbers, ends, cvs, ierr); }), 15);
}

TEST_F(SourceTest, StrdomainRefusesIndexArraysBeyondTheirData) {
  ASSERT_EQ(read(src("NO=4")), 0);
  const std::vector<std::int32_t> numbers{4};
  // The end index 3 points past the two cells given, which must be refused before the list is read
  // that far.
  const std::vector<std::int32_t> ends{0, 3};
  const std::vector<std::int32_t> cvs{1, 2};
  int ierr = 0;
  ms::strdomain(6, 40, 1, 2, numbers, ends, cvs, ierr);
  EXPECT_EQ(ierr, 1);
  // The line names the position of the domain in the file, 1, and not its number, 4.
  EXPECT_EQ(out(), rec("### error : data error") +
                       rec("end index of source domain no. =", 1, "it must be in order and <=", 2) +
                       rec("(module_source)    ", "(strdomain)"));
}

}  // namespace
