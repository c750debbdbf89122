#include "viz/road/converter_main.hpp"

#include <filesystem>
#include <memory>
#include <string>

#include "runtime/units.hpp"
#include "viz/failure/abend.hpp"
#include "viz/grid/grid_arrays.hpp"
#include "viz/grid/grid_object.hpp"
#include "viz/grid/read_grid_by_key.hpp"
#include "viz/options/settings.hpp"

namespace viz {
namespace {

using runtime::units::console;
using runtime::units::list;

void banner() {
  const std::string rule = [] {
    std::string r;
    for (int i = 0; i < 23; ++i) r += "_/";
    return r;
  }();
  const std::string blank(46, ' ');
  for (const std::string& line : {blank, rule, rule, std::string("      * KVR2VIZ *                             "),
                                  std::string("                       ver.1.03  (01/30/2004) "), rule, rule, blank})
    list(console, line);
}

}  // namespace

// Reads: the names the options gave. A name the run needs and lacks stops
// it with "Lack of option arguments.".
void check_completeness(const ConverterSettings& s) {
  bool lack = s.grid_name.is_blank() || s.out_name.is_blank();
  if (s.mp_run)
    lack = lack || s.hpc_prefix.is_blank() || s.mesh_name.is_blank() || s.bc_name.is_blank() ||
           (s.cpu_result_name.is_blank() && !s.no_result);
  else
    lack = lack || (s.result_name.is_blank() && !s.no_result);
  if (lack) abend("Lack of option arguments.");
}

// Reads: grid_name and grid_key. Every file of the layout must exist (the
// KVR-Grid file is tested when it is opened), else two lines and the stop.
void check_grid_files(const ConverterSettings& s) {
  const auto missing = [](const std::string& head, const std::string& name) {
    std::error_code ec;
    if (std::filesystem::exists(name, ec)) return;
    list(console, head + name + " cannot be found.");
    abend("Check file name and path.");
  };
  const std::string name(s.grid_name.trim());
  if (s.grid_key == "FV" || s.grid_key == "GB") {
    missing("Grid data file ", name);
  } else if (s.grid_key == "SY") {
    missing("XXX file", name);
  } else if (s.grid_key == "ST") {
    const std::string base(s.grid_name.adjustl().trim());
    missing("Tormex Input file ", base + ".inp");
    missing("Tormex Vertex file ", base + ".vrt");
    missing("Tormex Cell file ", base + ".cel");
    missing("Tormex Boundary file ", base + ".bnd");
  }
}

int KVR2VIZ(const ArgTable& arg_table) {
  banner();
  settings = read_options(arg_table);
  const ConverterSettings& s = settings;
  check_completeness(s);
  out_file = s.out_name.adjustl().trim();
  check_grid_files(s);

  grid_object = std::make_unique<GridObject>();
  int ierr = 0;
  read_grid_by_key(s.grid_name, s.grid_key, s.result_key, grid_arrays, ierr);
  if (ierr != 0) abend("Error occured in grid data");
  list(console, "    ###    Finish reading griddata.");
  // The grid set-up, the results and the writers follow here.
  return 0;
}

}  // namespace viz
