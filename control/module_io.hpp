// The files group: file names of a run, the grid-layout settings, the file
// table, and the log and error units.
#pragma once

#include <array>
#include <string_view>

#include "runtime/fstr.hpp"

namespace module_io {

using name200 = runtime::fstr<200>;

struct FileEntry {
  int unit = 0;
  name200 name;
  runtime::fstr<11> form;
  runtime::fstr<7> status;
};
inline constexpr int nfile = 22;

// Keys of the group, as read.
inline name200 LOG, ERRMSG, CELL, VERTEX, BOUNDARY, SOURCE, INITIAL, RESTART, RESULT, HISTORY,
    FORCE, ANIM, RSLTGF, RSLTFV, KVRGRID;
// Tormex grid files (the preprocessor's build only).
inline name200 SCINP, SCVRT, SCCEL, SCBND;
inline runtime::fstr<2> GDFORMAT = "GF";
inline double GDSCALE = 1.0;
inline runtime::fstr<1> KVRGRIDFORM = "U";
inline runtime::fstr<1> FGCONV = "n";

// Derived by the preprocessor's build: the KVR-Grid form 'U', 'A' or 'B',
// and whether the grid read is written as a KVR-Grid file.
inline char kvrgrid_form = 'U';
inline bool grid_convert = false;

// Entry i (1 to 22) is file_table[i - 1].
inline std::array<FileEntry, nfile> file_table{};
// Calls of the module's routines (once-only guard).
inline int counter = 0;

// Reads the files group from the control-file unit, builds the file table
// and moves the log and error units. ierr 0 on success, 1 after a fault.
void inputdata(int ifli, int& ierr);
// The module's second call; opens nothing.
void openfiles(int& ierr);
// Unit and name of the file of a kind word ("cell", "vertex", "result",
// ...; trailing blanks do not count, case does); the name is cut or
// blank-padded to the caller's field. Only after openfiles. A word the
// build does not know ends the run: the preprocessor's with code 999, the
// solver's through the error stop " module_io/getfil". The preprocessor's
// build also knows "scInp", "scVrt", "scBnd", "scCel" and "kvrgrid".
void getfil(int& unit, runtime::CharField name, std::string_view kind);

// Entry of a kind word in this build, 0 when the kind is unknown.
int entry_of(std::string_view kind);
// Back to the state before the first call (tests).
void reset();

}  // namespace module_io
