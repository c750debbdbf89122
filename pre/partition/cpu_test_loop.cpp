#include <string>

#include "control/units.hpp"
#include "pre/driver/banner.hpp"
#include "pre/input/module_hpc_input.hpp"
#include "pre/lists/lists.hpp"
#include "pre/partition/module_partition.hpp"
#include "pre/partition/partition_stages.hpp"
#include "pre/stages.hpp"
#include "runtime/format.hpp"
#include "runtime/units.hpp"

namespace {

using namespace module_partition;
using runtime::units::list;
using runtime::units::write;

void separator() { write(control::log_unit, "  " + pre::rule_line()); }

// "  |", 40 blanks, "Matrix for cpu = " k (I4), 7 blanks, "my_rank= "
// k - 1 (I4), 27 blanks, "|".
std::string cpu_line(std::int32_t k) {
  return "  |" + std::string(40, ' ') + "Matrix for cpu = " + runtime::fmt::I(k, 4) + std::string(7, ' ') +
         "my_rank= " + runtime::fmt::I(k - 1, 4) + std::string(27, ' ') + "|";
}

// The partitioner's arrays that the test loop no longer reads.
void release_partitioner_arrays() {
  for (pre::iarr1* a : {&LBVINL, &LBVWAL, &LBVSYM, &LBVOUT, &LBVTCI, &ICELTYP, &LOCAL_CELL, &LOCAL_CELL_IDX})
    a->deallocate();
  for (pre::iarr2* a : {&NODE_ID, &LBVCYC, &CYC_VRTX, &CYC_CELL, &TCI_VRTX, &TCI_CELL, &NEIBPE, &NEIBPE_POS})
    a->deallocate();
  VBVINL.deallocate();
  CYC_PAIRVRTX.deallocate();
  TCI_TRIVRTX.deallocate();
}

// CPU k's counts of the count tables (the serial NCOMP and NRANS).
pre::GridCounts cpu_counts(std::int32_t k, const pre::GridCounts& serial) {
  pre::GridCounts c;
  const auto member = count_members();
  const auto tables = count_tables();
  for (std::size_t i = 0; i < 21; ++i) c.*member[i] = (*tables[i])(k);
  c.NCOMP = serial.NCOMP;
  c.NRANS = serial.NRANS;
  return c;
}

// CPU k's piece through the list, metric and output stages; false after
// a stage's failure.
bool test_cpu(std::int32_t k, const pre::GridSizes& s, const pre::GridCounts& serial, pre::GridArrays& g,
              double dump_time) {
  using pre::Pass;
  const int lu = control::log_unit, eu = control::err_unit;
  pre::GridCounts c = cpu_counts(k, serial);
  c.NALLCV = c.NCVFAC = c.NSSFBC = c.IEMAX = c.NMAT = 0;
  c.NBCINL = c.NBCWAL = c.NBCOUT = c.NBCCYC = c.NBCSYM = c.NBCTCI = 0;
  separator();
  write(lu, cpu_line(k));
  separator();
  list(eu, "    ###    NCVIN_H= ", NCVIN_H(k));
  list(eu, "    ###    NCV_H  = ", NCV_H(k));
  list(eu, "    ###    NVRTX_H= ", NVRTX_H(k));
  list(eu, "    ###    NCELL_H= ", NCELL_H(k));
  pre::clear_grid_arrays(g);
  read_hpc_grid(k, s, g);
  int ierr = 0;
  list(lu, "    ###    LIST_FACE_HPC ...");
  pre::list_face(s, c, g, Pass::per_cpu, ierr);
  if (ierr != 0) return false;
  NCELB_H(k) = c.NCELB;
  list(lu, "    ###    LIST_FACEPR_HPC ...");
  pre::list_facepr(s, c, g, Pass::per_cpu, ierr);
  if (ierr != 0) return false;
  pre::list_facebc(s, c, g, Pass::per_cpu);
  clear_cut_faces(k, c, g);
  list(lu, "    ###    LIST_EDGE_HPC ...");
  pre::LIST_EDGE(s, c, g, Pass::per_cpu, ierr);
  if (ierr != 0) return false;
  list(lu, "    ###    LIST_FACECHK_HPC ...");
  pre::list_facechk(s, c, g, Pass::per_cpu, ierr);
  if (ierr != 0) return false;
  list(lu, "    ###    BC_CHECK_HPC ...");
  pre::bc_check(s, c, g, Pass::per_cpu, ierr);
  if (ierr != 0) return false;
  list(lu, "    ###    LIST_SOLID_HPC ...");
  pre::list_solid(s, c, g, Pass::per_cpu, ierr);
  if (ierr != 0) return false;
  list(lu, "    ###    LIST_FLUID_HPC ...");
  pre::list_fluid(s, c, g, Pass::per_cpu, ierr);
  if (ierr != 0) return false;
  list(lu, "    ###    METRIC_ADMIN ...");
  metric_admin(s, c, g, dump_time, -1.0, k, ierr);
  if (ierr != 0) return false;
  NALLCV_H(k) = c.NALLCV;
  NCVFAC_H(k) = c.NCVFAC;
  NSSFBC_H(k) = c.NSSFBC;
  IEMAX_H(k) = c.IEMAX;
  list(lu, "    ###    LIST_TOUCH_INLET ......");
  list_touch_inlet(s, c, g);
  count_bc_faces(s, c, g);
  NBCINL_H(k) = c.NBCINL;
  NBCWAL_H(k) = c.NBCWAL;
  NBCOUT_H(k) = c.NBCOUT;
  NBCCYC_H(k) = c.NBCCYC;
  NBCSYM_H(k) = c.NBCSYM;
  NBCTCI_H(k) = c.NBCTCI;
  list_output_geom(s, c, g, k, 0);
  NMAT_H(k) = c.NMAT;
  NCOMP_H(k) = serial.NCOMP;
  NRANS_H(k) = serial.NRANS;
  separator();
  write_dimen(cpu_counts(k, serial), module_hpc_input::npe, k);
  separator();
  return true;
}

}  // namespace

// Reads and fills the module data of the partitioning stage; the grid
// arrays end with the last CPU's piece. After OUTPUT, each CPU k in turn:
// its files read back, the list stages in the per-CPU pass, the metric and
// touch-inlet stages, "geom_hpc", "reod" and "dimen.parm"; then the comm
// files reordered. ierr 1 after the first per-CPU stage that fails.
void part_cpu_stages(const pre::GridSizes& s, pre::GridCounts& c, pre::GridArrays& g, double dump_time, int& ierr) {
  ierr = 0;
  const int lu = control::log_unit;
  separator();
  write(lu, "");
  write(lu, "    ###    OUTPUT HPC MESH/BC FILE ...");
  OUTPUT(c, g);
  write(lu, "");
  write(lu, "    ###    PARTITION  SUCCESSFULLY");
  separator();
  write(lu, "");
  write(lu, "    ###    TESTING HPC DOMAINS");
  release_partitioner_arrays();
  const pre::GridCounts serial = c;
  for (std::int32_t k = 1; k <= NPART; ++k)
    if (!test_cpu(k, s, serial, g, dump_time)) {
      ierr = 1;
      return;
    }
  list(lu, "    ###    REORDERING COMM FILE ...");
  re_comm();
}
