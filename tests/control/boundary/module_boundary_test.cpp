// The boundary groups: the kind table, the per-domain data, number pairing
// and sides, names and partner names, rotation matrices, the counting pass,
// the condition words, and the preprocessor's build.
#include <vector>

#include "boundary_fixture.hpp"
#include "control/status_report.hpp"

namespace {

using namespace testing_control;
namespace mb = module_boundary;
// Stands for a cell of the kind table that the group's kind does not fill, kept to one letter so
// that the expected columns below stay readable.
constexpr int u = mb::kind_unset;

// Column k of the kind table, rows 0 to 4: the domain kind, then the codes of the VEL, TEMP, CONC
// and RANS words. Groups are counted from 1 in file order, not by their NO.
std::vector<int> kinds_of(int k) {
  std::vector<int> v;
  for (int r = 0; r <= 4; ++r) v.push_back(mb::bc_kind_table(r, k));
  return v;
}
// Rows from..to of group k, both ends included, so now_of(4, 0, 7) gives eight values. Row 0 holds
// the cycle, 1 the pressure, 2 to 4 the velocity, 5 the temperature, and the fractions follow;
// periodic and touch-inlet groups keep their rotation matrix in rows 1 to 9 instead.
std::vector<double> now_of(int k, int from, int to) {
  std::vector<double> v;
  for (int m = from; m <= to; ++m) v.push_back(mb::bc_value_now(m, k));
  return v;
}

// One group of every kind, in file order.
const std::string every_kind =
    bnd("NO=1, NAME='sym', KIND='symmetric'") +
    bnd("NO=2, NAME='pa', NAME2='pb', KIND='periodic', NTIME=5, ROT=0.,0.,1.,90.") +
    bnd("NO=3, NAME='ia', NAME2='ib', KIND='interface', VEL='no-slip', TEMP='Neumann', CONC='Neumann',"
        " U=0., V=0., W=0., YS=0.,0.") +
    bnd("NO=4, NAME='in', KIND='inlet', PROFILE=1, U=1., V=0., W=0., T=300., YS=1.,3.") +
    bnd("NO=5, NAME='out', KIND='outlet', OPEN_AIR=1, U=0., V=0., W=0., T=300., YS=1.,1., P=1.e5") +
    bnd("NO=6, NAME='w', KIND='wall', VEL='log-law', TEMP='Dirichlet', CONC='Neumann', U=0., V=0., W=0.,"
        " T=350., YS=0.,0.") +
    bnd("NO=7, NAME='ti', NAME2='in', KIND='touchinlet', NTIME=3") +
    bnd("NO=8, NAME='fw', KIND='firewall', VEL='free-slip', TEMP='transfer', HTC=5., CONC='transfer', MTC=2.,"
        " T=400., YS=1.,0.") +
    bnd("NO=9, NAME='st', KIND='static', T=300., P=2.e5, YS=0.,1.");

TEST_F(BoundaryTest, EveryKindFillsItsColumnOfTheKindTable) {
  ASSERT_EQ(read(every_kind), 0);
  EXPECT_EQ(out(), "");
  ASSERT_EQ(mb::bc_count, 9);
  // Each inner list is one group's column. The third reads: interface -3, no-slip 1, Neumann 2,
  // Neumann 2, RANS not read. Wall and firewall, sixth and eighth, leave row 0 unset and are
  // described by their condition words.
  const std::vector<std::vector<int>> table = {
      {-2, u, u, u, u}, {-1, u, u, u, u}, {-3, 1, 2, 2, u}, {-4, u, u, u, u}, {-5, u, u, u, u},
      {u, 3, 1, 2, u},  {-6, u, u, u, u}, {u, 2, 3, 3, u},  {-8, u, u, u, u}};
  for (int k = 1; k <= 9; ++k) {
    EXPECT_EQ(kinds_of(k), table[static_cast<std::size_t>(k - 1)]) << k;
    EXPECT_EQ(mb::bc_no(k), k);
    // One time point each: the periodic NTIME=5 and touch-inlet NTIME=3 are one.
    EXPECT_EQ(mb::bc_time_idx(k), k);
  }
  // The table has one column per time point. Had the periodic NTIME=5 and touch-inlet NTIME=3
  // counted, it would have 9 + 4 + 2 = 15 columns.
  EXPECT_EQ(mb::bc_value_tab.extent(2), 9);
  // The fixture's flag starts false and is handed to the reader by read(), so group 8 must have
  // raised it.
  EXPECT_TRUE(has_firewall);
  EXPECT_EQ(mb::inlet_profile, 1);
  EXPECT_EQ(mb::bc_open_air(5), 1);
  // The wall right after the open outlet stays 0, although OPEN_AIR carries over from one outlet
  // to the next.
  EXPECT_EQ(mb::bc_open_air(6), 0);
  EXPECT_EQ(mb::bc_name(7, 1), "ti");
  EXPECT_EQ(mb::bc_name(7, 2), "in");
  EXPECT_EQ(mb::bc_name(3, 2), "ib");
  // With two components and no RANS values the fractions end at row 7, but a rotation matrix needs
  // rows 1 to 9.
  EXPECT_EQ(mb::bc_nval, 9);
  // A base is the row before the first value: the two fractions lie in rows 5 + 1 and 5 + 2, and
  // the next block starts after row 5 + 2 = 7.
  EXPECT_EQ(mb::bc_ys_base, 5);
  EXPECT_EQ(mb::bc_aks_base, 7);

  // Inlet: no pressure, velocity, temperature, fractions normalised.
  EXPECT_EQ(now_of(4, 0, 7), (std::vector<double>{-1.0, 0.0, 1.0, 0.0, 0.0, 300.0, 0.25, 0.75}));
  // Pressure comes first here, since the range starts at row 1. The outlet's fractions 1 and 1 are
  // divided by their sum 2, as the inlet's 1 and 3 were divided by 4.
  EXPECT_EQ(now_of(5, 1, 7), (std::vector<double>{1.e5, 0.0, 0.0, 0.0, 300.0, 0.5, 0.5}));
  EXPECT_EQ(now_of(9, 1, 7), (std::vector<double>{2.e5, 0.0, 0.0, 0.0, 300.0, 0.0, 1.0}));
  EXPECT_EQ(mb::bc_coef(3, 4), -1.0);
  // Rows 1 and 2 of bc_coef take the firewall's HTC and MTC.
  EXPECT_EQ(mb::bc_coef(1, 8), 5.0);
  EXPECT_EQ(mb::bc_coef(2, 8), 2.0);
  // Symmetric: nothing stored, not even the cycle.
  EXPECT_EQ(now_of(1, 0, 9), std::vector<double>(10, 0.0));
  // Touch-inlet without rotation: the identity.
  EXPECT_EQ(now_of(7, 1, 9), (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
  // The periodic group turns by 90 degrees about z. Read in rows of three, the nine values take
  // the x axis onto y. They come from a sine and a cosine, so they are compared within 1e-12 and
  // not for equality.
  const std::vector<double> r = now_of(2, 1, 9);
  const double want[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
  for (int e = 0; e < 9; ++e) EXPECT_NEAR(r[static_cast<std::size_t>(e)], want[e], 1e-12) << e;
}

// A control file with a group of another name only is no fault: the reader returns 0 and prints
// nothing.
TEST_F(BoundaryTest, NoGroupsGiveEmptyTables) {
  EXPECT_EQ(read(" &model /\n"), 0);
  EXPECT_EQ(out(), "");
  EXPECT_EQ(mb::bc_count, 0);
  EXPECT_EQ(mb::bc_kind_table.size(), 0);
  EXPECT_EQ(mb::bc_value_tab.size(), 0);
  // One entry remains even without groups, unlike the kind and value tables, so the size of
  // bc_time_idx is not the group count.
  EXPECT_EQ(mb::bc_time_idx.size(), 1);
  EXPECT_FALSE(has_firewall);
}

TEST_F(BoundaryTest, KindCarriesOverAndWordsMatchByPrefix) {
  // Ten characters, one more than the kind's own word, and still accepted; 'walls' is an unknown
  // word in CommonStepFaultsEndTheReader.
  const std::string sym = "NO=1, NAME='a', KIND='symmetricX'";
  ASSERT_EQ(read(bnd(sym) + bnd("NO=2, NAME='b'") +
                 bnd("NO=3, NAME='c', KIND='wall', VEL='free', TEMP='D', CONC='N', T=300., YS=0.,0.")),
            0)
      << out();
  EXPECT_EQ(kinds_of(1)[0], -2);
  // The second group gives no KIND and takes the one before it. A first group without KIND has
  // nothing to take and is reported as lacking it.
  EXPECT_EQ(kinds_of(2)[0], -2);
  // Shortened words get the codes of the full ones: 'free' is free-slip 2, 'D' is Dirichlet 1, 'N'
  // is Neumann 2.
  EXPECT_EQ(kinds_of(3), (std::vector<int>{u, 2, 1, 2, u}));
  EXPECT_FALSE(has_firewall);
}

TEST_F(BoundaryTest, OpenAirCarriesOverToTheGroupsAfterIt) {
  // Everything an outlet needs except OPEN_AIR, so that the groups differ in that item alone.
  // Groups 3 and 5 leave it out: 3 takes the 1 of group 2, and 5 takes the 0 that group 4 sets
  // explicitly.
  const std::string outlet = "KIND='outlet', U=0., V=0., W=0., T=300., P=1., YS=1.,1.";
  ASSERT_EQ(read(bnd("NO=1, NAME='a', " + outlet) + bnd("NO=2, NAME='b', OPEN_AIR=1, " + outlet) +
                 bnd("NO=3, NAME='c', " + outlet) + bnd("NO=4, NAME='d', OPEN_AIR=0, " + outlet) +
                 bnd("NO=5, NAME='e', " + outlet)),
            0)
      << out();
  // The first group is not open: the counting pass leaves nothing behind.
  EXPECT_EQ((std::vector<int>{mb::bc_open_air(1), mb::bc_open_air(2), mb::bc_open_air(3), mb::bc_open_air(4),
                              mb::bc_open_air(5)}),
            (std::vector<int>{0, 1, 1, 0, 0}));
}

// ROT is an axis followed by an angle in degrees. A zero axis or a zero angle must give the exact
// identity, hence the plain equality for groups 1 and 2. Group 3 has an axis of length 2 and must
// turn as a unit axis does, which shows that the axis is normalised.
TEST_F(BoundaryTest, RotationMatrixOnlyForAnAxisAndAnAngle) {
  const std::string groups =
      bnd("NO=1, NAME='a', NAME2='b', KIND='periodic', ROT=0.,0.,0.,90.") +
      bnd("NO=2, NAME='c', NAME2='d', KIND='periodic', ROT=0.,0.,1.,0.") +
      bnd("NO=3, NAME='e', NAME2='f', KIND='periodic', ROT=0.,0.,2.,-90.") +
      bnd("NO=4, NAME='g', NAME2='a', KIND='touchinlet', ROT=1.,0.,0.,180.");
  ASSERT_EQ(read(groups), 0) << out();
  const std::vector<double> identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
  EXPECT_EQ(now_of(1, 1, 9), identity);
  EXPECT_EQ(now_of(2, 1, 9), identity);
  const double minus90[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  const double x180[9] = {1, 0, 0, 0, -1, 0, 0, 0, -1};
  for (int e = 0; e < 9; ++e) {
    EXPECT_NEAR(mb::bc_value_now(e + 1, 3), minus90[e], 1e-12) << e;
    EXPECT_NEAR(mb::bc_value_now(e + 1, 4), x180[e], 1e-12) << e;
  }
}

// Groups that end the reader with their lines and the closing line.
struct Fault {
  // The control file's text, one or more groups.
  std::string text;
  // What the reader prints for it, without the ending that a test's cases share; each loop adds
  // that ending where there is one.
  std::string lines;
};

TEST_F(BoundaryTest, CommonStepFaultsEndTheReader) {
  // A complete wall apart from number, name and side, so that pairing is the one thing that can
  // fail. It is appended last in a group, after items that end in a comma.
  const std::string wall = "KIND='wall', VEL='no-slip', TEMP='Neumann', CONC='Neumann', U=0., V=0., W=0., "
                           "T=0., YS=0.,0., ";
  // The sequence number reported is that of the latest earlier group with the same NO: 2 when a
  // third group meets a finished pair, 1 when two groups give no SIDE. Words from the file are
  // printed padded to ten characters, as in "walls     ".
  const Fault cases[] = {
      {bnd("NO=1, NAME='a', KIND='walls'"), rec("### error : data error") + rec("kind", " = ", "walls     ") +
                                              rec("unknown word") + rec("(nml_chkchr0)")},
      {bnd("NO=1, NAME='a'"), rec("### error : data error") + rec("lack of data : ", "kind") + rec("(nml_chkchr0)")},
      {bnd("NAME='a', KIND='symmetric'"), rec("### error : data error") + rec("lack of data : no")},
      // A periodic or interface domain takes no SIDE.
      {bnd("NO=1, NAME='a', NAME2='b', KIND='periodic', SIDE=1"),
       head(1, "periodic", "### error-2 : data error") + rec("side", " = ", 1) + rec("it can not be specified")},
      // Number pairing and sides.
      {bnd("NO=3, NAME='a', SIDE=1, " + wall) + bnd("NO=3, NAME='b', SIDE=2, " + wall) +
           bnd("NO=3, NAME='c', SIDE=1, " + wall),
       rec("### error : data error") + rec("no =", 3) + rec("this no. has been specified in previous line") +
           rec("sequence no. of the line =", 2)},
      {bnd("NO=3, NAME='a', " + wall) + bnd("NO=3, NAME='b', " + wall),
       rec("### error : data error") + rec("no =", 3) + rec("this no. has been specified in previous line") +
           rec("sequence no. of the line =", 1)},
      {bnd("NO=3, NAME='a', SIDE=1, " + wall) + bnd("NO=3, NAME='b', SIDE=1, " + wall),
       rec("### error : data error") + rec("side =", 1) + rec("it must be 2")},
      {bnd("NO=3, NAME='a', SIDE=2, " + wall) + bnd("NO=3, NAME='b', SIDE=2, " + wall),
       rec("### error : data error") + rec("side =", 2) + rec("it must be 1")},
      {bnd("NO=3, NAME='a', SIDE=3, " + wall),
       rec("### error : data error") + rec("side =", 3) + rec("it must be 1 or 2")},
      {bnd("NO=3, NAME='a', SIDE=1, " + wall),
       rec("### error : data error") + rec("lack of namelist") + rec("no =", 3) + rec("side =", 2)},
  };
  for (const Fault& c : cases) {
    // The module's tables and the captured output outlast a read, and SetUp() runs once per test,
    // so every case clears both before it starts.
    mb::reset();
    clear_output();
    EXPECT_EQ(read(c.text), 1) << c.text;
    EXPECT_EQ(out(), c.lines + closing()) << c.text;
  }
}

TEST_F(BoundaryTest, TwoSidesOfOneNumberArePaired) {
  const std::string wall = "KIND='wall', VEL='no-slip', TEMP='Neumann', CONC='Neumann', U=0., V=0., W=0., "
                           "T=0., YS=0.,0., ";
  ASSERT_EQ(read(bnd("NO=3, NAME='a', SIDE=2, " + wall) + bnd("NO=4, NAME='x', " + wall) +
                 bnd("NO=3, NAME='b', SIDE=1, " + wall)),
            0)
      << out();
  // Row 1 gives the partner's position in the file, not its NO, and row 2 the group's own SIDE.
  // Groups 1 and 3 share NO=3 and point at each other across group 2, which has no sides and keeps
  // zeros. SIDE=2 may come first.
  EXPECT_EQ(mb::bc_side(1, 1), 3);
  EXPECT_EQ(mb::bc_side(1, 3), 1);
  EXPECT_EQ(mb::bc_side(2, 1), 2);
  EXPECT_EQ(mb::bc_side(2, 3), 1);
  EXPECT_EQ(mb::bc_side(1, 2), 0);
  EXPECT_EQ(mb::bc_side(2, 2), 0);
}

TEST_F(BoundaryTest, MissingNamesEndTheRun) {
  const std::string no_name = rec(" EER: Boundary no. ", 5, " must be specified") +
                              rec(" Please input the name corresponding to grid file");
  const Fault cases[] = {
      {bnd("NO=5, KIND='symmetric'"), no_name + rec("STOP Subroutine name: module_boundary/inputdata")},
      {bnd("NO=5, NAME='a', KIND='periodic'"),
       rec(" EER: Boundary no. ", 5, " is periodic boundary", " its counter-BCs name must be defined") +
           rec(" Please input the name corresponding to grid file") +
           rec("STOP Subroutine name: module_boundary/inputdata")},
      {bnd("NO=5, NAME='a', KIND='touchinlet'"),
       rec(" EER: Boundary no. ", 5, " is touch-inlet boundary", " its touching BC name must be specified by name2") +
           rec(" Input the name corresponding to gridfile") + rec("STOP Subroutine name: module_boundary/inputdata")},
      // Leading blanks do not count; trailing blanks of NAME2 are printed.
      {bnd("NO=5, NAME=' a', NAME2='a', KIND='touchinlet'"),
       rec(" EER: Boundary name2: ", mb::name80("a")) + rec(" BC can not touch itself ") +
           rec("STOP Subroutine name: module_boundary/inputdata")},
      {bnd("NO=5, NAME='a', KIND='interface', VEL='no-slip', TEMP='Neumann', CONC='Neumann'"),
       rec(" EER: Boundary no. ", 5, " is [interface] boundary", " its pair BC name must be specified by [name2]") +
           rec(" Set [name2] in fort.1 , corresponding to grid file") + rec("STOP Subroutine name: boundary/module")},
  };
  for (const Fault& c : cases) {
    mb::reset();
    clear_output();
    // These faults stop the whole run with status 15 instead of returning an error flag, so the
    // output ends with the STOP line and closing() is not expected.
    EXPECT_EQ(stop_status([&] { read(c.text); }), 15) << c.text;
    EXPECT_EQ(out(), c.lines) << c.text;
    EXPECT_EQ(err(), "STOP 9999\n");
  }
  // Names that differ in case are different names.
  mb::reset();
  clear_output();
  // No group is named 'ab', and the read still succeeds: NAME2 is not looked up among the groups
  // read.
  EXPECT_EQ(read(bnd("NO=5, NAME='Ab', NAME2='ab', KIND='touchinlet'")), 0) << out();
}

TEST_F(BoundaryTest, InletProfileMustBeZeroOneOrTwo) {
  const std::string inlet = "KIND='inlet', U=1., V=0., W=0., T=300., YS=1.,0., ";
  // The last inlet decides; the solver's build refuses the developed
  // profile 2 once every group is read.
  ASSERT_EQ(read(bnd("NO=1, NAME='a', PROFILE=2, " + inlet) + bnd("NO=2, NAME='b', PROFILE=1, " + inlet)), 0);
  // The first group's profile 2 does no harm, because the second replaces it before the test at
  // the end. The same two profiles in the other order are refused in the first case below.
  EXPECT_EQ(mb::inlet_profile, 1);
  const Fault cases[] = {
      {bnd("NO=1, NAME='a', PROFILE=1, " + inlet) + bnd("NO=2, NAME='b', PROFILE=2, " + inlet),
       rec("Not yet supported")},
      {bnd("NO=1, NAME='a', PROFILE=3, " + inlet), rec("Must be profile=0,1 or 2")},
      {bnd("NO=1, NAME='a', " + inlet),
       rec("### Inlet BC error : data error") + rec("Define profile=0,1 ro 2  in Inlet BC") +
           rec("profile=0: Uniform Vel. Profile") + rec("profile=1: User defined Vel. Profile") +
           rec("profile=2: Developed Vel. profile")},
  };
  for (const Fault& c : cases) {
    mb::reset();
    clear_output();
    EXPECT_EQ(stop_status([&] { read(c.text); }), 15);
    EXPECT_EQ(out(), c.lines + rec("STOP Subroutine name: module_boundary/inputdata"));
  }
}

TEST_F(BoundaryTest, StagnationStopsTheRunAfterItsChecks) {
  EXPECT_EQ(stop_status([&] { read(bnd("NO=1, NAME='a', KIND='stagnation', T=300., YS=1.,0.")); }), 15);
  // The missing pressure is reported for time point 1 before the stop, so a user sees the data
  // fault as well as the unsupported kind.
  EXPECT_EQ(out(), head(1, "stagnation") + rec("lack of data : ", "p", "(i)") + rec("i =", 1) +
                       rec("STOP Subroutine name: stagnation pressure BC not finished"));
  EXPECT_EQ(err(), "STOP 9999\n");
}

TEST_F(BoundaryTest, ConditionWordsOfWallTypeKindsAreAllReported) {
  const std::string rest = "U=0., V=0., W=0., T=300., YS=0.,0.";
  const std::string no_slip = "VEL='no-slip', ";
  // Two components, one RANS value and the scalar switch on, which makes the reader ask for the
  // RANS word.
  const BoundaryArgs scalars{2, 1, true};
  // Like Fault, with the reader's arguments added, since the RANS cases need the scalar switch.
  const struct {
    std::string text;
    BoundaryArgs args;
    std::string lines;
  } cases[] = {
      {bnd("NO=1, NAME='a', KIND='wall', " + no_slip + "CONC='Neumann', " + rest), {},
       rec("### error : data error") + rec("lack of data : ", "temp") + rec("(nml_chkchr0)")},
      // A word that matches nothing or several is reported, not left -999999.
      {bnd("NO=1, NAME='a', KIND='wall', VEL='xyz', TEMP='Neumann', CONC='Neumann', " + rest), {},
       rec("### error : data error") + rec("vel", " = ", "xyz       ") + rec("unknown word") + rec("(nml_chkchr0)")},
      {bnd("NO=1, NAME='a', KIND='firewall', TEMP='Neumann', CONC='Nm', " + rest), {},
       rec("### error : data error") + rec("lack of data : ", "vel") + rec("(nml_chkchr0)") +
           rec("### error : data error") + rec("conc", " = ", "Nm        ") + rec("unknown word") +
           rec("(nml_chkchr0)")},
      {bnd("NO=1, NAME='a', KIND='wall', " + no_slip + "TEMP='Neumann', CONC='Neumann', " + rest), scalars,
       rec("### error : data error") + rec("lack of data : ", "rans") + rec("(nml_chkchr0)")},
      // "Dirichlet" and "Neumann" against "Dirichlet", "Neumann", "log-law":
      // a blank after the first character ends the comparison.
      {bnd("NO=1, NAME='a', KIND='wall', " + no_slip + "TEMP='Neumann', CONC='Neumann', RANS=' D', " + rest),
       scalars,
       rec("### error : data error") + rec("rans", " = ", " D        ") + rec("ambiguous word") + rec("(nml_chkchr0)")},
  };
  for (const auto& c : cases) {
    mb::reset();
    clear_output();
    EXPECT_EQ(read(c.text, c.args), 1) << c.text;
    // The firewall case expects two reports, VEL missing and CONC unknown, from one read: a bad
    // word does not keep the later ones from being checked.
    EXPECT_EQ(out(), c.lines + closing()) << c.text;
  }
  // Without the scalar switch RANS is not read: row 4 stays unset.
  mb::reset();
  clear_output();
  // 'xyz' would be an unknown word if RANS were looked at, so a result of 0 proves that it is
  // skipped.
  ASSERT_EQ(read(bnd("NO=1, NAME='a', KIND='wall', " + no_slip + "TEMP='N', CONC='N', RANS='xyz', " + rest)), 0);
  EXPECT_EQ(kinds_of(1), (std::vector<int>{u, 1, 2, 2, u}));
  mb::reset();
  ASSERT_EQ(read(bnd("NO=1, NAME='a', KIND='wall', " + no_slip + "TEMP='N', CONC='N', RANS='log', " + rest),
                 scalars),
            0);
  // 'log' matches log-law by its prefix and gets code 3, the same code that log-law has for VEL.
  EXPECT_EQ(kinds_of(1), (std::vector<int>{u, 1, 2, 2, 3}));
}

TEST_F(BoundaryTest, CountingPassChecksSizesAndReadability) {
  // The pair after "ierr1 , ierr2" tells the causes apart: 1, 0 for a size beyond its capacity, as
  // NTIME=11 against 10, and 0, 1 for a group that cannot be read, here because of an item it does
  // not know.
  const Fault cases[] = {
      {bnd("NO=1, NAME='a', KIND='symmetric'") + bnd("NO=2, NAME='b', NTIME=11"),
       rec("### error : parameter error") + rec("mbctim", " =", 10) + rec("it must be >=", 11) +
           rec("reset ", "mbctim", " in ", "(module_boundary)    (inputdata)") + rec("(nml_chksiz)") +
           rec("ierr1 , ierr2", 1, 0) + rec("sequence no. of the namelist =", 2)},
      {bnd("NO=1, NAME='a', KIND='symmetric', PRESSURE=1."),
       rec("### error : read error") + rec("namelist = ", "boundary") + " iostat =#\n" + rec("(nml_errmsg0)") +
           rec("ierr1 , ierr2", 0, 1) + rec("sequence no. of the namelist =", 1)},
  };
  for (const Fault& c : cases) {
    mb::reset();
    clear_output();
    EXPECT_EQ(read(c.text), 1);
    // The iostat number is masked to '#', so the test does not depend on its value.
    EXPECT_EQ(mask_status(out()), c.lines + closing());
  }
  mb::reset();
  clear_output();
  // The braces set ncomp to 201 and nrans to 51, each one above its capacity. Both are reported
  // before the closing line.
  EXPECT_EQ(read(bnd("NO=1, NAME='a', KIND='symmetric'"), {201, 51}), 1);
  EXPECT_EQ(out(), rec("### error : parameter error") + rec("mcomp", " =", 200) + rec("it must be >=", 201) +
                       rec("reset ", "mcomp", " in ", "(module_boundary)    (inputdata)") + rec("(nml_chksiz)") +
                       rec("### error : parameter error") + rec("mrans", " =", 50) + rec("it must be >=", 51) +
                       rec("reset ", "mrans", " in ", "(module_boundary)    (inputdata)") + rec("(nml_chksiz)") +
                       closing());
  // The capacities themselves pass.
  mb::reset();
  clear_output();
  EXPECT_EQ(read(bnd("NO=1, NAME='a', KIND='symmetric', NTIME=10"), {200, 50}), 0) << out();
}

TEST_F(BoundaryTest, KindsWithoutSeriesOwnOneColumn) {
  // The counting pass sizes the table with the columns the storing pass
  // gives out, so no column is shared or beyond the table.
  const std::string inlet = "KIND='inlet', PROFILE=0, NTIME=2, TIME=0.,1., U=2*1., V=2*0., W=2*0., T=2*300., "
                            "YS=1.,0.,1.,0.";
  // The groups take 1 + 1 + 2 + 1 = 5 columns: only the inlet has a series, and the touch-inlets'
  // NTIME 4 and -2 and the symmetric's 0 have no effect. In the inlet's text, 2*1. is the namelist
  // form for the value 1. given twice.
  ASSERT_EQ(read(bnd("NO=1, NAME='a', NAME2='b', KIND='touchinlet', NTIME=4") +
                 bnd("NO=2, NAME='c', KIND='symmetric', NTIME=0") + bnd("NO=3, NAME='d', " + inlet) +
                 bnd("NO=4, NAME='e', NAME2='a', KIND='touchinlet', NTIME=-2")),
            0)
      << out();
  EXPECT_EQ(mb::bc_time_idx(1), 1);
  EXPECT_EQ(mb::bc_time_idx(2), 2);
  // bc_time_idx is the last column of a group, a running total: the inlet owns columns 3 and 4.
  EXPECT_EQ(mb::bc_time_idx(3), 4);
  EXPECT_EQ(mb::bc_time_idx(4), 5);
  EXPECT_EQ(mb::bc_value_tab.extent(2), 5);
  EXPECT_EQ(mb::bc_value_tab(1, 1), 1.0);  // the touch-inlet's identity
  EXPECT_EQ(mb::bc_value_tab(1, 5), 1.0);
  // Row 0 holds the time of a point in a series, here the second value of TIME=0.,1.
  EXPECT_EQ(mb::bc_value_tab(0, 4), 1.0);  // the inlet's second time point
}

TEST_F(BoundaryTest, StaticFaultEndsTheReaderAtTheNextGroup) {
  const std::string bad_static = bnd("NO=1, NAME='a', KIND='static', T=300., YS=1.,0.");
  const std::string lines = head(1, "static") + rec("lack of data : ", "p", "(i)") + rec("i =", 1);
  // Last group: the error flag without closing lines; the table is kept.
  EXPECT_EQ(read(bad_static), 1);
  EXPECT_EQ(out(), lines);
  EXPECT_EQ(mb::bc_kind_table(0, 1), -8);
  // The temperature was stored although the group lacks its pressure, so a caller must go by the
  // error flag and not by filled tables.
  EXPECT_EQ(mb::bc_value_now(5, 1), 300.0);
  mb::reset();
  clear_output();
  EXPECT_EQ(read(bad_static + bnd("NO=2, NAME='b', KIND='symmetric'")), 1);
  EXPECT_EQ(out(), lines + closing());
}

// The preprocessor's build of the reader.
class BoundaryPreTest : public BoundaryTest {
 protected:
  // The base set-up clears the module first; the build chosen after it then holds for every read()
  // in the test.
  void SetUp() override {
    BoundaryTest::SetUp();
    control::set_build(control::Build::pre);
  }
};

TEST_F(BoundaryPreTest, FirewallIsMinusSevenAndStagnationGoesOn) {
  ASSERT_EQ(read(bnd("NO=1, NAME='a', KIND='firewall', VEL='no-slip', TEMP='Neumann', CONC='Neumann', U=0., V=0.,"
                     " W=0., T=300., YS=0.,0.") +
                 bnd("NO=2, NAME='b', KIND='stagnation', T=300., P=1.e5, YS=1.,0.") +
                 bnd("NO=3, NAME='c', NAME2='c', KIND='touchinlet', ROT=0.,0.,1.,90.")),
            0)
      << out();
  // Here the firewall has a kind of its own in row 0 beside its condition words, while the
  // solver's build leaves that row unset and raises has_firewall, which stays false below.
  EXPECT_EQ(kinds_of(1), (std::vector<int>{-7, 1, 2, 2, u}));
  EXPECT_EQ(kinds_of(2)[0], -9);
  EXPECT_EQ(mb::bc_value_now(1, 2), 1.e5);
  // No self-touch test and no rotation matrix.
  EXPECT_EQ(kinds_of(3)[0], -6);
  // The group names itself as NAME2 and asks for 90 degrees, yet it is accepted and its rows stay
  // zero; the solver's build would stop on the name.
  EXPECT_EQ(now_of(3, 1, 9), std::vector<double>(9, 0.0));
  EXPECT_FALSE(has_firewall);
}

TEST_F(BoundaryPreTest, DevelopedInletProfileIsKept) {
  const std::string inlet = "KIND='inlet', PROFILE=2, U=1., V=0., W=0., T=300., YS=1.,0. ";
  EXPECT_EQ(read(bnd("NO=1, NAME='a', " + inlet)), 0);
  // The solver's build stops on this same profile with "Not yet supported".
  EXPECT_EQ(mb::inlet_profile, 2);
  EXPECT_EQ(out(), "");
}

TEST_F(BoundaryPreTest, FirewallTemperatureMustBeNeumann) {
  // This stop has status 1 and its own text on standard error, unlike the status 15 and "STOP
  // 9999" of the stops in the solver's build.
  EXPECT_EQ(stop_status([&] {
              read(bnd("NO=1, NAME='a', KIND='firewall', VEL='no-slip', TEMP='Dirichlet', CONC='Neumann'"));
            }),
            1);
  EXPECT_EQ(out(), rec(" ### EER: firewall must be use neumann condition"));
  EXPECT_EQ(err(), "STOP Stop at module_boundary\n");
  // Its own checks come before the wall plan.
  mb::reset();
  clear_output();
  EXPECT_EQ(read(bnd("NO=1, NAME='a', KIND='firewall', VEL='no-slip', TEMP='Neumann', CONC='Neumann', U=0., V=0.,"
                     " W=0., T=0., P=1., YS=0.,0.")),
            1);
  // Both faults are reported before the reader ends: T=0. fails the firewall's own check, even
  // with a Neumann temperature, and P is then refused as an item that a firewall does not take.
  // The numbers are floats because the printed digits depend on an item's type.
  EXPECT_EQ(out(), head(1, "firewall") + rec("t", "(i) = ", 0.0f) + rec("i =", 1) + rec("it must be > 0") +
                       head(1, "firewall", "### error-1 : data error") + rec("p(1)", " = ", 1.0f) +
                       rec("it can not be specified") + closing());
}

TEST_F(BoundaryPreTest, FaultsThatDifferInThePreprocessor) {
  const std::string wall = "KIND='wall', VEL='no-slip', TEMP='Neumann', CONC='Neumann', U=0., V=0., W=0., "
                           "T=0., YS=0.,0.";
  // The missing partner names that stop the solver's build with status 15 return the error flag
  // here, with the closing line and no STOP line. A repeated number has a different first line,
  // and NTIME=0 is a fault for a wall.
  const Fault cases[] = {
      {bnd("NO=5, NAME='a', KIND='periodic'"),
       rec(" EER: Boundary no. ", 5, " is periodic boundary", " its counter-BCs name must be defined") +
           rec(" Please input the name corresponding to grid file")},
      {bnd("NO=5, NAME='a', KIND='touchinlet'"),
       rec(" EER: Boundary no. ", 5, " is touch-inlet boundary", " its touching BC name must be specified by name2") +
           rec(" Input the name corresponding to grid file")},
      {bnd("NO=5, NAME='a', KIND='interface', VEL='no-slip', TEMP='Neumann', CONC='Neumann'"),
       rec(" EER: Boundary no. ", 5, " is [interface] boundary", " its pair BC name must be specified by [name2]") +
           rec(" Set [name2] in fort.1 , corresponding to grid file")},
      {bnd("NO=3, NAME='a', " + wall) + bnd("NO=3, NAME='b', " + wall),
       rec("  #### error : data error") + rec("no =", 3) + rec("this no. has been specified in previous line") +
           rec("sequence no. of the line =", 1)},
      {bnd("NO=3, NAME='a', NTIME=0, " + wall), head(3, "wall") + rec("ntime =", 0) + rec("it must be > 0")},
  };
  for (const Fault& c : cases) {
    mb::reset();
    clear_output();
    EXPECT_EQ(read(c.text), 1) << c.text;
    EXPECT_EQ(out(), c.lines + closing()) << c.text;
  }
}

}  // namespace
