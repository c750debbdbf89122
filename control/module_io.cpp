#include "module_io.hpp"

#include <filesystem>
#include <string>

#include "control/build.hpp"
#include "control/control_file.hpp"
#include "control/error_stop.hpp"
#include "control/nml_check.hpp"
#include "control/units.hpp"
#include "runtime/namelist.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace module_io {
namespace {

using runtime::units::console;
using runtime::units::list;

constexpr std::string_view modtext = "(module_io)    ";

// Kind words and their entries; the Tormex and KVR-Grid kinds exist only
// in the preprocessor's build.
struct Kind {
  std::string_view word;
  int entry;
  bool pre_only = false;
};
constexpr Kind kinds[] = {{"cell", 3},          {"vertex", 4},        {"boundary", 5},     {"source", 6},
                          {"initial", 7},       {"restart", 8},       {"result", 9},       {"history", 10},
                          {"force", 11},        {"rsltgf", 12},       {"rsltfv", 13},      {"scInp", 14, true},
                          {"scVrt", 15, true},  {"scBnd", 16, true},  {"scCel", 17, true}, {"anim", 19},
                          {"kvrgrid", 21, true}};

// Step: defaults of every key.
void set_defaults() {
  for (name200* n : {&LOG, &ERRMSG, &CELL, &VERTEX, &BOUNDARY, &SOURCE, &INITIAL, &RESTART,
                     &RESULT, &HISTORY, &FORCE, &ANIM, &RSLTGF, &RSLTFV, &KVRGRID, &SCINP, &SCVRT,
                     &SCCEL, &SCBND})
    *n = "";
  GDFORMAT = "GF";
  GDSCALE = 1.0;
  KVRGRIDFORM = "U";
  FGCONV = "n";
  kvrgrid_form = 'U';
  grid_convert = false;
}

// Keys of the group in the group's order; the Tormex keys exist only in the
// preprocessor's build.
runtime::NamelistGroup group_keys() {
  runtime::NamelistGroup g("FILES");
  g.bind("LOG", LOG);
  g.bind("ERRMSG", ERRMSG);
  g.bind("CELL", CELL);
  g.bind("VERTEX", VERTEX);
  g.bind("BOUNDARY", BOUNDARY);
  g.bind("SOURCE", SOURCE);
  g.bind("INITIAL", INITIAL);
  g.bind("RESTART", RESTART);
  g.bind("RESULT", RESULT);
  g.bind("HISTORY", HISTORY);
  g.bind("FORCE", FORCE);
  g.bind("ANIM", ANIM);
  g.bind("GDFORMAT", GDFORMAT);
  g.bind("RSLTGF", RSLTGF);
  g.bind("RSLTFV", RSLTFV);
  g.bind("GDSCALE", GDSCALE);
  if (control::pre_build()) {
    g.bind("SCINP", SCINP);
    g.bind("SCVRT", SCVRT);
    g.bind("SCCEL", SCCEL);
    g.bind("SCBND", SCBND);
  }
  g.bind("KVRGRID", KVRGRID);
  g.bind("KVRGRIDFORM", KVRGRIDFORM);
  g.bind("FGCONV", FGCONV);
  return g;
}

// Reads: the status of the group read. Writes: the status lines on the console.
bool report_status(int status) {
  if (status == 0) return true;
  if (status < 0)
    list(console, "### error : end of file");
  else
    list(console, control::pre_build() ? "### error : read error" : "### error : read error in module_total");
  list(console, "namelist = files");
  list(console, "iostat =", status);
  return false;
}

// Reads: GDFORMAT, VERTEX, KVRGRID, FGCONV, KVRGRIDFORM (preprocessor's build).
// Writes: kvrgrid_form, grid_convert, ierr. Returns false when the layout word
// is refused (the run ends without the closing line).
bool check_layout_pre(int& ierr) {
  grid_convert = FGCONV == "y" || FGCONV == "Y";
  kvrgrid_form = (KVRGRIDFORM == "A" || KVRGRIDFORM == "a")   ? 'A'
                 : (KVRGRIDFORM == "B" || KVRGRIDFORM == "b") ? 'B'
                                                              : 'U';
  const bool fv = GDFORMAT.view() == "FV";
  const bool sc = GDFORMAT.view() == "SC";
  if (fv) {
    control::nml_chkblank(VERTEX.view(), "vertex", ierr);
  } else if (GDFORMAT.view() == "GF") {
    control::nml_chkblank(KVRGRID.view(), "KVR_Grid", ierr);
  } else if (!sc) {
    // "GM" and "SY" name layouts that no grid reader reads: refused like any other word.
    list(console, "Assigned grid format keyword", std::string(GDFORMAT.trim()), " is wrong.");
    list(console, "Check simulation control file.");
    ierr = 1;
    return false;
  }
  if (grid_convert && !fv && !sc) grid_convert = false;
  if (grid_convert) control::nml_chkblank(KVRGRID.view(), "KVR_Grid", ierr);
  return true;
}

// Reads: LOG, ERRMSG and the control file's path. Writes: ierr and the lines
// of a log or error file that would overwrite the control file.
void check_not_control_file(const name200& name, std::string_view key, int ifli, int& ierr) {
  if (name.is_blank()) return;
  const std::string path(name.trim());
  std::string control_path = control::control_file_path(ifli);
  if (control_path.empty()) control_path = control::control_file_name;
  std::error_code ec;
  const bool same = path == control::control_file_name || std::filesystem::equivalent(path, control_path, ec);
  if (!same) return;
  list(console, "### error : data error");
  list(console, key, " = ", path);
  list(console, "it must not be the control file fort.1");
  ierr = 1;
}

void set_entry(int entry, const name200& name, std::string_view form, std::string_view status) {
  FileEntry& e = file_table[static_cast<std::size_t>(entry - 1)];
  e.name = name;
  e.form = form;
  e.status = status;
}

// Writes: file_table (units 11 to 32, names, forms and statuses).
void build_table() {
  for (int i = 1; i <= nfile; ++i) file_table[static_cast<std::size_t>(i - 1)] = FileEntry{10 + i, "", "", ""};
  set_entry(1, LOG, "formatted", "unknown");
  set_entry(2, ERRMSG, "formatted", "unknown");
  set_entry(3, CELL, "unformatted", "old");
  set_entry(4, VERTEX, "unformatted", "old");
  set_entry(5, BOUNDARY, "unformatted", "old");
  set_entry(6, SOURCE, "unformatted", "old");
  set_entry(7, INITIAL, "unformatted", "old");
  set_entry(8, RESTART, "unformatted", "unknown");
  set_entry(9, RESULT, "unformatted", "unknown");
  set_entry(10, HISTORY, "unformatted", "unknown");
  set_entry(11, FORCE, "unformatted", "unknown");
  set_entry(12, RSLTGF, "unformatted", "unknown");
  set_entry(13, RSLTFV, "unformatted", "unknown");
  set_entry(19, ANIM, "unformatted", "unknown");
  if (!control::pre_build()) return;
  set_entry(14, SCINP, "formatted", "old");
  set_entry(15, SCVRT, "formatted", "old");
  set_entry(17, SCCEL, "formatted", "old");
  set_entry(16, SCBND, "formatted", "old");
  if (kvrgrid_form == 'U') set_entry(21, KVRGRID, "unformatted", "old");
  if (kvrgrid_form == 'A') set_entry(21, KVRGRID, "formatted", "old");
}

// Connects a named log or error file to its unit (both on one stream when
// they name one file). Writes: the unit, ierr and a line naming a file that
// cannot be opened.
void connect_unit(const name200& name, int unit, int& target, int& ierr) {
  if (name.is_blank()) return;
  std::string message;
  if (runtime::units::connect(unit, std::string(name.trim()), message) != 0) {
    list(console, "### error : can not open file ", std::string(name.trim()));
    ierr = 1;
    return;
  }
  target = unit;
}

}  // namespace

void inputdata(int ifli, int& ierr) {
  control::modutl_chkset('=', 1, counter, "(module_io)    (inputdata)");
  ierr = 0;
  set_defaults();
  runtime::NamelistFile& file = control::control_file(ifli);
  file.rewind();
  const runtime::NamelistGroup keys = group_keys();
  if (!report_status(file.read(keys))) {
    control::nml_closing(console, modtext);
    ierr = 1;
    return;
  }
  if (control::pre_build()) {
    if (!check_layout_pre(ierr)) return;
  } else if (GDFORMAT.view() == "FV") {
    control::nml_chkblank(VERTEX.view(), "vertex", ierr);
  }
  check_not_control_file(LOG, "log", ifli, ierr);
  check_not_control_file(ERRMSG, "errmsg", ifli, ierr);
  if (ierr != 0) {
    control::nml_closing(console, modtext);
    ierr = 1;
    return;
  }
  build_table();
  connect_unit(LOG, 11, control::log_unit, ierr);
  connect_unit(ERRMSG, 12, control::err_unit, ierr);
  if (ierr != 0) {
    control::nml_closing(console, modtext);
    ierr = 1;
  }
}

void openfiles(int& ierr) {
  control::modutl_chkset('=', 2, counter, "(module_io)    (openfiles)");
  ierr = 0;
}

int entry_of(std::string_view kind) {
  const std::string_view word = runtime::trim(kind);
  for (const Kind& k : kinds)
    if (k.word == word && (!k.pre_only || control::pre_build())) return k.entry;
  return 0;
}

void getfil(int& unit, runtime::CharField name, std::string_view kind) {
  control::modutl_chkset('>', 2, counter, "(module_io)    (getfil)");
  const int entry = entry_of(kind);
  if (entry == 0) {
    list(console, "### error : program error -1- ", modtext, "(getfil)");
    list(console, "cnam = ", kind);
    if (control::pre_build()) runtime::stop(999);
    error_stop(1, " module_io/getfil");
  }
  const FileEntry& e = file_table[static_cast<std::size_t>(entry - 1)];
  unit = e.unit;
  name.assign(e.name.view());
}

void reset() {
  set_defaults();
  file_table = {};
  counter = 0;
}

}  // namespace module_io
