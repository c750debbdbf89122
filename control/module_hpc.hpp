// The hpc group: the CPU count of the run and the control volume of the
// solver's monitor lines; the per-process file names of a parallel run.
#pragma once

#include <array>
#include <cstdint>

#include "runtime/fstr.hpp"

namespace module_hpc {

// Control volume shown in the solver's monitor lines (MONITOR).
inline std::int32_t monitor_cv = 1;
// CPUs into which the preprocessor partitions the grid (NCPU; its build only).
inline std::int32_t ncpu = 1;

// Parallel file data, set only by init_hpcfiles: three counters and fifteen
// file names. Name 14 is the per-process size file of a parallel run.
inline constexpr int nhpcfile = 15;
inline std::array<std::int32_t, 3> hpc_counters{};
inline std::array<runtime::fstr<80>, nhpcfile> hpc_files{};
// Name i (1 to 15) of the parallel file data.
inline runtime::fstr<80>& hpc_file(int i) { return hpc_files.at(static_cast<std::size_t>(i - 1)); }

// Calls of the reader (once-only guard).
inline int counter = 0;

// Reads the hpc group (mandatory) from the control-file unit. The solver's
// build requires NCPU to equal the process count nprocs and MONITOR to be at
// least 1, and ends the run through the error stop otherwise; the
// preprocessor's build keeps NCPU in ncpu without a check. ierr 0, or 1 when
// the group is missing or cannot be read.
void inputdata(int ifli, int lunit, int eunit, int nprocs, int& ierr);

// Per-process file names of a parallel run: first counter 1, the others 0,
// every name blank. Uses none of its arguments and writes no message.
void init_hpcfiles(int my_rank, int nprocs, int ifli, int lunit, int eunit, int& ierr);

// Back to the state at program start (tests).
void reset();

}  // namespace module_hpc
