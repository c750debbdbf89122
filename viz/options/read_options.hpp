// The command line: the argument table, the option matching and the CPU
// selection.
#pragma once

#include <string>
#include <vector>

#include "viz/options/settings.hpp"

namespace viz {

// One entry per argument, in order, leading and trailing blanks removed.
using ArgTable = std::vector<std::string>;

ArgTable fetch_arguments(int argc, const char* const* argv);

// Reads: every entry of the table, visited in order; an option acts on the
// entries after it, which the visit then meets (and passes over) in turn.
// Sets: the settings each option carries; a later option overrides an
// earlier one. Prints "Data for MP calculation of" N "CPUs." at -m.
// A misuse prints its line and stops (status 1); no name is ever cut.
ConverterSettings match_options(const ArgTable& arg_table);

// Reads: mp_run, cpu_pick and the -p entries pick_first..pick_last.
// Sets: cpu_selected(0:num_cpu-1), -1 for each CPU named (all of them
// without -p or in a single-domain run), and num_selected; prints the
// "Merging" line. An entry that is not an integer stops with
// "ABEND:CPU selection error.".
void select_cpus(const ArgTable& arg_table, ConverterSettings& s);

// Both, as the converter's road runs them.
ConverterSettings read_options(const ArgTable& arg_table);

}  // namespace viz
