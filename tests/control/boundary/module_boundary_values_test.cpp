// The value checks of the flow, pressure and wall plans with their exact
// lines, the storing of time series, the mass-fraction normalisation and
// balance, the second phase, and the module routines of the boundary stages.
#include <vector>

#include "boundary_fixture.hpp"

namespace {

using namespace testing_control;
namespace mb = module_boundary;

// The trailing comma lets each case append its own keys. No velocity, temperature or mass fraction
// is set here, so a case that leaves one out produces the corresponding lack-of-data line.
const std::string inlet1 = "NO=1, NAME='in', KIND='inlet', PROFILE=0, ";
// VEL, TEMP and CONC are left to each case because the wall checks depend on them: a Neumann
// temperature refuses a T of 300, for instance, while a transfer temperature asks for HTC.
const std::string wall1 = "NO=1, NAME='w', KIND='wall', ";

// One faulty control text with the exact output it must give. Cases are brace-initialised, so the
// member order matters and a case may stop after the lines.
struct Fault {
  std::string text;
  std::string lines;  // without the closing line
  // In order: species count, scalar count, a switch that is set whenever scalars are read, the
  // two-phase switch, and the positions of alph1 and alph2 in the scalar list. A case that needs
  // scalars or a second phase must give its own, such as {2, 1, true} for one scalar.
  BoundaryArgs args = {};
};

TEST_F(BoundaryTest, EveryCheckWritesItsLines) {
  const std::string inlet_head = head(1, "inlet");
  const std::string wall_head = head(1, "wall");
  // Replaces the usual headline when a value is given where the plan allows none, such as P on an
  // inlet or U on a free-slip wall.
  const std::string absent = "### error-1 : data error";
  // Satisfies the three velocity checks, so that a case reports just the later fault it is about.
  const std::string sv0 = "U=0., V=0., W=0., ";
  // Limits are tested on their edge: times 0, 10, 10 fail at i = 3 because 10 < 10 is false, and a
  // cycle of 10 fails against a span of 10. Value checks run before the sum check and do not stop
  // it. With only YS(1)=1. given, the second fraction is reported as lacking and still holds
  // undef_r, so the sum line prints 1 + undef_r. In value lines i,j is species and time point; in
  // sum lines it is the first and last position summed, here 1 and 2.
  const Fault cases[] = {
      // Time series.
      {bnd(inlet1 + "NTIME=3, TIME=0.,10.,10., U=3*1., V=3*0., W=3*0., T=3*300., YS=6*1."),
       inlet_head + rec("time(i-1),time(i) = ", 10.0f, 10.0f) + rec("time(i-1) must be < time(i)") + rec("i =", 3)},
      {bnd(inlet1 + "NTIME=2, TIME=0.,10., CYCLE=10., U=2*1., V=2*0., W=2*0., T=2*300., YS=4*1."),
       inlet_head + rec("cycle = ", 10.0f) + rec("it must be > time(ntime)-time(1)") +
           rec("time(ntime)-time(1) = ", 10.0f)},
      {bnd(inlet1 + "CYCLE=0., U=1., V=0., W=0., T=300., YS=1.,1."),
       inlet_head + rec("cycle = ", 0.0f) + rec("it must be > time(ntime)-time(1)") +
           rec("time(ntime)-time(1) = ", 0.0f)},
      // The solver's NTIME message has no head; the plan goes on.
      {bnd(inlet1 + "NTIME=0, U=1., V=0., W=0., T=300., YS=1.,1."),
       rec("### error : data error") + rec("ntime =", 0) + rec("it must be > 0")},
      // Flow plan.
      {bnd(inlet1 + "V=0., W=0., T=300., YS=1.,1."),
       inlet_head + rec("lack of data : ", "u", "(i)") + rec("i =", 1)},
      {bnd(inlet1 + sv0 + "T=0., YS=1.,1."),
       inlet_head + rec("t", "(i) = ", 0.0f) + rec("i =", 1) + rec("it must be > 0")},
      {bnd(inlet1 + sv0 + "T=300., YS=2.,-1."),
       inlet_head + rec("ys", "(i,j) = ", -1.0f) + rec("i,j =", 2, 1) + rec("it must be >= 0")},
      {bnd(inlet1 + sv0 + "T=300., YS=1.,1., P=1.e5"),
       head(1, "inlet", absent) + rec("p(1)", " = ", 1.e5f) + rec("it can not be specified")},
      {bnd("NO=1, NAME='o', KIND='outlet', " + sv0 + "T=300., YS=1.,1., P=0."),
       head(1, "outlet") + rec("p", "(i) = ", 0.0f) + rec("i =", 1) + rec("it must be > 0")},
      {bnd(inlet1 + sv0 + "T=300., YS=1.,1., VSGM=0.5"),
       inlet_head + rec("lack of data : ", "vsgm(2)")},
      {bnd(inlet1 + sv0 + "T=300., YS=1.,1., VSGM=0.5,-1."),
       inlet_head + rec("vsgm(2)", " = ", -1.0f) + rec("it must be > 0")},
      {bnd(inlet1 + sv0 + "T=300., YS=1.,1."), inlet_head + rec("lack of data : ", "aks", "(i,j)") + rec("i,j =", 1, 1),
       {2, 1, true}},
      // Several faults of one group, in plan order.
      {bnd(inlet1 + "W=0., YS=1.,1., P=2."),
       inlet_head + rec("lack of data : ", "u", "(i)") + rec("i =", 1) + inlet_head +
           rec("lack of data : ", "v", "(i)") + rec("i =", 1) + inlet_head + rec("lack of data : ", "t", "(i)") +
           rec("i =", 1) + head(1, "inlet", absent) + rec("p(1)", " = ", 2.0f) + rec("it can not be specified")},
      // Mass fractions that cannot be normalised or balanced.
      {bnd(inlet1 + sv0 + "T=300., YS=0.,0."),
       rec("### error : data error") + rec("sum of ys(i-j) = ", 0.0f) + rec("BC no. =", 1) + rec("BC kind :", "inlet") +
           rec("it must be > 0") + rec("i,j =", 1, 2)},
      {bnd(wall1 + "VEL='no-slip', TEMP='Neumann', CONC='Neumann', " + sv0 + "T=0., YS=0.5,0.5"),
       rec("### error : data error") + rec("sum of ys(i-j) = ", 1.0f) + rec("BC no. =", 1) + rec("BC kind :", "wall") +
           rec("it must be = 0") + rec("i,j =", 1, 2)},
      // Wall plan.
      {bnd(wall1 + "VEL='no-slip', TEMP='Neumann', CONC='Dirichlet', " + sv0 + "T=0., YS(1)=1."),
       wall_head + rec("lack of data : ", "ys", "(i,j)") + rec("i,j =", 2, 1) + rec("### error : data error") +
           rec("sum of ys(i-j) = ", 1.0f + control::undef_r) + rec("BC no. =", 1) + rec("BC kind :", "wall") +
           rec("it must be > 0") + rec("i,j =", 1, 2)},
      {bnd(wall1 + "VEL='free-slip', TEMP='Neumann', CONC='Neumann', U=1., T=0., YS=0.,0."),
       head(1, "wall", absent) + rec("u(1)", " = ", 1.0f) + rec("it can not be specified")},
      {bnd(wall1 + "VEL='no-slip', TEMP='Neumann', CONC='Neumann', T=0., YS=0.,0."),
       wall_head + rec("lack of data : ", "u", "(i)") + rec("i =", 1) + wall_head +
           rec("lack of data : ", "v", "(i)") + rec("i =", 1) + wall_head + rec("lack of data : ", "w", "(i)") +
           rec("i =", 1)},
      {bnd("NO=1, NAME='i', NAME2='j', KIND='interface', VEL='no-slip', TEMP='Neumann', CONC='Neumann', " + sv0 +
           "T=300., YS=0.,0."),
       head(1, "interface", absent) + rec("t(1)", " = ", 300.0f) + rec("it can not be specified")},
      {bnd(wall1 + "VEL='no-slip', TEMP='transfer', CONC='Neumann', " + sv0 + "T=300., YS=0.,0."),
       wall_head + rec("lack of data : ", "htc")},
      {bnd(wall1 + "VEL='no-slip', TEMP='transfer', CONC='Neumann', HTC=0., " + sv0 + "T=300., YS=0.,0."),
       wall_head + rec("htc", " = ", 0.0f) + rec("it must be > 0")},
      {bnd(wall1 + "VEL='no-slip', TEMP='Neumann', CONC='transfer', MTC=-2., " + sv0 + "T=300., YS=1.,0."),
       wall_head + rec("mtc", " = ", -2.0f) + rec("it must be > 0")},
      {bnd(wall1 + "VEL='no-slip', TEMP='Neumann', CONC='Neumann', RANS='Neumann', AKS=1., " + sv0 + "T=0., YS=0.,0."),
       head(1, "wall", absent) + rec("aks(1)", " = ", 1.0f) + rec("it can not be specified"), {2, 1, true}},
      {bnd(wall1 + "VEL='no-slip', TEMP='Neumann', CONC='Neumann', RANS='Dirichlet', AKS=-1., " + sv0 +
           "T=0., YS=0.,0."),
       wall_head + rec("aks", "(i,j) = ", -1.0f) + rec("i,j =", 1, 1) + rec("it must be >= 0"), {2, 1, true}},
      // Pressure plan (a static group that is not the last).
      {bnd("NO=1, NAME='s', KIND='static', T=300., P=-1., YS=1.,0.") + bnd("NO=2, NAME='t', KIND='symmetric'"),
       head(1, "static") + rec("p", "(i) = ", -1.0f) + rec("i =", 1) + rec("it must be > 0")},
      // Second phase.
      {bnd(inlet1 + sv0 + "T=300., YS=1.,1., U2=0., V2=0., W2=0., T2=300., YS2=0.,0."),
       rec("### error : data error in E2P model") + rec("sum of ys2(i-j) = ", 0.0f) + rec("BC no. =", 1) +
           rec("BC kind :", "inlet") + rec("it must be > 0") + rec("i,j =", 1, 2),
       {2, 0, false, true}},
      {bnd(inlet1 + sv0 + "T=300., YS=1.,1., V2=0., W2=0., T2=300., YS2=1.,0."),
       inlet_head + rec("lack of data : ", "u2", "(i)") + rec("i =", 1), {2, 0, false, true}},
  };
  for (const Fault& c : cases) {
    // The module keeps its tables in namespace variables, so without this reset and the cleared
    // output a case would see what the previous one left behind.
    mb::reset();
    clear_output();
    // The result is a flag and not a count: the case with four faults also returns 1.
    EXPECT_EQ(read(c.text, c.args), 1) << c.text;
    // The whole output is compared, so the order of the faults counts as well as their text, and
    // the closing line must appear once, after the last of them.
    EXPECT_EQ(out(), c.lines + closing()) << c.text;
  }
}

TEST_F(BoundaryTest, InterfaceWithDirichletTemperatureWritesOnStandardOutput) {
  std::string message;
  // Unit 12 serves as the error unit and goes to a file, which separates what is written there
  // from what is written on unit 6.
  ASSERT_EQ(runtime::units::connect(12, "errors.txt", message), 0) << message;
  // The shortened word 'Dir' is accepted and reported in full, padded to ten columns, as the
  // expected lines show.
  control_file(bnd("NO=1, NAME='i', NAME2='j', KIND='interface', VEL='no-slip', TEMP='Dir', CONC='Neumann'"));
  int ierr = 0;
  bool off = false;
  // Called directly instead of through read, because the test needs its own error unit. The 2 and
  // 0 after the units are the species and scalar counts.
  mb::inputdata(10, 6, 12, 2, 0, off, off, has_firewall, 1, 2, ierr);
  EXPECT_EQ(ierr, 1);
  // Closed before the file is read back, so that everything written to the unit is in it.
  ASSERT_TRUE(runtime::units::close(12, message)) << message;
  // The message itself goes to unit 6; only the closing line reaches the error unit.
  EXPECT_EQ(out(), rec("### error : data error") + rec("temp =", "Dirichlet ") + rec("it can not be = ", "Dirichlet "));
  EXPECT_EQ(read_file("errors.txt"), closing());
}

TEST_F(BoundaryTest, PeriodicAndTouchInletTakeOneTimePoint) {
  ASSERT_EQ(read(bnd("NO=1, NAME='a', NAME2='b', KIND='periodic', NTIME=5, TIME=0.,1.,2.,3.,4.")), 0) << out();
  // Five times are given, yet the domain ends at column 1: the series is cut to one point and the
  // table gets a single column.
  EXPECT_EQ(mb::bc_time_idx(1), 1);
  EXPECT_EQ(mb::bc_value_tab.extent(2), 1);
}

// Copies rows from..to, both included, of column c; a range with from above to gives an empty
// vector. Row 0 can be asked for, since the tables start there.
std::vector<double> column(const runtime::farray<double, 2>& t, int c, int from, int to) {
  std::vector<double> v;
  for (int m = from; m <= to; ++m) v.push_back(t(m, c));
  return v;
}

TEST_F(BoundaryTest, TimeSeriesFillTheDomainsColumns) {
  const BoundaryArgs args{2, 2, true};
  // The four domains have 1, 3, 2 and 2 time points, so a wrong column offset in one of them
  // shifts the values expected of the next.
  const std::string text =
      bnd("NO=1, NAME='s', KIND='symmetric'") +
      bnd("NO=2, NAME='in', KIND='inlet', PROFILE=0, NTIME=3, TIME=0.,10.,20., CYCLE=30., U=1.,2.,3., V=3*0.,"
          " W=3*0.5, T=300.,310.,320., YS=2.,2., 1.,3., 0.,4., AKS=0.1,0.2, 0.3,0.4, 0.5,0.6, VSGM=0.1,0.2") +
      bnd("NO=3, NAME='w', KIND='wall', VEL='no-slip', TEMP='Neumann', CONC='Neumann', RANS='Neumann', NTIME=2,"
          " TIME=0.,5., U=2*0., V=2*0., W=2*0., T=2*0., YS=3.e-5,-6.e-5, 0.,0.") +
      bnd("NO=4, NAME='o', KIND='outlet', NTIME=2, TIME=1.,2., U=2*0., V=2*0., W=2*0., T=2*300., P=1.,2.,"
          " YS=4*1., AKS=1.,2.,3.,4.");
  ASSERT_EQ(read(text, args), 0) << out();
  // Row 1 is pressure, rows 2 to 4 velocity and row 5 temperature, followed by two fractions and
  // two scalars: 5 + 2 + 2 = 9. Row 0 comes on top of these.
  EXPECT_EQ(mb::bc_nval, 9);
  // Running totals of the time points: domain i owns columns bc_time_idx(i-1)+1 to bc_time_idx(i).
  // The inlet, domain 2, has 2 to 4. The symmetric domain takes one column although it gives no
  // NTIME.
  EXPECT_EQ((std::vector<int>{mb::bc_time_idx(0), mb::bc_time_idx(1), mb::bc_time_idx(2), mb::bc_time_idx(3),
                              mb::bc_time_idx(4)}),
            (std::vector<int>{0, 1, 4, 6, 8}));
  // Inlet: three columns, fractions normalised per time point.
  EXPECT_EQ(column(mb::bc_value_tab, 2, 0, 7), (std::vector<double>{0, 0, 1, 0, 0.5, 300, 0.5, 0.5}));
  // Row 0 holds the time of the column. The fractions 1 and 3 are divided by their sum, 4, giving
  // 0.25 and 0.75.
  EXPECT_EQ(column(mb::bc_value_tab, 3, 0, 7), (std::vector<double>{10, 0, 2, 0, 0.5, 310, 0.25, 0.75}));
  EXPECT_EQ(column(mb::bc_value_tab, 4, 0, 7), (std::vector<double>{20, 0, 3, 0, 0.5, 320, 0, 1}));
  // Input is read in single precision and stored in double, so the expected values need the f
  // suffix: 0.6f and 0.6 differ as doubles.
  EXPECT_EQ(column(mb::bc_value_tab, 4, 8, 9), (std::vector<double>{0.5f, 0.6f}));
  // This table has one column per domain. After reading it holds the first time point, and row 0
  // carries the cycle length, 30, instead of a time.
  EXPECT_EQ(column(mb::bc_value_now, 2, 0, 9), (std::vector<double>{30, 0, 1, 0, 0.5, 300, 0.5, 0.5, 0.1f, 0.2f}));
  EXPECT_EQ(mb::bc_coef(3, 2), 0.1f);
  EXPECT_EQ(mb::bc_coef(4, 2), 0.2f);
  // Neumann wall: the value of largest magnitude takes the balance;
  // its scalars are zero at every time point.
  EXPECT_NEAR(mb::bc_value_tab(6, 5), 3.e-5, 1e-12);
  // Column 5 is the wall's first time point. Its fractions 3e-5 and -6e-5 sum to -3e-5; taking
  // that from the second, the larger in magnitude, leaves -3e-5 and a total of zero.
  EXPECT_NEAR(mb::bc_value_tab(7, 5), -3.e-5, 1e-12);
  EXPECT_EQ(column(mb::bc_value_tab, 6, 6, 9), std::vector<double>(4, 0.0));
  EXPECT_EQ(column(mb::bc_value_tab, 5, 8, 9), std::vector<double>(2, 0.0));
  // The wall gives no CYCLE, which is stored as -1.
  EXPECT_EQ(mb::bc_value_now(0, 3), -1.0);
  // Outlet: the second scalar block in the second column.
  EXPECT_EQ(column(mb::bc_value_tab, 8, 0, 9), (std::vector<double>{2, 2, 0, 0, 0, 300, 0.5, 0.5, 3, 4}));
  // The first outlet time point supplies the current values, hence scalars 1 and 2 here against 3
  // and 4 in the last column of the series.
  EXPECT_EQ(column(mb::bc_value_now, 4, 1, 9), (std::vector<double>{1, 0, 0, 0, 300, 0.5, 0.5, 1, 2}));
}

TEST_F(BoundaryTest, SecondPhaseIsStoredWithTheTwoPhaseSwitch) {
  // The last two numbers put alph1 and alph2 at scalar positions 1 and 2. The wall's Dirichlet
  // values 0.25 and 0.75 are chosen to add up to 1, as this switch requires.
  const BoundaryArgs args{2, 2, true, true, 1, 2};
  const std::string text =
      bnd("NO=1, NAME='in', KIND='inlet', PROFILE=0, U=1., V=0., W=0., T=300., YS=1.,1., AKS=0.5,0.5,"
          " U2=4., V2=5., W2=6., T2=350., YS2=1.,3., VSGM2=0.3,0.4, HTC2=9.") +
      bnd("NO=2, NAME='w', KIND='wall', VEL='no-slip', TEMP='Dirichlet', CONC='Neumann', RANS='Dirichlet',"
          " U=0., V=0., W=0., T=300., YS=0.,0., U2=0., V2=0., W2=0., T2=300., YS2=0.,0., AKS=0.25,0.75");
  ASSERT_EQ(read(text, args), 0) << out();
  // The second phase uses the same row layout. Its pressure row stays 0, YS2 of 1 and 3 becomes
  // 0.25 and 0.75, and the scalars are those given by AKS for the first phase.
  EXPECT_EQ(column(mb::bc_value_now2, 1, 0, 9), (std::vector<double>{-1, 0, 4, 5, 6, 350, 0.25, 0.75, 0.5, 0.5}));
  // Coefficient row 1 holds the heat transfer coefficient, and the VSGM2 pair starts at row 3.
  EXPECT_EQ(mb::bc_coef2(1, 1), 9.0);
  EXPECT_EQ(mb::bc_coef2(3, 1), 0.3f);
  EXPECT_EQ(column(mb::bc_value_now2, 2, 5, 9), (std::vector<double>{300, 0, 0, 0.25, 0.75}));
}

TEST_F(BoundaryTest, PhaseFractionsOfADirichletScalarMustSumToOne) {
  // With alph1 at position 3 and alph2 at position 1, the middle scalar takes no part in the sum.
  const BoundaryArgs args{2, 3, true, true, 3, 1};
  const std::string wall = wall1 + "VEL='no-slip', TEMP='Neumann', CONC='Neumann', RANS='Dirichlet', U=0., V=0.,"
                                   " W=0., T=0., YS=0.,0., U2=0., V2=0., W2=0., T2=300., YS2=0.,0., ";
  // The fractions are 0.6 and 0.3, which make 0.9 and end the program with status 15. The later
  // NAME replaces the one in the prefix, and its leading blanks are dropped in the message.
  EXPECT_EQ(stop_status([&] { read(bnd(wall + "NAME='  w', AKS=0.3,0.5,0.6"), args); }), 15);
  EXPECT_EQ(out(), rec("### error : alph1+alph2 must be equal to 1.0 at BC") + rec("  MSG : BC name :", "w") +
                       rec("  alph1+alph2= ", 0.3f + 0.6f) +
                       rec("STOP Subroutine name: module_boundary/namelist &boundary"));
  // The stop leaves the read half done, so the module must be reset before the next one.
  mb::reset();
  clear_output();
  EXPECT_EQ(read(bnd(wall + "AKS=0.3,0.5,0.7"), args), 0) << out();
  // A position outside the scalar list is refused before it is used.
  mb::reset();
  clear_output();
  // Position 4 lies beyond the three scalars. The fractions are the ones just accepted, so only
  // the position can cause the stop.
  EXPECT_EQ(stop_status([&] { read(bnd(wall + "AKS=0.3,0.5,0.7"), {2, 3, true, true, 4, 1}); }), 15);
  EXPECT_EQ(out(), rec("### error : data error") +
                       rec("position of alph1 =", 4, "it must be >= 1 and <= nrans =", 3) +
                       rec("STOP Subroutine name: module_boundary/namelist &boundary"));
  // The preprocessor's build makes no such check.
  mb::reset();
  clear_output();
  control::set_build(control::Build::pre);
  // The same 0.9 that stopped the program above is read without error here.
  EXPECT_EQ(read(bnd(wall + "AKS=0.3,0.5,0.6"), args), 0) << out();
}

TEST_F(BoundaryTest, SetnowInterpolatesDomainsWithSeveralPoints) {
  // Domain 1 has two points, domain 2 one point, domain 3 only a rotation, and domain 4 repeats
  // domain 1 with a cycle of 20, so that the two can be compared past the last time.
  const std::string text =
      bnd("NO=1, NAME='a', KIND='outlet', NTIME=2, TIME=0.,10., P=1.,3., U=2*0., V=2*0., W=2*0., T=2*300., YS=4*1.") +
      bnd("NO=2, NAME='b', KIND='outlet', P=5., U=0., V=0., W=0., T=300., YS=2*1.") +
      bnd("NO=3, NAME='c', NAME2='d', KIND='periodic', ROT=0.,0.,1.,90.") +
      bnd("NO=4, NAME='e', KIND='outlet', NTIME=2, TIME=0.,10., CYCLE=20., P=1.,3., U=2*0., V=2*0., W=2*0.,"
          " T=2*300., YS=4*1.");
  ASSERT_EQ(read(text), 0) << out();
  mb::setnow(2.5);
  // A quarter of the way from 0 to 10: 1 + 0.25 * (3 - 1) = 1.5. Domain 4 gives the same, since
  // the cycle makes no difference inside the series.
  EXPECT_DOUBLE_EQ(mb::bc_value_now(1, 1), 1.5);
  EXPECT_EQ(mb::bc_value_now(1, 2), 5.0);
  EXPECT_DOUBLE_EQ(mb::bc_value_now(1, 4), 1.5);
  mb::setnow(15.0);
  // Past its last time a domain without a cycle holds its last value.
  EXPECT_EQ(mb::bc_value_now(1, 1), 3.0);
  // With a cycle of 20, the value runs from 3 at time 10 back to 1 at time 20, so time 15 is
  // halfway and gives 2.
  EXPECT_DOUBLE_EQ(mb::bc_value_now(1, 4), 2.0);
  // Row 0 is not interpolated: setnow needs the cycle length again at its next call.
  EXPECT_EQ(mb::bc_value_now(0, 4), 20.0);

  // Rotation matrices, column by column, for the periodic domain only.
  runtime::farray<double, 3> m(runtime::bounds(3), runtime::bounds(3), runtime::bounds(4));
  // A marker value that shows which domains' matrices were left untouched.
  m.fill(7.0);
  mb::set_rotmtrx(4, m);
  // The cosine of 90 degrees is zero only up to rounding, hence the tolerance. The sine stands
  // with a plus sign at (1, 2) and a minus sign at (2, 1).
  EXPECT_NEAR(m(1, 1, 3), 0.0, 1e-12);
  EXPECT_NEAR(m(2, 1, 3), -1.0, 1e-12);
  EXPECT_NEAR(m(1, 2, 3), 1.0, 1e-12);
  EXPECT_EQ(m(3, 3, 3), 1.0);
  EXPECT_EQ(m(1, 1, 1), 7.0);
  // The count passed must equal the four domains read; 3 ends the program even though the array is
  // large enough.
  EXPECT_EQ(stop_status([&] { mb::set_rotmtrx(3, m); }), 15);
  EXPECT_EQ(out(), rec("### program error -1- ", "(module_boundary)    ", "(set_rotmtrx)") +
                       rec("STOP Subroutine name: module_boundary/set_rotmtrx"));

  // Count checks of the boundary stages.
  clear_output();
  // Both counts match the read and must pass silently, because any line from them would break the
  // exact comparison below.
  mb::chkncomp(2, "(bc_setbnd)");
  mb::chknrans(0, "(bc_setbnd)");
  EXPECT_EQ(stop_status([&] { mb::chknrans(1, "(bc_setbnd)"); }), 15);
  EXPECT_EQ(out(), rec("### program error -1- ", "(module_boundary)    ", "(chknrans)") + rec("sbnm=", "(bc_setbnd)") +
                       rec("STOP Subroutine name: module_boundary/chknrans"));
}

TEST_F(BoundaryTest, RoutinesNeedTheReaderToHaveRun) {
  // Set by hand, without a read, so that there is a domain to work on but no record that the
  // reader ran.
  mb::bc_count = 1;
  EXPECT_EQ(stop_status([] { mb::setnow(0.0); }), 15);
  EXPECT_EQ(out(), rec("### program error -1- ", "(module_boundary)    (setnow)", "(modutl_chkset)") +
                       rec("id,jset,iset=", ">", 1, 0) + rec("STOP Subroutine name: modutl_setnow"));
  // No domains: nothing to do, nothing checked.
  mb::bc_count = 0;
  mb::setnow(0.0);
}

}  // namespace
