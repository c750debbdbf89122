#include "viz/road/converter_main.hpp"

#include <filesystem>
#include <memory>
#include <string>

#include "runtime/units.hpp"
#include "viz/domain/setup_sp_grid.hpp"
#include "viz/failure/abend.hpp"
#include "viz/fieldview/fv_tables.hpp"
#include "viz/fieldview/fv_writer.hpp"
#include "viz/files/input_units.hpp"
#include "viz/grid/grid_arrays.hpp"
#include "viz/grid/grid_object.hpp"
#include "viz/grid/read_grid_by_key.hpp"
#include "viz/options/settings.hpp"
#include "viz/result/read_result.hpp"
#include "viz/result/result_store.hpp"
#include "viz/hpc/hpc_cntl.hpp"
#include "viz/road/mp_steps.hpp"
#include "viz/road/overwrite_question.hpp"
#include "viz/tbs/tbs_writer.hpp"
#include "viz/uplus/uplus.hpp"
#include "viz/xxx/xxx_writer.hpp"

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
// it with "Lack of option arguments."; XXX output without an XXX grid or
// without results, with "XXX output needs -gf SY and result files.".
void check_completeness(const ConverterSettings& s) {
  bool lack = s.grid_name.is_blank() || s.out_name.is_blank();
  if (s.mp_run)
    lack = lack || s.hpc_prefix.is_blank() || s.mesh_name.is_blank() || s.bc_name.is_blank() ||
           (s.cpu_result_name.is_blank() && !s.no_result);
  else
    lack = lack || (s.result_name.is_blank() && !s.no_result);
  if (lack) abend("Lack of option arguments.");
  // The XXX file is written from the XXX grid's own data and a result.
  if (s.result_key == "SY" && (!(s.grid_key == "SY") || s.no_result))
    abend("XXX output needs -gf SY and result files.");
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

namespace {

// A fresh run: every program-wide table as the program starts it.
void reset_program_data() {
  grid_arrays = GridArrays{};
  grid_object.reset();
  xxx_grid = XxxGrid{};
  uplus_bins = UplusBins{};
  temp_grid_object = TempGridObject{};
  result_data = ResultData{};
  fv_boundary_table = FvBoundaryTable{};
  cell_fv_header.deallocate();
  input_units.close_all();
  path_buf = "";
}

// Step 6: the wall distances of the u+ table.
void wall_distances(const ConverterSettings& s) {
  if (!s.av_on) return;
  if (s.wall_mode == -1) abend("ABEND:lack of option");
  if (s.mp_run) abend("MP calculation is not compatible.");
  prepare_wall_distances(s, grid_arrays, uplus_bins);
}

// Step 7: the domain records.
void set_up_domains(const ConverterSettings& s) {
  if (s.mp_run) {
    set_up_mp_domains(s);
    list(console, "    ###    Finish saving griddata.");
    return;
  }
  list(console, "    ###    Setup single CPU grid data.");
  int ierr = 0;
  setup_sp_grid(*grid_object, grid_arrays, s.grid_key, s.result_key, s.av_on, ierr);
  if (ierr != 0) abend_items("Error SP grid data building.", std::int32_t{0});
  list(console, "    ###    Finish saving griddata.");
}

// Steps 8 and 9: the output variables (from the result header, none with
// -nr, CPU_ID last with -pv) and the values tables.
void set_up_variables(const ConverterSettings& s) {
  ResultData& rd = result_data;
  if (s.no_result) {
    set_no_variables(rd);
  } else if (!(s.result_key == "GF")) {
    path_buf = s.mp_run ? cpu_file_path(s.hpc_prefix, 0, s.cpu_result_name) : runtime::fstr<255>(s.result_name);
    RecordIn& in = open_result_file(21);
    std::int32_t count = 0;
    int ierr = 0;
    read_result_header(in, rd, count, ierr);
    if (ierr != 0) abend("ABEND:Cannot find number of variables");
    rd.numVar = count;
    rd.nbvar = 0;
    input_units.close(21);
  } else {
    abend("This version is not compatible with GF flow data");
  }
  // The u+ table takes variables 3 to 11 of the result.
  if (s.av_on && rd.numVar < 11) abend("ABEND:Cannot average uplus.");
  if (s.cpu_id_var) add_cpu_id_variable(rd);
  int ierr = 0;
  alloc_cpu_results(*grid_object, rd, ierr);
  if (ierr != 0) abend("ABEND:Cannot allocate memory");
}

// Step 11: every result file opened, then read.
void read_results(const ConverterSettings& s) {
  if (s.no_result) return;
  list(console, " #### Open result files...");
  if (s.num_cpu + 30 > 231) abend("ABEND:Too many CPUs data exists.");
  if (s.mp_run) {
    read_mp_results(s);
    return;
  }
  path_buf = s.result_name;
  RecordIn& in = open_result_file(30);
  list(console, " #### All files have been successfully opened.");
  int ierr = 0;
  read_result_sp(in, 0, *grid_object, result_data, ierr);
  if (ierr != 0) abend("ABEND:Cannot read and store values.");
}

// Step 13, "AA": the TBS file. A number that did not fit its field is
// in the file as asterisks, and the run then fails after its line.
void write_tbs(const ConverterSettings& s) {
  list(console, " #### Writing TBS header...");
  bool overflow = false;
  int ierr = 0;
  writeTBSHeader(out_file, grid_arrays, overflow, ierr);
  if (ierr != 0) abend("ABEND:Cannot create output file.");
  list(console, " #### writing TBS Header completed.");
  list(console, " #### Writing TBS variable data ...");
  if (s.mp_run)
    append_resulttbs_mp(out_file, grid_arrays, s.no_result, result_data, overflow, ierr);
  else
    append_resulttbs(out_file, s.cpu_selected, *grid_object, grid_arrays, s.no_result, s.grid_key, result_data,
                     overflow, ierr);
  if (ierr != 0) abend("ABEND:Cannot append to output file.");
  list(console, " #### Appending data for TBS completed.");
  if (overflow) abend_items(" #### Field overflow in ", out_file.trim());
}

// Step 13, "SY": the XXX file of the domain or of the merged CPUs.
void write_xxx(const ConverterSettings& s) {
  list(console, " #### Writing XXX/XXX Header...");
  int ierr = 0;
  writeXXXHeader(out_file, xxx_grid, result_data, ierr);
  if (ierr != 0) abend("ABEND: Cannot create output file.");
  list(console, " #### XXX/XXX Header completed.");
  if (s.mp_run)
    append_resultxxx_mp(out_file, grid_arrays, xxx_grid, result_data, ierr);
  else
    append_resultxxx(out_file, *grid_object, grid_arrays, xxx_grid, result_data, ierr);
  if (ierr != 0) abend("ABEND: Cannot create output file");
  list(console, " #### Appending data for XXX/XXX completed.");
}

// Step 13: the output the result key names.
void write_output(const ConverterSettings& s) {
  if (s.result_key == "AA") {
    write_tbs(s);
    return;
  }
  if (s.result_key == "SY") {
    write_xxx(s);
    return;
  }
  if (!(s.result_key == "FF")) return;
  list(console, " #### Writing FV header...");
  int ierr = 0;
  writeFVHeader(out_file, result_data, fv_boundary_table, ierr);
  if (ierr != 0) abend("ABEND:Cannot create output file.");
  list(console, " #### writing FV Header completed.");
  if (s.mp_run) {
    append_resultfv_mp(out_file, grid_arrays, cell_fv_header, s.grid_key, result_data, ierr);
    return;
  }
  list(console, " #### Writing FV variable data ...");
  append_resultfv(out_file, s.cpu_selected, *grid_object, grid_arrays.cell_kind, result_data, fv_boundary_table,
                  ierr);
  if (ierr != 0) abend("ABEND:Cannot append to output file.");
  list(console, " #### Appending data for FV completed.");
}

}  // namespace

int KVR2VIZ(const ArgTable& arg_table, std::istream& answers) {
  reset_program_data();
  banner();
  settings = read_options(arg_table);
  ConverterSettings& s = settings;
  check_completeness(s);
  out_file = s.out_name.adjustl().trim();
  check_grid_files(s);

  grid_object = std::make_unique<GridObject>();
  int ierr = 0;
  read_grid_by_key(s.grid_name, s.grid_key, s.result_key, grid_arrays, ierr);
  if (ierr != 0) abend("Error occured in grid data");
  list(console, "    ###    Finish reading griddata.");
  setup_fv_boundary_table(grid_arrays, fv_boundary_table, ierr);
  if (ierr != 0) abend("Error occured in grid global data");
  list(console, "    ###    Finish setup fieldview grid infomation.");

  wall_distances(s);
  set_up_domains(s);
  set_up_variables(s);
  ask_overwrite(std::string(out_file.trim()), answers);
  read_results(s);
  if (s.cpu_id_var) {
    store_cpu_id(*grid_object, result_data, ierr);
    if (ierr != 0) abend("ABEND:Cannot store CPU ID.");
  }
  write_output(s);
  if (s.av_on) {
    average_uplus(s, uplus_bins, *grid_object, ierr);
    if (ierr != 0) abend("ABEND:Cannot average uplus.");
  }
  s.cpu_selected.deallocate();
  return 0;
}

}  // namespace viz
