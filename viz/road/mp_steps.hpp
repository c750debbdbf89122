// The multi-CPU steps of the converter's road: the partition and every
// CPU's grid (step 7), and every CPU's result merged into global node order
// (step 11).
#pragma once

#include "viz/files/record_in.hpp"
#include "viz/options/settings.hpp"

namespace viz {

// Opens path_buf's file for reading on the unit, else "ABEND:Cannot open "
// and path_buf whole.
RecordIn& open_result_file(int unit);

// Reads: the partition (refused when a part lies outside 0..num_cpu - 1),
// then per CPU its mesh file (opened only, unless FieldView output) and
// for FieldView output its boundary table, appended to grid_object.
void set_up_mp_domains(const ConverterSettings& s);

// Reads: every CPU's result file, all opened first. Sets: merged_values.
// A CPU owning more nodes than its file's NCV is refused.
void read_mp_results(const ConverterSettings& s);

}  // namespace viz
