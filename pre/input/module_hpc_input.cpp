/*
 * Reads one namelist group into a local Keys, checks it, and copies the accepted values into
 * module variables for later use. inputdata drives the work: it resets the module data, reads the
 * group, then checks the part count, the two flags with their names, and the required names, in
 * that order. A wrong part count stops the program, while other faults list their lines and come
 * back as ierr 1. The part count and flags are stored as their checks pass, the other names only
 * at the end, so after an error the module data can be partly set.
 */
#include "module_hpc_input.hpp"

#include <string_view>

#include "control/control_file.hpp"
#include "control/nml_check.hpp"
#include "runtime/namelist.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace module_hpc_input {
namespace {

using runtime::units::console;
using runtime::units::list;

// The initial values stand for keys the group leaves out. An omitted NPE stays 1 and always ends
// in the stop of check_part_count, either for differing from ncpu or for being below 2.
struct Keys {
  std::int32_t NPE = 1;
  name80 MTSFIL, WALL, SUBDIR, HPC_VERTEX, HPC_BOUNDARY, HPC_COMM, HPC_ANIM, HPC_SOURCE, HPC_RESULT,
      HPC_INITIAL, HPC_RESTART;
  std::int32_t WALFLG = 0;
  std::int32_t UCDFLG = 0;
  name80 UCDFILE;
};

// The group fills k through these bindings, so k must still exist when the group is read.
runtime::NamelistGroup group_keys(Keys& k) {
  runtime::NamelistGroup g("HPC_CNTL");
  g.bind("NPE", k.NPE);
  g.bind("MTSFIL", k.MTSFIL);
  g.bind("WALL", k.WALL);
  g.bind("SUBDIR", k.SUBDIR);
  g.bind("HPC_VERTEX", k.HPC_VERTEX);
  g.bind("HPC_BOUNDARY", k.HPC_BOUNDARY);
  g.bind("HPC_COMM", k.HPC_COMM);
  // The values of HPC_ANIM, HPC_SOURCE, HPC_RESULT, HPC_INITIAL and HPC_RESTART are bound here,
  // but inputdata copies none of them to module data.
  g.bind("HPC_ANIM", k.HPC_ANIM);
  g.bind("HPC_SOURCE", k.HPC_SOURCE);
  g.bind("HPC_RESULT", k.HPC_RESULT);
  g.bind("HPC_INITIAL", k.HPC_INITIAL);
  g.bind("HPC_RESTART", k.HPC_RESTART);
  g.bind("WALFLG", k.WALFLG);
  g.bind("UCDFLG", k.UCDFLG);
  g.bind("UCDFILE", k.UCDFILE);
  return g;
}

// Reads: NPE and NCPU. Writes: npe, or the lines of a part count that does
// not match and the stop (no text; status 1, as every failure).
void check_part_count(int eunit, std::int32_t NPE, int ncpu) {
  if (NPE != ncpu) {
    list(eunit, "*** ERR: NPE No. in CONT.HPC is NOT equal to ncpu in cort.1");
    list(eunit, "### error : NPE must be equal to ", ncpu);
    list(eunit, "*** ATT: Are sure to use HPC");
    runtime::stop_plain(1);
  }
  // Reached only when NPE equals ncpu, so it catches a run where both are 1.
  if (NPE < 2) {
    list(eunit, "### error : NPE must be greater than 1");
    list(eunit, "*** ATT: Are sure to use HPC");
    runtime::stop_plain(1);
  }
  npe = NPE;
}

// A flag of 0 or 1 whose name must be given when it is 1. Writes: the
// flag and name into module data, or a fault's line (false).
bool check_flag(int eunit, std::int32_t flag, const name80& name, std::string_view lack,
                std::string_view range, std::int32_t& flag_out, name80& name_out) {
  // A blank name matters only with flag 1; a flag of 2 falls through to the range test. With flag
  // 0 the name is still copied, blank or not.
  if (flag == 1 && name.is_blank()) {
    list(eunit, lack);
    return false;
  }
  if (flag != 0 && flag != 1) {
    list(eunit, range);
    return false;
  }
  flag_out = flag;
  name_out = name;
  return true;
}

// The names that must be given, in order; only the first blank one is
// reported, on the console.
bool check_names(const Keys& k) {
  const std::pair<const name80*, std::string_view> names[] = {{&k.MTSFIL, "mtsfil"},
                                                              {&k.SUBDIR, "subdir"},
                                                              {&k.HPC_VERTEX, "hpc_vertex"},
                                                              {&k.HPC_BOUNDARY, "hpc_boundary"},
                                                              {&k.HPC_COMM, "hpc_comm"}};
  // The array order decides which missing name is reported, since the loop returns at the first
  // blank one.
  for (const auto& [name, key] : names) {
    if (!name->is_blank()) continue;
    list(console, "### error : data error");
    list(console, "lack of data : ", key);
    return false;
  }
  return true;
}

}  // namespace

void inputdata(int ifli, int /*lunit*/, int eunit, int ncpu, int& ierr) {
  ierr = 0;
  // Clears what an earlier call kept, so values from that read cannot survive a failure in this
  // one.
  reset();
  Keys k;
  runtime::NamelistFile& file = control::control_file(ifli);
  file.rewind();
  control::nml_errmsg0(eunit, file.read(group_keys(k)), "hpc_cntl", ierr);
  bool ok = ierr == 0;
  if (ok) {
    check_part_count(eunit, k.NPE, ncpu);
    // The && chain ends at the first fault, so one line set is reported per run. If the WALFLG
    // check fails, ucdflg and ucdfile have already been stored.
    ok = check_flag(eunit, k.UCDFLG, k.UCDFILE, "### error : ucdfile not de defined if ucdfile=1",
                    "### error : ucdflg must be 1 or 0", ucdflg, ucdfile) &&
         check_flag(eunit, k.WALFLG, k.WALL, "### error :  wall not de defined if walflg=1",
                    "### error :  walflg must be 1 or 0", walflg, wall) &&
         check_names(k);
  }
  if (!ok) {
    ierr = 1;
    control::nml_closing(eunit, "(module_hpc_input)  ");
    return;
  }
  mtsfil = k.MTSFIL;
  subdir = k.SUBDIR;
  hpc_vertex = k.HPC_VERTEX;
  hpc_boundary = k.HPC_BOUNDARY;
  hpc_comm = k.HPC_COMM;
  // Not a key of the group: this name is fixed, and reset sets it back to blank.
  hpc_work = "work";
}

void reset() {
  npe = 1;
  for (name80* n : {&mtsfil, &wall, &subdir, &hpc_vertex, &hpc_boundary, &hpc_comm, &ucdfile, &hpc_work})
    *n = "";
  walflg = 0;
  ucdflg = 0;
}

}  // namespace module_hpc_input
