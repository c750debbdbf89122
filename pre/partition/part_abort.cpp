/*
 * Turns a numeric code into the partitioner's console message and ends the run. abort_lines both
 * prints the text and reports whether the code has one, and part_abort stops only on a true
 * result. With an unlisted code control therefore returns to the caller.
 */
#include "pre/partition/part_abort.hpp"

#include <string>

#include "pre/partition/module_partition.hpp"
#include "runtime/format.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace {

using runtime::units::console;
using runtime::units::write;

std::string i8(std::int32_t v) { return runtime::fmt::I(v, 8); }

// The lines of a code between its leading and trailing empty lines; false
// for a code without a text.
bool abort_lines(int code, std::int32_t value) {
  // These codes share the first line, and only 1001 to 1005 add a second that names the item.
  if (code >= 1001 && code <= 1999) {
    write(console, "");
    write(console, " ### ABORT : unexpected ZERO/minus in the orginal file");
    const char* what = code == 1001   ? "     TOTAL NODE and/or ELEMENT NUMBER"
                       : code == 1002 ? "     BOUNDARY GROUP NUMBER (1:node, 2:elem, 3:suf)"
                       : code == 1003 ? "     BOUNDARY info ITEMs   (1:node, 2:elem, 3:suf)"
                       : code == 1004 ? "     ELEMENT type"
                       : code == 1005 ? "     ELEMENT connectivity in "
                                      : nullptr;
    // A code such as 1006 ends after the shared line, without the closing empty line, but still
    // counts as known and stops the run.
    if (what == nullptr) return true;
    // Code 1001 prints its text alone; the other four append the value.
    write(console, code == 1001 ? std::string(what) : what + i8(value));
    write(console, "");
    return true;
  }
  std::string line;
  switch (code) {
    case 2001: line = " ### ABORT : local node ID > N appears in ELEMENT" + i8(value); break;
    case 2002: line = " ### ABORT : local node ID > N appears in BOUNDARY"; break;
    case 5000: line = " ### ABORT : INVALID wall-law file"; break;
    case 2: line = " ### ABORT : ERROR in ORIGINAL GRID FILE : Parallel Info"; break;
    case 11: line = " ### ABORT : ERROR in ORIGINAL GRID FILE"; break;
    case 12:
    case 22: line = " ### ABORT : UNEXPECTED EOF in GRID/MeTiS FILE"; break;
    case 21: line = " ### ABORT : ERROR in GRID/MeTiS FILE"; break;
    case 31: line = " ### ABORT : MeTiS file INCONSISTENCY"; break;
    // This text also shows NPART from the module data, so the caller should have set it before
    // aborting with 32.
    case 32: line = " ### ABORT : INVALID PE  and node #" + i8(module_partition::NPART) + i8(value); break;
    case 33: line = " ### ABORT : INVALID element type" + i8(value); break;
    case 5001: line = " ### ABORT : UNSUPPORTED element type" + i8(value); break;
    case 8001: line = " ### ABORT : ERROR in CONTROL FILE"; break;
    // Nothing has been printed by this function yet, so an unknown code leaves only the heading on
    // the console.
    default: return false;
  }
  write(console, "");
  write(console, line);
  // The two texts without a trailing empty line.
  if (code != 2002 && code != 5000) write(console, "");
  return true;
}

}  // namespace

void part_abort(int code, std::int32_t value) {
  write(console, "");
  write(console, "********** MESSAGE from Partitioner **********");
  if (abort_lines(code, value)) runtime::stop_plain(1);
}
