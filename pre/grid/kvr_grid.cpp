#include "pre/grid/kvr_grid.hpp"

#include "control/module_io.hpp"
#include "runtime/units.hpp"

namespace pre::kvr {

bool grid_file(int& unit, std::string& name) {
  module_io::name200 full;
  module_io::getfil(unit, full.field(), "kvrgrid");
  // Under the form 'B' the file table records no name for the kind; the
  // key's own name is used, so that the file is found and every message
  // names it.
  if (module_io::kvrgrid_form == 'B') full = module_io::KVRGRID;
  if (full.len_trim() > text80::len) {
    using runtime::units::console;
    runtime::units::list(console, "### error : data error");
    runtime::units::list(console, "KVRGRID = ", full.trim());
    runtime::units::list(console, "it must be <=", static_cast<int>(text80::len), "characters long");
    return false;
  }
  name = std::string(full.adjustl().trim());
  return true;
}

}  // namespace pre::kvr
