/*
 * Carries a multi-CPU run from its partition to the merged result, passing data through the
 * program-wide objects. set_up_mp_domains fills result_data.node_cpu, and read_mp_results later
 * relies on it to count each CPU's nodes and to merge their values. The converter sets up the
 * variables between the two steps, because the merge takes its slot count from numVar. An error
 * ends the run here instead of being returned.
 */
#include "viz/road/mp_steps.hpp"

#include <string>
#include <vector>

#include "runtime/stop.hpp"
#include "runtime/units.hpp"
#include "viz/failure/abend.hpp"
#include "viz/fieldview/fv_tables.hpp"
#include "viz/files/data_error.hpp"
#include "viz/files/input_units.hpp"
#include "viz/files/text_in.hpp"
#include "viz/grid/grid_arrays.hpp"
#include "viz/grid/grid_object.hpp"
#include "viz/hpc/hpc_cntl.hpp"
#include "viz/hpc/mp_grid.hpp"
#include "viz/result/read_result.hpp"
#include "viz/result/result_data.hpp"
#include "viz/result/result_store.hpp"
#include "viz/road/converter_main.hpp"

namespace viz {

using runtime::units::console;
using runtime::units::list;

// The caller sets path_buf first; the reference returned belongs to input_units and stays tied to
// that unit.
RecordIn& open_result_file(int unit) {
  if (input_units.open(unit, std::string(path_buf.trim())) != runtime::record_status::ok)
    abend_items("ABEND:Cannot open ", path_buf);
  return input_units.at(unit);
}

namespace {

// Every part number must name a CPU of this run: the merge indexes by it.
void check_parts(const runtime::farray<std::int32_t, 1>& node_cpu, std::int32_t num_cpu) {
  for (std::int64_t i = 1; i <= node_cpu.extent(1); ++i) {
    if (node_cpu(i) >= 1 && node_cpu(i) <= num_cpu) continue;
    // The message counts parts from 0: node_cpu 5 in a run of 4 CPUs is reported as 4, with 3 as
    // the limit. The 64-bit step keeps the subtraction from overflowing.
    data_error("part number of node " + std::to_string(i) + " = " + std::to_string(std::int64_t{node_cpu(i)} - 1) +
               ", it must be >= 0 and <= " + std::to_string(num_cpu - 1));
    runtime::stop_plain(1);
  }
}

TextIn& open_cpu_file(TextIn& in, const ConverterSettings& s, std::int32_t c, const runtime::fstr<80>& name) {
  path_buf = cpu_file_path(s.hpc_prefix, c, name);
  if (!in.open(std::string(path_buf.trim()))) abend_items("ABEND:Cannot open ", path_buf);
  return in;
}

}  // namespace

void set_up_mp_domains(const ConverterSettings& s) {
  read_hpc_cntl(s.part_text, grid_arrays.nvrtx, result_data.node_cpu);
  // This has to precede read_mp_results, which indexes its node counts by node_cpu without a range
  // test.
  check_parts(result_data.node_cpu, s.num_cpu);
  for (std::int32_t c = 0; c < s.num_cpu; ++c) {
    TextIn mesh, bc;
    // Opened for every output key, so a missing mesh file stops the run even when its contents are
    // not needed.
    open_cpu_file(mesh, s, c, s.mesh_name);
    if (!(s.result_key == "FF")) continue;
    // The table is set up once, before the first CPU's grid is read.
    if (c == 0) init_fv_elem_table(grid_arrays, cell_fv_header);
    open_cpu_file(bc, s, c, s.bc_name);
    temp_grid_object.cpu = c;
    list(console, "     .....read MP grid...");
    int ierr = 0;
    read_mp_grid(mesh, bc, grid_arrays, temp_grid_object, ierr);
    mesh.close();
    bc.close();
    if (ierr != 0) abend_items("Error MP Grid reading.", c);
    list(console, " #### Appending object to array...");
    append_grid_object(temp_grid_object, grid_arrays.nregion, *grid_object, ierr);
    if (ierr != 0) abend_items("Error MP grid data building.", c);
    list(console, "     .....Deallocate temp object...");
    // The same temporary object takes the next CPU's grid, so it is emptied once its data has been
    // appended.
    free_grid_object(temp_grid_object);
    list(console, "     .....Completed.");
  }
}

void read_mp_results(const ConverterSettings& s) {
  // Opening everything first means that a missing last file stops the run before any values are
  // read. CPU 0 takes unit 30 and CPU 3 unit 33.
  for (std::int32_t c = 0; c < s.num_cpu; ++c) {
    path_buf = cpu_file_path(s.hpc_prefix, c, s.cpu_result_name);
    open_result_file(30 + c);
  }
  list(console, " #### All files have been successfully opened.");
  ResultData& rd = result_data;
  int ierr = 0;
  for (std::int32_t c = 0; c < s.num_cpu; ++c) {
    list(console, " #### Reading No.", c, "CPU result...");
    read_result_mp(input_units.at(30 + c), c, s.num_cpu, rd, ierr);
    if (ierr != 0) abend("ABEND:Cannot read and store values.");
  }
  // A node past its CPU's file would take values that file does not have.
  std::vector<std::int64_t> owned(static_cast<std::size_t>(s.num_cpu) + 1, 0);
  // Entry 0 stays unused, as node_cpu is the part number plus 1.
  for (std::int64_t i = 1; i <= rd.node_cpu.extent(1); ++i) ++owned[static_cast<std::size_t>(rd.node_cpu(i))];
  for (std::int32_t c = 0; c < s.num_cpu; ++c) {
    const std::int64_t ncv = rd.cpu_values(c + 1).extent(2);
    if (owned[static_cast<std::size_t>(c) + 1] <= ncv) continue;
    list(console, " ### ERR : CPU " + std::to_string(c) + " owns " + std::to_string(owned[static_cast<std::size_t>(c) + 1]) +
                      " nodes, its result file holds " + std::to_string(ncv));
    abend("ABEND:Cannot read and store values.");
  }
  // The merge releases node_cpu and cpu_values, so the ownership test above cannot be moved after
  // it.
  merge_cpu_results(rd, s.num_cpu, s.cpu_id_var, ierr);
  if (ierr != 0) abend("ABEND:Cannot read and store values.");
}

}  // namespace viz
