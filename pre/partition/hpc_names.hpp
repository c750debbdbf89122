// Names of the per-CPU files: CPU k's files lie in the directory SUBDIR,
// "_" and k - 1 in four digits ("hpc_0000" for CPU 1 when SUBDIR is "hpc"),
// which must exist before the run.
#pragma once

#include <array>
#include <string_view>

#include "runtime/fstr.hpp"

namespace module_partition {

// The per-CPU files whose names are fixed.
inline constexpr std::array<std::string_view, 5> fixed_cpu_files = {"work", "dimen.parm", "geom_hpc", "reod",
                                                                     "wall_hpc"};
// The run's own files in the working directory beside those of the files
// group.
inline constexpr std::array<std::string_view, 7> serial_run_files = {
    "fort.1", "geom", "MAT_CVG", "reod", "distance", "dimen.h_serial", "dimen.h_hpc"};

// Longest graph-file name: the partition call takes at most 60 characters.
inline constexpr std::size_t graph_name_max = 60;

// Checks the names of the hpc_cntl group against the npe CPUs' files: the
// per-CPU file keys plain file names (no "/", not "." or ".."), distinct
// from each other and from the fixed per-CPU names, every CPU's file names
// within 80 characters; the graph-file name without a blank, of at most 60
// characters, and it and its partition file none of the run's inputs and
// outputs. Each fault: "### error : data error" and a line naming the key
// on the error unit. False after a fault.
bool check_hpc_names(int npe);

}  // namespace module_partition

// name := SUBDIR without leading and trailing blanks, "_", cpu as four
// digits with leading zeros, "/", file without leading and trailing
// blanks; SUBDIR and file are left-adjusted in place. A name that would not
// fit 80 characters (or a cpu outside 0..9999) is never cut: false, and
// name is left blank.
bool hpc_file_name(runtime::fstr<80>& SUBDIR, runtime::fstr<80>& file, int cpu, runtime::fstr<80>& name);
