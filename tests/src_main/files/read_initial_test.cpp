// The initial field: the fresh start from the initial groups, the file
// start from an earlier run's restart file, and the faults of the file
// start with their lines, each refused before any field is read.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "control/module_model.hpp"
#include "control/module_time.hpp"
#include "initial_harness.hpp"

namespace {

using namespace testing_files;
using testing_control::rec;

// Checks read_initial on both of its paths. The fresh start is compared with values worked out in
// the test, including an independent copy of the random stream; the file start is given a restart
// file written by write_restart, then small files built record by record with one or more misfits.
// Fields are filled with known numbers before each read, so a value that was stored, and one that
// was left alone, can both be told.
class ReadInitial : public InitialTest {};

// The solver's stream drawn independently: x <- 1899 x mod 2^23 from 1.
struct Stream {
  // Starts odd and is multiplied by an odd number modulo a power of two, so it stays odd and never
  // reaches 0; the logarithm taken of a draw is therefore finite. The product can pass 2^31, hence
  // the 64-bit type.
  std::int64_t x = 1;
  // Gives a number strictly between 0 and 1; the first is 1899 / 8388608, about 0.000226.
  double next() {
    x = x * 1899 % (std::int64_t{1} << 23);
    return static_cast<double>(x) / static_cast<double>(std::int64_t{1} << 23);
  }
};

// Two fluid domains of their own groups; the second with the disturbance
// (0.1, 0.05): one added value per component, the same for every control
// volume and dummy of the domain. Pressure by the flow type; fractions
// normalised; START and time 0.
TEST_F(ReadInitial, FreshStartGivesEachDomainItsGroup) {
  // The pressures are those of domain 2, whose group has P=2.0e5; domain 1 has 1.0e5 and is
  // expected to show half of each.
  struct FlowCase {
    int flow_type;
    double back_p, pressure;  // STATE_PRESSURE, PRESSURE
  };
  for (const FlowCase c : {FlowCase{0, 0.0, 0.0}, FlowCase{1, 2.0e5, 0.0}, FlowCase{2, 2.0e5, 2.0e5}}) {
    SCOPED_TRACE(c.flow_type);
    TearDown();
    SetUp();
    materials({1, 2});
    two_domains(2);
    // A field that the fresh start fails to set would keep this 7.
    clear(7.0);
    module_model::flow_type = c.flow_type;
    write_file("fort.1", " &initial IMAT_U=1, T=300., P=1.0e5, U=1., V=2., W=3., YS=2., 2., DENS=1.2 /\n"
                         " &initial IMAT_U=2, T=350., P=2.0e5, U=4., V=5., W=6., YS=1., 3., DENS=0.8,"
                         " VSGM=0.1, 0.05 /\n");
    int start = -1;
    double time = -1.0;
    ASSERT_EQ(initial(start, time), 0) << out();
    EXPECT_EQ(start, 0);
    EXPECT_EQ(time, 0.0);
    // The expected draws begin with the stream's first number although domain 1 comes first, so a
    // domain without a disturbance must take none.
    Stream s;
    double delta[3];
    // Each component uses two draws, r1 before r2, turned into a normal deviate, scaled by 0.1 and
    // cut to the bound. For the first, r1 = 0.000226 and r2 = 0.4299 give about 0.175, which is
    // cut to 0.05.
    for (double& d : delta) {
      const double r1 = s.next();
      const double r2 = s.next();
      d = std::clamp(0.1 * std::sqrt(-2.0 * std::log(r1)) * std::sin(6.28318530717958 * r2), -0.05, 0.05);
      EXPECT_NE(d, 0.0);
    }
    for (int i : {1, 2, 5}) {
      SCOPED_TRACE(i);
      EXPECT_EQ((std::vector<double>{f_.DENSITY(i, 1), f_.TEMPERATURE(i, 1), f_.VELOCITY(i, 1, 1),
                                     f_.VELOCITY(i, 2, 1), f_.VELOCITY(i, 3, 1), f_.STATE_PRESSURE(i, 1),
                                     f_.PRESSURE(i, 1)}),
                (std::vector<double>{1.2, 300., 1., 2., 3., c.back_p / 2, c.pressure / 2}));
      EXPECT_NEAR(f_.MASS_FRACTION(i, 1, 1), 0.5, 1e-15);
      EXPECT_NEAR(f_.MASS_FRACTION(i, 2, 1), 0.5, 1e-15);
    }
    // Control volumes 3 and 4 with dummy 6 share one delta per component; the fractions 1 and 3
    // become 0.25 and 0.75.
    for (int i : {3, 4, 6}) {
      SCOPED_TRACE(i);
      EXPECT_EQ((std::vector<double>{f_.DENSITY(i, 1), f_.TEMPERATURE(i, 1), f_.VELOCITY(i, 1, 1),
                                     f_.VELOCITY(i, 2, 1), f_.VELOCITY(i, 3, 1), f_.STATE_PRESSURE(i, 1),
                                     f_.PRESSURE(i, 1)}),
                (std::vector<double>{0.8, 350., 4. + delta[0], 5. + delta[1], 6. + delta[2], c.back_p,
                                     c.pressure}));
      EXPECT_NEAR(f_.MASS_FRACTION(i, 1, 1), 0.25, 1e-15);
      EXPECT_NEAR(f_.MASS_FRACTION(i, 2, 1), 0.75, 1e-15);
    }
  }
}

// A restart file read back at its step gives every stored field bit for
// bit, and the run's time.
TEST_F(ReadInitial, RestartFileReadBackAtItsStep) {
  materials({1});
  one_domain({4, 6, 9, 2, 1});
  // RESTART and INITIAL name the same file, so the read takes what the write has just left. The
  // groups are read after the counts are set because the les group is given NRANS and NCOMP.
  groups(" &files RESTART='rst', INITIAL='rst' /\n &output FILE='restart', TYPE='spec_i', NSPEC=1, SPEC=7 /\n" +
         initial_group(1, "AKS=0.3"));
  ASSERT_EQ(restart(7), 0) << out();
  // Wipes the filled values after the write, so those found later cannot be leftovers.
  clear(0.0);
  int start = 7;
  double time = -1.0;
  ASSERT_EQ(initial(start, time), 0) << out();
  EXPECT_EQ(start, 7);
  // The harness writes the time as step times dt, 7 * 0.01.
  EXPECT_EQ(time, 0.07);
  const auto same = [](const solver::rarr2& a, int id, int n) {
    for (int k = 1; k <= n; ++k) EXPECT_EQ(a(k, 1), value(id, k)) << id << " " << k;
  };
  // Level 2 was filled with the negative of level 1, hence the sign; only the momentum history is
  // compared at both levels.
  const auto same3 = [](const solver::rarr3& a, int id, int n, int ncol, int levels = 1) {
    for (int l = 1; l <= levels; ++l)
      for (int c = 1; c <= ncol; ++c)
        for (int k = 1; k <= n; ++k) EXPECT_EQ(a(k, c, l), (l == 1 ? 1 : -1) * value(id, k, c)) << id << " " << k;
  };
  same(f_.STATE_PRESSURE, state_pressure, 6);
  same(f_.PRESSURE, pressure, 6);
  same(f_.ENTHALPY, enthalpy, 6);
  same(faces_.FACE_MFLUX, mass_flux, 9);
  same3(f_.MASS_FRACTION, mass_fraction, 6, 2);
  same3(f_.VELOCITY, velocity, 6, 3);
  same3(f_.SCALARS, scalars, 6, 1);
  same3(f_.cv_mom_hist, mom_hist, 4, 3, 2);
  // Density and temperature come from the initial group: the fill had put 3100006.25 in this
  // density element, not 1.2.
  EXPECT_EQ(f_.DENSITY(6, 1), 1.2);
  EXPECT_EQ(f_.TEMPERATURE(6, 1), 300.0);
}

// step is what the file holds and start what the run asks for. records cuts the file after that
// many records; 99 exceeds the number built, so the file stays whole.
struct FileCase {
  const char* name;
  std::array<int, 5> head;  // NALLCV, NCV, NCOMP, scalars, NCVFAC
  int step, flag, start;
  int records;
  std::string lines;  // before "(read_initial)"; empty: accepted
};

// The run has NALLCV 6, NCV 4, one species, no scalars, 9 faces. A file
// refused keeps every field as it was.
TEST_F(ReadInitial, FileStartRefusesWhatDoesNotFit) {
  // The end-of-file report prints the name padded with blanks to 200 characters, while the closing
  // line with the name prints it unpadded.
  std::string name200 = "ini";
  name200.resize(200, ' ');
  const std::string named = rec("name of initial file =", "ini");
  const auto counts = [](const char* head, const char* what, int file, const char* label, int run) {
    return rec(head) + rec(what) + rec("in initial file :", file) + rec(label, run);
  };
  const std::string cells = rec("### error : data error") + rec("no. of cells is not matched") +
                            rec("This restart file version NOT used ");
  const std::string steps = rec("### error : data error") + rec("specified iteration counts is not found");
  // Misfits of species and faces are reported together in one pass. The empty file leaves the step
  // at -999, so the step fault follows the read error. The file cut after four records has its two
  // header records and two field records, and fails on the fifth.
  const FileCase cases[] = {
      {"the step of the file", {6, 4, 1, 0, 9}, 500, 0, 400, 99,
       steps + rec("in initial file step no.= ", 500) + rec("step no. in control file =:", 400) +
           rec("Please reset your control file") + named},
      {"no mass flux at START 0", {6, 4, 1, 0, 0}, 0, 0, 0, 99, ""},
      {"no mass flux at START 1", {6, 4, 1, 0, 0}, 1, 0, 1, 99,
       rec("### error : data error") + rec("mass flux is not stored in initial file") + named},
      {"another grid: all control volumes", {7, 4, 1, 0, 9}, 3, 0, 3, 99, cells + named},
      {"another grid: inner control volumes", {6, 5, 1, 0, 9}, 3, 0, 3, 99, cells + named},
      {"species and faces", {6, 4, 2, 0, 8}, 3, 0, 3, 99,
       counts("### error : initial file", "no. of chemical species is not matched", 2, "in control data :", 1) +
           counts("### error : data error", "no. of cell faces is not matched", 8, "in this case    :", 9) + named},
      {"scalars the run does not store", {6, 4, 1, 2, 9}, 3, 0, 3, 99,
       counts("### error : initial file", "no. of scalars is not matched", 2, "in control data :", 0) + named},
      {"a second phase", {6, 4, 1, 0, 9}, 3, 1, 3, 99,
       counts("### error : initial file", "two-phase flag is not matched", 1, "in control data :", 0) + named},
      {"an empty file", {6, 4, 1, 0, 9}, 3, 0, 3, 0,
       rec("### error : end of file detected unexpectedly") + rec("file name = ", name200) +
           rec("record no.3 =", 1) + rec("iostat =", -1) + steps + rec("in initial file step no.= ", -999) +
           rec("step no. in control file =:", 3) + rec("Please reset your control file") + named},
      {"cut after the header", {6, 4, 1, 0, 9}, 3, 0, 3, 4,
       rec("### error : end of file detected unexpectedly") + rec("file name = ", name200) +
           rec("record no.3 =", 5) + rec("iostat =", -1)},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    materials({1});
    one_domain({4, 6, 9, 1, 0});
    groups(" &files INITIAL='ini' /\n" + initial_group(1));
    initial_file("ini", c.head, c.step, c.flag, 0.5, c.records);
    clear_output();
    const int ierr = initial(c.start);
    if (c.lines.empty()) {
      EXPECT_EQ(ierr, 0) << out();
      EXPECT_EQ(f_.PRESSURE(6, 1), 0.5);
      continue;
    }
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(out(), c.lines + rec("(read_initial)"));
    // Only whole files are checked for untouched fields, since a file cut among its field records
    // may already have changed some. The filled value here is 1100001.25, against 0.5 in the file.
    if (c.records == 99) {
      EXPECT_EQ(f_.PRESSURE(1, 1), value(pressure, 1));
    }
  }
}

TEST_F(ReadInitial, FileNameMissingOrBlank) {
  materials({1});
  one_domain({4, 6, 9, 1, 0});
  groups(" &files INITIAL='gone' /\n" + initial_group(1));
  EXPECT_EQ(initial(3), 1);
  EXPECT_EQ(out(), rec("### error : file error") + rec("lack of initial file ", "gone") + rec("(read_initial)"));
  // Starts afresh for the second half, where a name of blanks counts as no name and gets a message
  // of its own.
  TearDown();
  SetUp();
  materials({1});
  one_domain({4, 6, 9, 1, 0});
  groups(" &files INITIAL=' ' /\n" + initial_group(1));
  clear_output();
  EXPECT_EQ(initial(3), 1);
  EXPECT_EQ(out(), rec("### error : data error") + rec("lack of initial file name in control file") +
                       rec("(read_initial)"));
}

}  // namespace
