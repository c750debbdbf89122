// The grid input switch: the reader that GDFORMAT names, the grid boundary
// check, and the KVR-Grid file of the grid just read when FGCONV asks.
#include "pre/grid/grid_input.hpp"

#include <filesystem>
#include <limits>
#include <string>

#include "control/module_io.hpp"
#include "control/units.hpp"
#include "pre/grid/fv_grid.hpp"
#include "pre/grid/grid_bc_check.hpp"
#include "pre/grid/kvr_grid.hpp"
#include "pre/grid/tormex_grid.hpp"
#include "pre/stages.hpp"
#include "runtime/fstr.hpp"
#include "runtime/listio.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace pre {
namespace {

using runtime::units::list;

// An integer item in the width of a 4-byte integer when it fits.
void put(runtime::ListRecord& r, std::int64_t v) {
  if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
    r << static_cast<std::int32_t>(v);
  else
    r << v;
}

using Reader = int (*)(TextFile&, const GridTarget&);

// Reads: the file of `kind` in the file table. Runs `reader` on it and
// closes it. A missing file stops the run; one that cannot be opened
// writes `cannot_open` and the name. Returns the reader's flag (1 when the
// file could not be opened).
int read_text_file(std::string_view kind, const GridTarget& target, Reader reader, std::string_view cannot_open) {
  int unit = 0;
  module_io::name200 name;
  module_io::getfil(unit, name.field(), kind);
  const std::string path(name.adjustl().trim());
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    list(control::err_unit, "   ### ERR: NOT found file: ", path);
    runtime::stop_text("in read_griddata", 1);
  }
  TextFile in;
  if (!std::filesystem::is_regular_file(path, ec) || !in.open(path)) {
    list(control::err_unit, cannot_open, path, ".");
    return 1;
  }
  const int flag = reader(in, target);
  in.close();
  return flag;
}

constexpr std::string_view fv_cannot_open = "(pre_read_griddata) Cannot open file :";
constexpr std::string_view sc_cannot_open = "    ###     CANNOT OPEN FILE :";

// The grid of one layout and its boundary check. Returns
// false when the layout is none of the three.
bool read_layout(std::string_view layout, const GridTarget& target, int& ierr) {
  if (layout == "FV") {
    ierr = read_text_file("vertex", target, read_fv_grid, fv_cannot_open);
  } else if (layout == "SC") {
    ierr = read_text_file("scVrt", target, read_sc_vertex, sc_cannot_open);
    if (ierr == 0) ierr = read_text_file("scCel", target, read_sc_cell, sc_cannot_open);
    if (ierr == 0) ierr = read_text_file("scBnd", target, read_sc_boundary, sc_cannot_open);
  } else if (layout == "GF") {
    readKVRGrid(target.MVRTX, target.MCELL, target.NVRTX, target.NCELL, target.cord, target.lacell,
                target.lvcell, ierr);
  } else {
    return false;
  }
  if (ierr == 0) ierr = check_grid_bc(target);
  return true;
}

}  // namespace

void report_range(int unit, std::string_view item, std::int64_t value, std::int64_t lo, std::int64_t hi,
                  std::string_view place, std::int64_t place_no) {
  list(unit, "### error : data error");
  runtime::ListRecord what;
  what << (std::string(item) + " =");
  put(what, value);
  what << place;
  put(what, place_no);
  runtime::units::write(unit, what.str());
  runtime::ListRecord bound;
  bound << "it must be >=";
  put(bound, lo);
  bound << "and <=";
  put(bound, hi);
  runtime::units::write(unit, bound.str());
}

void report_fault(int unit, std::string_view text, std::string_view place, std::int64_t place_no) {
  list(unit, "### error : data error");
  runtime::ListRecord what;
  what << text << " " << place;
  put(what, place_no);
  runtime::units::write(unit, what.str());
}

}  // namespace pre

void pre_read_griddata(const GridSizes& s, const GridCounts& c, GridArrays& g, int& ierr) {
  ierr = 0;
  const pre::GridTarget target = pre::grid_target(s, c, g);
  const std::string_view layout = module_io::GDFORMAT.view();
  if (!pre::read_layout(layout, target, ierr)) {
    // The files group refuses every other layout word; should one come
    // here, no grid is read and the run does not go on with empty arrays.
    runtime::units::list(control::err_unit, "(pre_read_griddata)", "No grid reader for GDFORMAT ",
                         runtime::trim(layout));
    ierr = 1;
    return;
  }
  if (ierr != 0) return;
  if (module_io::grid_convert)
    pre::writeKVRGrid(s.MVRTX, s.MCELL, c.NVRTX, c.NCELL, g.cord, g.lacell, g.lvcell, ierr);
}
