// The initial groups: common, fluid and solid checks, the end-of-file
// checks against the materials, and the restart that reads none.
#include "pre/input/read_initial.hpp"

#include "pre/pre_harness.hpp"

namespace {

// Sets up material tables by hand, runs the reader of the initial groups over a control file and
// compares the messages and returned values. Most tests go through run(), which calls read_initial
// as a fresh start; two call nml_init directly, because only its arguments give back the values
// read. The groups are checked one by one against the material tables, and at the end of the file
// the tables are checked for materials that got no group. The tables and the turbulence switch are
// module variables, so a test must set them before it reads.
class InitialGroups : public testing_pre::PreTest {
 protected:
  // Materials as the fluid and solid groups leave them.
  static void materials(std::initializer_list<int> fluids, std::initializer_list<int> solids) {
    // The counts come first because the table bounds below are taken from them.
    module_material::nflud = static_cast<int>(fluids.size());
    module_material::nsold = static_cast<int>(solids.size());
    module_material::fluid_mat.allocate(runtime::bounds(module_material::nflud));
    module_material::solid_mat.allocate(runtime::bounds(module_material::nsold));
    int i = 0;
    // The tables count from 1, so the index is raised before it is used: the first number goes to
    // entry 1.
    for (int f : fluids) module_material::fluid_mat(++i).imat_u = f;
    i = 0;
    for (int s : solids) module_material::solid_mat(++i).imat_u = s;
  }
  // read_initial from START -1; returns ierr.
  int run(const std::string& text, int ncomp = 2, int nrans = 2) {
    control_file(text);
    control::err_unit = 0;  // errors on standard error, the solid notes on the console
    pre::GridCounts c;
    c.NCOMP = ncomp;
    c.NRANS = nrans;
    int start = -1;
    int ierr = -1;
    read_initial(c, start, ierr);
    // START goes from -1 to 0 in faulty runs as well, so this holds for each call of run().
    EXPECT_EQ(start, 0);
    return ierr;
  }
  // The lines of a fault, then the two closing lines.
  static std::string fault(const std::string& lines) { return lines + " (nml_init)\n (read_initial)\n"; }
};

// Two mass fractions, to match the default of two components in run().
const std::string fluid1 = " &initial IMAT_U=1, T=300., P=1.e5, U=1., V=0., W=0., YS=0.2,0.8, DENS=1.2 /\n";
// A solid needs no more than its number and a temperature; the fluid quantities are not asked for.
const std::string solid2 = " &initial IMAT_U=-2, T=300. /\n";
const std::string data_error = " ### error : data error\n";

TEST_F(InitialGroups, RestartReadsNoGroup) {
  materials({1}, {});
  // The file has no initial group although fluid 1 exists. A fresh start would be refused here, so
  // ierr 0 shows that the groups were not looked for.
  control_file(" &model /\n");
  pre::GridCounts c;
  c.NCOMP = 2;
  c.NRANS = 2;
  int start = 5;
  int ierr = -1;
  read_initial(c, start, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(start, 5);
  EXPECT_EQ(out() + err(), "");
}

TEST_F(InitialGroups, FluidAndSolidGroupsAccepted) {
  materials({1}, {-2});
  EXPECT_EQ(run(fluid1 + solid2), 0);
  // The note appears although the solid group gives none of the listed quantities.
  EXPECT_EQ(out(), "  ### ATT: Solid material\n  [&initial: ys,p,u,v,w,vsgm,dens,aks]are NEGLECTED\n");
  EXPECT_EQ(err(), "");
}

TEST_F(InitialGroups, OutFieldsHoldTheLastAcceptedGroup) {
  materials({1, 3}, {});
  // Without this switch the AKS values would come back as zeros and the last check could not tell
  // the groups apart.
  module_model::ke_or_rsm = true;
  control_file(" &initial IMAT_U=1, T=300., P=1.e5, U=1., V=0., W=0., YS=0.2,0.8, DENS=1.2, AKS=1.,1. /\n"
               " &initial IMAT_U=3, T=310., P=2.e5, U=4., V=5., W=6., YS=1.,0., DENS=1.1,\n"
                        " VSGM=0.5,0.25, AKS=0.1,0.2 /\n");
  double t = 0.0, p = 0.0;
  std::array<double, 2> ys{}, aks{};
  std::array<double, 3> uvw{};
  // Filled with a value that differs from both the group's numbers and zero, so that an untouched
  // array is noticed.
  std::array<double, 2> vsgm{-1.0, -1.0};
  int ierr = -1;
  nml_init(2, 2, t, ys, p, uvw, vsgm, aks, ierr);
  ASSERT_EQ(ierr, 0) << out();
  EXPECT_EQ(t, 310.0);
  EXPECT_EQ(p, 2.e5);
  EXPECT_EQ(uvw, (std::array<double, 3>{4.0, 5.0, 6.0}));
  EXPECT_EQ(ys, (std::array<double, 2>{1.0, 0.0}));
  EXPECT_EQ(vsgm, (std::array<double, 2>{0.5, 0.25}));
  EXPECT_EQ(aks, (std::array<double, 2>{0.1, 0.2}));
}

TEST_F(InitialGroups, VsgmNotGivenIsZeroAndAksWithoutTurbulenceIsZero) {
  materials({1}, {});
  // AKS=-5.0 would be refused with a turbulence model on. With it off the value is neither tested
  // nor kept, and the 9.0 put in aks below is replaced by 0.0.
  control_file(" &initial IMAT_U=1, T=300., P=1.e5, U=1., V=0., W=0., YS=1.0, DENS=1.2, AKS=-5.0 /\n");
  double t = 0.0, p = 0.0;
  std::array<double, 1> ys{};
  std::array<double, 2> aks{9.0, 9.0};
  std::array<double, 3> uvw{};
  std::array<double, 2> vsgm{-1.0, -1.0};
  int ierr = -1;
  nml_init(1, 2, t, ys, p, uvw, vsgm, aks, ierr);
  ASSERT_EQ(ierr, 0) << out();
  EXPECT_EQ(vsgm, (std::array<double, 2>{0.0, 0.0}));
  EXPECT_EQ(aks, (std::array<double, 2>{0.0, 0.0}));
}

TEST_F(InitialGroups, FaultsOfOneGroup) {
  materials({1}, {-2});
  // Left without the closing slash so that a case can add keys. A key given again replaces the
  // earlier value: DENS=1.2 followed by DENS=-1. is tested as -1, and YS(1)=-0.5 changes the first
  // fraction only.
  const std::string ok = " &initial IMAT_U=1, T=300., P=1.e5, U=1., V=0., W=0., YS=0.2,0.8, DENS=1.2";
  // Each group reports its first fault only, so the cases also fix the order of the checks. With
  // just IMAT_U and T given, DENS is reported although YS, P and the velocities are absent too;
  // with DENS and one fraction given, the report moves on to ys(2). VSGM may be left out, but once
  // begun it needs both values, each above zero.
  struct Case {
    std::string groups;
    std::string lines;
  } cases[] = {
      {" &initial T=300. /\n", data_error + " lack of data : IMAT_U\n"},
      {" &initial IMAT_U=0, T=300. /\n", " ### ERR: IMAT_U=0 is NOT supported\n ### IMAT_U > 0 or IMAT_U < 0\n"},
      // A number that no material has is refused at once.
      {fluid1 + " &initial IMAT_U=7, T=300. /\n" + solid2,
       data_error + " IMAT_U =           7\n no fluid or solid group has this material number\n"},
      {fluid1 + solid2 + " &initial IMAT_U=-2, T=280. /\n",
       data_error + " IMAT_U =          -2\n this IMAT_U have been defined\n"},
      {" &initial IMAT_U=-2 /\n", data_error + " lack of data : t\n"},
      {" &initial IMAT_U=-2, T=0. /\n", data_error + " t =    0.0000000000000000     \n it must be > 0\n"},
      {" &initial IMAT_U=1, T=300. /\n", data_error + " lack of data : dens\n"},
      {ok + ", DENS=-1. /\n", data_error + " dens =   -1.0000000000000000     \n it must be > 0\n"},
      {" &initial IMAT_U=1, T=300., DENS=1.2, YS=0.2 /\n", data_error + " lack of data : ys(ICOM)\n ICOM =           2\n"},
      {ok + ", YS(1)=-0.5 /\n",
       data_error + " ys(ICOM) =  -0.50000000000000000     \n ICOM =           1\n it must be >= 0\n"},
      {ok + ", YS=0.,0. /\n",
       data_error + " ys =    0.0000000000000000        0.0000000000000000     \n sum of them must be > 0\n"},
      {ok + ", P=0. /\n", data_error + " p =    0.0000000000000000     \n it must be > 0\n"},
      {" &initial IMAT_U=1, T=300., P=1.e5, U=1., W=0., YS=0.2,0.8, DENS=1.2 /\n",
       data_error + " lack of data : v\n"},
      {ok + ", VSGM=-1. /\n", data_error + " vsgm(1) =   -1.0000000000000000     \n it must be > 0\n"},
      {ok + ", VSGM=1. /\n", data_error + " lack of data : vsgm(2)\n"},
      {ok + ", VSGM=1.,0. /\n", data_error + " vsgm(2) =    0.0000000000000000     \n it must be > 0\n"},
  };
  for (const Case& c : cases) {
    clear_output();
    EXPECT_EQ(run(c.groups), 1) << c.groups;
    // Only the error stream is compared, because a solid group accepted before the fault writes
    // its note on the console.
    EXPECT_EQ(err(), fault(c.lines)) << c.groups;
  }
}

TEST_F(InitialGroups, TurbulenceValuesWithKeOrRsm) {
  materials({1}, {});
  module_model::ke_or_rsm = true;
  const std::string ok = " &initial IMAT_U=1, T=300., P=1.e5, U=1., V=0., W=0., YS=0.2,0.8, DENS=1.2";
  // Two turbulence quantities are expected by default, so a single AKS value leaves the second one
  // lacking.
  EXPECT_EQ(run(ok + ", AKS=0.1 /\n"), 1);
  EXPECT_EQ(err(), fault(data_error + " lack of data : aks(IMD)\n IMD =           2\n"));
  clear_output();
  EXPECT_EQ(run(ok + ", AKS=0.1,-0.1 /\n"), 1);
  EXPECT_EQ(err(), fault(data_error + " aks(IMD) =  -0.10000000000000001     \n it must be >= 0\n IMD =           2\n"));
  clear_output();
  // Zero is allowed for AKS, unlike VSGM, where it is a fault.
  EXPECT_EQ(run(ok + ", AKS=0.1,0.0 /\n"), 0);
  EXPECT_EQ(err(), "");
}

TEST_F(InitialGroups, EndOfFileChecks) {
  // In the last case each material has its group, yet the run is refused because there is no fluid
  // at all.
  struct Case {
    std::vector<int> fluids, solids;
    std::string groups;
    std::string lines;
  } cases[] = {
      {{1, 3}, {}, fluid1,
       " ### ERR-1: IMAT_U=           3  Initial condition is NOT specified in namelist/initial\n"},
      {{1}, {-2, -4}, fluid1 + solid2,
       " ### ERR-2: IMAT_U=          -4  Initial condition is NOT specied in namelist/initial\n"},
      {{}, {}, "", " ### ERR: namelist/initial must be specified\n"},
      {{}, {-2}, solid2, " ### ERR: NO fluid field exists\n ### ERR: This case is NOT supported yet\n"},
  };
  for (const Case& c : cases) {
    clear_output();
    // Clears the tables of the preceding case before they are allocated with new sizes. The helper
    // materials() cannot be used here: it takes initializer lists, and the cases hold vectors.
    module_material::reset();
    module_material::nflud = static_cast<int>(c.fluids.size());
    module_material::nsold = static_cast<int>(c.solids.size());
    module_material::fluid_mat.allocate(runtime::bounds(module_material::nflud));
    module_material::solid_mat.allocate(runtime::bounds(module_material::nsold));
    // Table entries count from 1 and vector elements from 0: for fluids 1 and 3, entry 2 takes
    // element 1, which is 3.
    for (int i = 1; i <= module_material::nflud; ++i) module_material::fluid_mat(i).imat_u = c.fluids[i - 1];
    for (int i = 1; i <= module_material::nsold; ++i) module_material::solid_mat(i).imat_u = c.solids[i - 1];
    // The added model group gives the file some content even when the case has no initial group,
    // and the reader must pass over it to reach the end.
    EXPECT_EQ(run(c.groups + " &model /\n"), 1) << c.groups;
    EXPECT_EQ(err(), fault(c.lines)) << c.groups;
  }
}

TEST_F(InitialGroups, FirstFaultEndsTheReading) {
  materials({1}, {-2});
  // The second group's fault is never reached.
  EXPECT_EQ(run(" &initial IMAT_U=1 /\n &initial IMAT_U=0 /\n"), 1);
  // The first group lacks DENS as well as T, so this also shows that the temperature is tested
  // first.
  EXPECT_EQ(err(), fault(data_error + " lack of data : t\n"));
}

TEST_F(InitialGroups, UnreadableGroup) {
  materials({1}, {});
  // The first group is good, so the error arises on the second read; TEMP is not a key of the
  // group.
  EXPECT_EQ(run(fluid1 + " &initial IMAT_U=1, TEMP=3. /\n"), 1);
  EXPECT_EQ(testing_control::mask_status(err()),
            fault(" ### error : read error\n namelist = initial\n iostat =#\n (nml_errmsg0)\n"
                  " ### ERR: reading error in namelist/initial\n"));
}

TEST_F(InitialGroups, CountsAboveTheCapacitiesRefusedFirst) {
  materials({1}, {});
  // The group gives two fractions for 21 components. The report names the capacity of 20 instead
  // of a lacking fraction, so the sizes are compared before the group is checked.
  EXPECT_EQ(run(fluid1, 21, 2), 1);
  EXPECT_EQ(err(), fault(" ### error : parameter error\n mcomp =          20\n it must be >=          21\n"
                         " reset mcomp in nml_init\n (nml_chksiz)\n"));
  clear_output();
  EXPECT_EQ(run(fluid1, 2, 11), 1);
  EXPECT_EQ(err(), fault(" ### error : parameter error\n mrans =          10\n it must be >=          11\n"
                         " reset mrans in nml_init\n (nml_chksiz)\n"));
}

}  // namespace
