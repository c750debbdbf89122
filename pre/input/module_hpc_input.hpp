// The hpc_cntl group: the partitioning of a parallel run (part count, the
// partitioner's graph file, the per-CPU directory prefix and file names).
// Read by the partitioning stage, on the parallel road only.
#pragma once

#include <cstdint>

#include "runtime/fstr.hpp"

namespace module_hpc_input {

using name80 = runtime::fstr<80>;

// Kept after a good read: the part count NPE, the names and the two flags.
inline std::int32_t npe = 1;
inline name80 mtsfil, wall, subdir, hpc_vertex, hpc_boundary, hpc_comm, ucdfile;
inline std::int32_t walflg = 0;
inline std::int32_t ucdflg = 0;
// The fourth per-CPU file name beside the mesh, boundary and communication
// files; "work" after a good read.
inline name80 hpc_work;

// Reads the hpc_cntl group (mandatory) from the control-file unit. NPE must
// equal NCPU of the hpc group and be at least 2, else the program stops
// (status 1); other faults give ierr 1 after their lines and
// "(module_hpc_input)  (inputdata)" on the error unit. No once-only guard.
void inputdata(int ifli, int lunit, int eunit, int ncpu, int& ierr);
// Back to the state at program start (tests).
void reset();

}  // namespace module_hpc_input
