// What the control-file readers share, over one table of the readers: a
// group that is missing or cannot be read, a second call that the once-only
// guard stops (in both builds), a reader without the guard that reads
// again, and the preprocessor's build taking the same checks. Each reader's
// own file tests its own keys.
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "control/harness.hpp"
#include "control/module_Euler2ph.hpp"
#include "control/module_anim.hpp"
#include "control/module_cgsolver.hpp"
#include "control/module_chemcntl.hpp"
#include "control/module_chemreac.hpp"
#include "control/module_debug.hpp"
#include "control/module_deltat.hpp"
#include "control/module_dimnsn.hpp"
#include "control/module_flags.hpp"
#include "control/module_gravity.hpp"
#include "control/module_hpc.hpp"
#include "control/module_io.hpp"
#include "control/module_les.hpp"
#include "control/module_model.hpp"
#include "control/module_movegrid.hpp"
#include "control/module_output.hpp"
#include "control/module_rans.hpp"
#include "control/module_scalar.hpp"
#include "control/module_simple.hpp"
#include "control/module_time.hpp"
#include "control/module_usersub.hpp"
#include "control/status_report.hpp"

namespace {

using testing_control::mask_status;
using testing_control::read_error_lines;

// How a call ends: it returns with the error flag, or it stops the program
// with an exit status.
struct Outcome {
  // Tells how to read value: an exit status if true, the error flag if false.
  bool stops;
  int value;
  // Compares both members, so a stop with status 1 is not taken for a return with error flag 1.
  bool operator==(const Outcome&) const = default;
};
Outcome returns(int ierr) { return {false, ierr}; }
Outcome stops(int status) { return {true, status}; }

// One control file for a reader and what the reader does with it: its
// outcome, its lines on the console and on standard error ("iostat =#"
// stands for any positive status), and what it leaves in its module.
struct Case {
  // The whole control file, written anew for the case. Most cases hold a single group, and a group
  // of another name stands for a missing one.
  std::string text;
  Outcome outcome;
  std::string out;
  std::string err;
  // Runs after the call and after the comparison of its lines. Left empty where the outcome and
  // the lines say enough.
  std::function<void()> check = {};
};

// One row of the table. The tests pick rows by their fields: cases and pre are run as they stand,
// a non-empty guard selects the second-call test, and an empty guard with a non-empty first
// selects the test of reading again. A new reader needs only a new row.
struct Reader {
  const char* name;
  // Must put back everything a call can change, including the guard's count and any output kept
  // outside the module, because the same row runs many times in one process.
  std::function<void()> reset;
  // The reader's call on the unit, its error unit being control::err_unit.
  std::function<void(int unit, int& ierr)> read;
  // The error unit it is handed: 0 standard error, 6 the console.
  int err_unit;
  // The once-only guard's text; empty for a reader that reads again.
  std::string guard;
  // A control file that the first call takes without stopping.
  std::string first;
  // An empty list is allowed and means that the row adds nothing to that test.
  std::vector<Case> cases;  // the solver's build
  std::vector<Case> pre;    // the preprocessor's build
};

const std::string data_error = " ### error : data error\n";
// The status is always -1 here, so it is written out and never masked.
std::string end_of_file(const std::string& group) {
  return " ### error : end of file\n namelist = " + group + "\n iostat =          -1\n (nml_errmsg0)\n";
}
// With the default "#" the comparison masks the status. A caller that wants the exact number must
// pass it right-aligned in 12 columns, as in "        5010".
std::string read_error(const std::string& group, const std::string& status = "#") {
  return " ### error : read error\n namelist = " + group + "\n iostat =" + status + "\n (nml_errmsg0)\n";
}
// The blanks after the module name belong to modtext and differ between readers, so each row must
// give them exactly as its reader prints them.
std::string closing(const std::string& modtext, const std::string& routine = "(inputdata)") {
  return " " + modtext + routine + "\n";
}

// The outputs of readers that hand them back.
bool two_phase = true;

// Collects the numbers of the switches that are on, so that a check can compare the whole state at
// once and also notice a switch that should be off. FLAG=2, 3 gives the set {2, 3}.
std::set<int> debug_on() {
  std::set<int> s;
  for (int v = 1; v <= 100; ++v)
    if (module_debug::debug_switch(v) != 0) s.insert(v);
  return s;
}
std::array<bool, 3> dim_off() { return {module_dimnsn::dim_off_x, module_dimnsn::dim_off_y, module_dimnsn::dim_off_z}; }
// Copies a table into a plain vector, which can be compared with a list of expected values
// whatever the table's index bounds are.
std::vector<double> entries(const runtime::farray<double, 1>& t) { return {t.span().begin(), t.span().end()}; }

// Builds a new table at each call. A row's captureless functions reach the modules and two_phase
// directly, so the rows share that state and depend on reset to be independent of each other.
std::vector<Reader> readers() {
  return {
      {"files", module_io::reset, [](int u, int& ierr) { module_io::inputdata(u, ierr); }, 0,
       "(module_io)    (inputdata)", " &files /\n",
       {{" &model FLOW='x' /\n", returns(1),
         " ### error : end of file\n namelist = files\n iostat =          -1\n" + closing("(module_io)    "), ""},
        // A key only the preprocessor's build knows.
        {" &files SCINP='x' /\n", returns(1),
         " ### error : read error in module_total\n namelist = files\n iostat =#\n" + closing("(module_io)    "),
         ""}},
       {}},
      {"model", module_model::reset,
       [](int u, int& ierr) {
         // These outputs are thrown away; the cases of this row look only at the flag and the
         // lines.
         bool compressible = false, ke = false, rsm = false;
         int nrans = 1;
         module_model::inputdata(u, 6, 0, compressible, ke, rsm, nrans, ierr);
       },
       0, "(module_model)    (inputdata)", " &model FLOW='inc' TRBMDL='KE' /\n",
       {{" &time /\n", returns(1), "", end_of_file("model") + closing("(module_model)    ")},
        // The preprocessor's own keys are not keys of the solver's group.
        {" &model FLOW='inc' TRBMDL='KE' PREF=1.0 /\n", returns(1), "",
         read_error_lines("model", "(module_model)    ")},
        {" &model CELLREF=3 /\n", returns(1), "", read_error_lines("model", "(module_model)    ")},
        {" &model FLOW='inc' TRBMDL='KE' CAL_T='x' /\n", returns(1), "",
         read_error_lines("model", "(module_model)    ")}},
       {}},
      {"Eul2ph",
       [] {
         module_Euler2ph::reset();
         // Starts at true so that the false expected after a missing group can only have come from
         // the reader.
         two_phase = true;
       },
       [](int u, int& ierr) { module_Euler2ph::inputdata(u, 6, 0, two_phase, ierr); }, 0, "", " &Eul2ph EULER2PH=1 /\n",
       {{" &model /\n", returns(0), "", end_of_file("Eul2ph"),
         [] {
           // A missing group is reported but is no error for this reader: it returns 0 and
           // switches the two-phase model off.
           EXPECT_FALSE(two_phase);
           EXPECT_EQ(module_Euler2ph::EULER2PH, 0);
         }},
        {" &Eul2ph EULER2PH=1 PHASE=2 /\n", stops(15), "",
         read_error("Eul2ph") + " STOP Subroutine name: module_Euler2ph\nSTOP 9999\n"}},
       {{" &Eul2ph EULER2PH='x' /\n", stops(1), "", read_error("Eul2ph") + "STOP module_Euler2ph\n"},
        {" &Eul2ph EULER2PH=1 /\n", returns(0), "", "", [] { EXPECT_TRUE(two_phase); }}}},
      {"scalar",
       [] {
         // The call below runs two readers, so both modules have to be put back.
         module_Euler2ph::reset();
         module_scalar::reset();
       },
       // After the Eul2ph reader, as the drivers run it.
       [](int u, int& ierr) {
         // Fresh for each call. The first reader sets tp and the second takes it as input, which
         // is why their order matters.
         bool tp = false, scalar = false;
         int nrans = 0, a1 = 0, a2 = 0, k = 0, e = 0;
         // Leaves the unit somewhere behind its own group. In the second case that is past the
         // scalar group, so the next reader must go back to the start to find it.
         module_Euler2ph::inputdata(u, 6, 0, tp, ierr);
         module_scalar::inputdata(u, 6, 0, true, tp, false, false, nrans, scalar, a1, a2, k, e, ierr);
       },
       0, "", "",
       {{" &Eul2ph /\n &scalar NAME='x' /\n", stops(15), "",
         " STOP Subroutine name: reading error at &scalar\nSTOP 9999\n"},
        // Found only by the second read, from the start of the file.
        {" &scalar SCALAR_NAME(51)='x' /\n &Eul2ph /\n", stops(15), "",
         " STOP Subroutine name: reading error at &scalar\nSTOP 9999\n"}},
       {}},
      {"flags", module_flags::reset,
       [](int u, int& ierr) { module_flags::inputdata(u, 6, 0, true, ierr); }, 0, "(module_flags)    (inputdata)",
       " &flags INTEG_VV='e' INTEG_TY='e' /\n",
       {{" &model /\n", returns(1), "", end_of_file("flags") + closing("(module_flags)    ")},
        {" &flags INTEG_VV='e' INTEG_XX='e' /\n", returns(1), "", read_error_lines("flags", "(module_flags)    ")}},
       {}},
      {"time", module_time::reset, [](int u, int& ierr) { module_time::inputdata(u, 6, 0, ierr); }, 0,
       "(module_time)    (inputdata)", " &time START=0 END=1 FLOWCON=2 /\n",
       {{" &deltat DT=1.0 /\n", returns(1), "", end_of_file("time") + closing("(module_time)    "),
         [] { EXPECT_FALSE(module_time::steady_stop); }},
        {" &time START=1 END=2 FLOWCON=1 BAD=1 /\n", returns(1), "",
         read_error("time", "        5010") + closing("(module_time)    "),
         [] { EXPECT_FALSE(module_time::steady_stop); }}},
       {}},
      {"deltat", module_deltat::reset, [](int u, int& ierr) { module_deltat::inputdata(u, 6, 0, ierr); }, 0,
       "(module_deltat)    (inputdata)", " &deltat OPTION='auto' DT=1.0 /\n",
       {{" &simple ITER=1 /\n", returns(1), "", end_of_file("deltat") + closing("(module_deltat)    "),
         [] {
           // These are the start values, which a missing group leaves as they were.
           EXPECT_EQ(module_deltat::deltat_option, 1);
           EXPECT_EQ(module_deltat::DT, 1.0);
           EXPECT_EQ(module_deltat::SAFE, 0.8);
         }},
        {" &deltat OPTION='auto' DT=1.0 ITER=3 /\n", returns(1), "",
         read_error("deltat", "        5010") + closing("(module_deltat)    "),
         [] {
           // An accepted 'auto' is stored as 2, so the 1 here shows that OPTION was not taken over
           // although it stands before the bad key.
           EXPECT_EQ(module_deltat::deltat_option, 1);
           EXPECT_EQ(module_deltat::DT, 1.0);
           EXPECT_EQ(module_deltat::SAFE, 0.8);
         }}},
       {{" &deltat OPTION='x' DT=1.0 /\n", returns(1), "",
         data_error + " option = x         \n unknown word\n (nml_chkchr0)\n" + closing("(module_deltat)    ")},
        {" &deltat OPTION='auto' DT=0.25 /\n", returns(0), "", "",
         [] {
           // Both values differ from the start values 1 and 1.0, so they prove that the group was
           // stored.
           EXPECT_EQ(module_deltat::deltat_option, 2);
           EXPECT_EQ(module_deltat::DT, 0.25);
         }}}},
      {"simple", module_simple::reset, [](int u, int& ierr) { module_simple::inputdata(u, 6, 0, ierr); }, 0,
       "(module_simple)    (inputdata)", " &simple ITER=4 /\n",
       {{" &time START=0 /\n", returns(1), "", end_of_file("simple") + closing("(module_simple)    "),
         [] {
           EXPECT_EQ(module_simple::ITER, 1);
           EXPECT_EQ(module_simple::TOLSIMP, 0.15);
         }},
        {" &simple ITER='x' /\n", returns(1), "", read_error("simple", "        5010") + closing("(module_simple)    "),
         [] {
           // A text given for a whole number is a read error, and the start values stay.
           EXPECT_EQ(module_simple::ITER, 1);
           EXPECT_EQ(module_simple::TOLSIMP, 0.15);
         }}},
       {{" &simple ITER=0 /\n", returns(1), "",
         data_error + " iter =           0\n it must be > 0\n" + closing("(module_simple)    ")},
        {" &simple ITER=4 /\n", returns(0), "", "", [] { EXPECT_EQ(module_simple::ITER, 4); }}}},
      {"gravity", module_gravity::reset, [](int u, int& ierr) { module_gravity::inputdata(u, 6, 0, false, ierr); }, 0,
       "(module_gravity)    (inputdata)", "\n",
       {{" &gravity GX=1.0 /\n", returns(1), "",
         read_error("gravity", "        5010") + closing("(module_gravity)    "),
         [] {
           // GX is no key of this group; the read fails and gravity stays off with a zero vector.
           EXPECT_EQ(module_gravity::G, (std::array<double, 3>{0.0, 0.0, 0.0}));
           EXPECT_EQ(module_gravity::gravity_on, 0);
         }}},
       {{" &gravity G=0.0,0.0,-9.8 BETA=0.0 /\n", returns(1), "",
         data_error + " beta =    0.0000000000000000     \n it must be > 0\n" + closing("(module_gravity)    ")},
        {" &gravity G=0.0,0.0,-9.8 /\n", returns(0), "", "", [] { EXPECT_EQ(module_gravity::gravity_on, 1); }}}},
      {"cgsolver", module_cgsolver::reset, [](int u, int& ierr) { module_cgsolver::inputdata(u, 6, 0, ierr); }, 0,
       "(module_cgsolver)    (inputdata)", "\n",
       {{" &cgsolver ITER=5 /\n", returns(1), "",
         read_error("cgsolver", "        5010") + closing("(module_cgsolver)    ")}},
       {{" &cgsolver ITERCG=0 /\n", returns(1), "",
         data_error + " itercg =           0\n it must be > 0\n" + closing("(module_cgsolver)    ")},
        {" &cgsolver ITERCG=7 /\n", returns(0), "", "", [] { EXPECT_EQ(module_cgsolver::ITERCG, 7); }}}},
      {"kemodel", module_rans::reset,
       [](int u, int& ierr) { module_rans::inputke(u, 6, 0, 2, true, 1, 2, ierr); }, 0,
       "(module_rans)       (inputke)", "\n",
       {{" &simple ITER=1 /\n", returns(1), "", end_of_file("kemodel") + closing("(module_rans)       ", "(inputke)"),
         [] {
           // The tables were made before the read and keep their start values.
           EXPECT_EQ(entries(module_rans::rans_min), (std::vector<double>{0.0, 0.0}));
           // The two entries come from the sizes handed to the call, and both are still 1.0.
           EXPECT_EQ(entries(module_rans::rans_sgm), (std::vector<double>{1.0, 1.0}));
         }},
        {" &kemodel KLOW=1.0 EPSLOW=1.0 CEP4=1.0 /\n", returns(1), "",
         read_error("kemodel", "        5010") + closing("(module_rans)       ", "(inputke)"),
         [] {
           // KLOW and EPSLOW are valid and stand before the bad key, yet the tables look just as
           // they do after a missing group.
           EXPECT_EQ(entries(module_rans::rans_min), (std::vector<double>{0.0, 0.0}));
           EXPECT_EQ(entries(module_rans::rans_sgm), (std::vector<double>{1.0, 1.0}));
         }}},
       {{" &kemodel KLOW=1.0 EPSLOW=1.0 SGMK=0.0 /\n", returns(1), "",
         data_error + " sgmk =    0.0000000000000000     \n it must be > 0\n" +
             closing("(module_rans)       ", "(inputke)")}}},
      {"les", module_les::reset, [](int u, int& ierr) { module_les::inputdata(u, 6, 0, 1, 1, ierr); }, 0,
       "(module_les)    (inputdata)", " &model /\n",
       {{" &les NSTART=5, CSMAG=0.1 /\n", returns(1), "", read_error_lines("les", "(module_les)    "),
         [] { EXPECT_EQ(module_les::stat_nstart, 1000); }}},
       {}},
      {"chemcntl", module_chemcntl::reset, [](int u, int& ierr) { module_chemcntl::inputdata(u, 6, 6, ierr); }, 6,
       "(module_chemcntl)    (inputdata)", " &model /\n",
       {{" &chemcntl ITINTG=7, TOL=1 /\n", returns(1), read_error_lines("chemcntl", "(module_chemcntl)    "), ""}},
       {}},
      {"chemreac", module_chemreac::reset,
       [](int u, int& ierr) { module_chemreac::inputdata(u, 6, 0, 5, true, ierr); }, 0,
       "(module_chemreac)inputdata  ", " &model /\n", {}, {}},
      {"debug", module_debug::reset, [](int u, int& ierr) { module_debug::inputdata(u, 6, 6, ierr); }, 6,
       "(module_debug)    (inputdata)", " &model /\n",
       // A bad key after valid values; more values than FLAG holds.
       {{" &debug FLAG=2, 3, LEVEL=1 /\n", returns(1), read_error_lines("debug", "(module_debug)    "), "",
         [] { EXPECT_TRUE(debug_on().empty()); }},
        {" &debug FLAG=101*1 /\n", returns(1), read_error_lines("debug", "(module_debug)    "), "",
         [] { EXPECT_TRUE(debug_on().empty()); }}},
       {{" &debug FLAG=2, 3 /\n", returns(0), "", "", [] { EXPECT_EQ(debug_on(), (std::set<int>{2, 3})); }}}},
      {"dimension", module_dimnsn::reset, [](int u, int& ierr) { module_dimnsn::inputdata(u, 6, 6, ierr); }, 6,
       "(module_dimnsn)    (inputdata)", " &model /\n",
       // X is assigned before the bad key, but nothing is taken over.
       {{" &dimension X=T, W=T /\n", returns(1), read_error_lines("dimension", "(module_dimnsn)    "), "",
         [] { EXPECT_EQ(dim_off(), (std::array<bool, 3>{false, false, false})); }}},
       {{" &dimension Z=T /\n", returns(0), "", "",
         [] { EXPECT_EQ(dim_off(), (std::array<bool, 3>{false, false, true})); }}}},
      {"movegrid", module_movegrid::reset, [](int u, int& ierr) { module_movegrid::inputdata(u, 6, 0, ierr); }, 0,
       "(module_movegrid)    (inputdata)", " &model /\n",
       {{" &movegrid NGRID=2, TIME=0, 1, SPEED=3 /\n", returns(1), "",
         read_error_lines("movegrid", "(module_movegrid)    ")}},
       {{" &movegrid NGRID=11 /\n", returns(1), "",
         " ### error : parameter error\n mgrid =          10\n it must be >=          11\n"
         " reset mgrid in (module_movegrid)    \n (nml_chksiz)\n" + closing("(module_movegrid)    ")},
        {" &movegrid NGRID=3, TIME=0, 1, 3, CYCLE=4 /\n", returns(0), "", "",
         [] { EXPECT_EQ(module_movegrid::TIME(4), 4.0); }}}},
      {"output", module_output::reset, [](int u, int& ierr) { module_output::inputdata(u, 6, 0, ierr); }, 0,
       "(module_output)    (inputdata)", " &model /\n",
       {{" &output FILE='result', TYPE='inter_i', START=0, INTER=1 /\n"
         " &output FILE='force', TYPE='inter_i', SPEED=2 /\n",
         returns(1), "", read_error_lines("output", "(module_output)    "),
         [] {
           // Groups of this name are taken one after another. The first is valid and its effect
           // stays, even though the second makes the call return 1; a caller must not expect a
           // failed read to undo it.
           EXPECT_TRUE(module_output::out_on(2));
           EXPECT_FALSE(module_output::out_on(4));
         }}},
       {}},
      {"hpc", module_hpc::reset, [](int u, int& ierr) { module_hpc::inputdata(u, 6, 0, 1, ierr); }, 0,
       "(module_hpc)        (inputdata)", " &hpc /\n",
       {{" &model /\n", returns(1), "", end_of_file("hpc") + closing("(module_hpc)        "),
         [] { EXPECT_EQ(module_hpc::monitor_cv, 1); }},
        // An hpc_cntl group is no hpc group.
        {" &hpc_cntl NPE=2, MONITOR=5 /\n", returns(1), "", end_of_file("hpc") + closing("(module_hpc)        "),
         [] { EXPECT_EQ(module_hpc::monitor_cv, 1); }},
        {" &hpc NCPU=1, MONITOR=4, NPE=2 /\n", returns(1), "", read_error_lines("hpc", "(module_hpc)        ")}},
       {}},
      {"usrsub", module_usersub::reset, [](int u, int& ierr) { module_usersub::inputdata(u, 6, 6, false, ierr); }, 6,
       "(module_usersub)    (inputdata)", " &model /\n",
       {{" &usrsub OUTPUT='yes', SOURCE_K='no' /\n", stops(15),
         read_error("usrsub") + " STOP Subroutine name: module_usersub/inputdata\n", "STOP 9999\n"}},
       {}},
      {"animation", module_anim::reset, [](int u, int& ierr) { module_anim::inputdata(u, 6, 6, 1, 1, ierr); }, 6, "",
       "",
       {{" &animation ANIM=1, ANIM_V=1 /\n", stops(15),
         read_error("animation") + " STOP Subroutine name: module_anim\n", "STOP 9999\n"}},
       {{" &animation ANIM_RANS(201)=1 /\n", stops(1), read_error("animation"), "STOP module_anim\n"}}},
  };
}

// Splits a call in two: run prepares everything and then uses call, while call alone repeats the
// read on the unit already open. The second-call tests need that split, since run would clear the
// state they are about.
class ReaderTable : public testing_control::ControlTest {
 protected:
  // Runs the reader on a fresh control file in the build; returns how the
  // call ended.
  Outcome run(const Reader& r, const std::string& text, control::Build b) {
    // Comes before the read because the guard's count from an earlier case would otherwise stop
    // this one.
    r.reset();
    const int unit = open_for_build(text, b);
    // The functions in the table pass the reader a fixed error unit, and this must be the same
    // one. The error stop writes to control::err_unit, so with a mismatch its lines would land on
    // the other stream.
    control::err_unit = r.err_unit;
    return call(r, unit);
  }
  Outcome call(const Reader& r, int unit) {
    int ierr = 7;  // a reader that leaves the flag alone returns 7
    // A negative result means that the reader came back by itself; otherwise it is the exit status
    // of the stop.
    const int status = stop_status([&] { r.read(unit, ierr); });
    // The flag is used only after a normal return, since a stopped reader may not have set it.
    return status >= 0 ? stops(status) : returns(ierr);
  }
  // The lines as a case states them: with "iostat =#" a positive status
  // stands as "#".
  static std::string as_stated(const std::string& lines, const std::string& stated) {
    // The choice holds for a whole stream: one "#" masks every positive status in it, so a case
    // cannot mix masked and exact ones. The -1 of an end of file stays visible either way.
    return stated.find(" iostat =#") != std::string::npos ? mask_status(lines) : lines;
  }
  void expect_case(const Reader& r, const Case& c, control::Build b) {
    // Drops the lines of the case before, which would otherwise be compared with this one's.
    clear_output();
    // Names the reader, the build and the control file in each failure message, since all rows
    // fail at the same few lines of code.
    const std::string what = std::string(r.name) + (b == control::Build::pre ? " (pre): " : ": ") + c.text;
    // Has to come first: it makes the call whose lines and stored values the rest looks at.
    EXPECT_EQ(run(r, c.text, b), c.outcome) << what;
    EXPECT_EQ(as_stated(out(), c.out), c.out) << what;
    EXPECT_EQ(as_stated(err(), c.err), c.err) << what;
    if (c.check) {
      // The checks in the table carry no message of their own, so this adds the row to whatever
      // they report.
      SCOPED_TRACE(what);
      c.check();
    }
  }
};

TEST_F(ReaderTable, MissingAndUnreadableGroups) {
  // A failed expectation does not end the loop, so one run shows every row that is wrong.
  for (const Reader& r : readers())
    for (const Case& c : r.cases) expect_case(r, c, control::Build::solver);
}

TEST_F(ReaderTable, PreprocessorBuildTakesTheSameChecks) {
  // Covers only the rows that state cases for this build; the others are still run in it by the
  // second-call test if they have a guard.
  for (const Reader& r : readers())
    for (const Case& c : r.pre) expect_case(r, c, control::Build::pre);
}

// The guard's lines on the console, then the solver's error stop (on the
// error unit) or the preprocessor's stop 999.
TEST_F(ReaderTable, SecondCallIsStoppedByTheGuard) {
  for (const Reader& r : readers()) {
    // A reader without a guard has no second call to stop. This leaves out Eul2ph, scalar and
    // animation.
    if (r.guard.empty()) continue;
    // The state is put back by run at the start of each round, so the solver's two calls do not
    // count in the preprocessor's round.
    for (const control::Build b : {control::Build::solver, control::Build::pre}) {
      const bool pre = b == control::Build::pre;
      const std::string what = std::string(r.name) + (pre ? " (pre)" : "");
      // It only has to come back. Its flag is not looked at, because for some readers the first
      // file may hold no group of theirs.
      EXPECT_FALSE(run(r, r.first, b).stops) << what << err();
      // Removes what the first call wrote, such as end-of-file lines, so that the guard's lines
      // stand alone below.
      clear_output();
      // The numbers are the mode, the one call allowed and the count including this call, hence 1
      // and 2.
      const std::string guard_lines =
          " ### program error -1- " + r.guard + "(modutl_chkset)\n id,jset,iset==           1           2\n";
      const std::string stop_line = " STOP Subroutine name: modutl_setnow\n";
      // Uses call and not run, because a reset would clear the guard's count and the second call
      // would pass. The unit is the one run has opened. The statuses are what eight bits leave of
      // 999 and 9999.
      EXPECT_EQ(call(r, control::ifli), stops(pre ? 231 : 15)) << what;
      if (pre) {
        EXPECT_EQ(out(), guard_lines) << what;
        EXPECT_EQ(err(), "STOP 999\n") << what;
      } else {
        // The guard's own lines go to the console in either case, while the stop line follows the
        // error unit. A reader with unit 6 therefore shows both here, and one with unit 0 shows
        // the stop line on standard error.
        EXPECT_EQ(out(), guard_lines + (r.err_unit == 6 ? stop_line : "")) << what;
        EXPECT_EQ(err(), (r.err_unit == 0 ? stop_line : "") + "STOP 9999\n") << what;
      }
    }
  }
}

TEST_F(ReaderTable, ReaderWithoutTheGuardReadsAgain) {
  for (const Reader& r : readers()) {
    // Needs a file that the reader accepts as well as no guard, which at present leaves the Eul2ph
    // row.
    if (!r.guard.empty() || r.first.empty()) continue;
    EXPECT_EQ(run(r, r.first, control::Build::solver), returns(0)) << r.name;
    // No reset and no new file in between, so the reader must find its group again on a unit it
    // has already read from.
    EXPECT_EQ(call(r, control::ifli), returns(0)) << r.name;
  }
  // The group was found by the second read too: a missing one would have left false here.
  EXPECT_TRUE(two_phase);
}

}  // namespace
