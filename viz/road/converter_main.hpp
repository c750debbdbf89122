// KVR2VIZ's road: banner, settings, completeness of the options, the grid
// files' existence, the grid and its boundary types, the domain, the
// variables, the overwrite question, the results, the output. A failing
// step prints its line and the run ends with status 1.
#pragma once

#include <iostream>

#include "runtime/fstr.hpp"
#include "viz/options/read_options.hpp"

namespace viz {

// The output file's name as every writer creates it: trim(adjustl(out_name)).
inline runtime::fstr<80> out_file;
// The path of the per-CPU or result file opened last; the "Cannot open"
// messages print it whole.
inline runtime::fstr<255> path_buf;

// The whole run; the exit status of a normal end (0). The answer to the
// overwrite question is read from `answers`.
int KVR2VIZ(const ArgTable& arg_table, std::istream& answers = std::cin);

// Steps 3 and 4 of the road, on their own for the tests: every name the run
// needs is given (and XXX output has an XXX grid and results), and the
// grid files of grid_key exist.
void check_completeness(const ConverterSettings& s);
void check_grid_files(const ConverterSettings& s);

}  // namespace viz
