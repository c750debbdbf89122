// Reading the solver's result files: the header and names of one file,
// then the values of one CPU's file or of the single-domain file. Each
// reader takes the records of the file open on its unit's reader and
// returns its failure flag (0 success, 1 failure) after its own line.
#pragma once

#include <cstdint>

#include "viz/files/record_in.hpp"
#include "viz/grid/grid_object.hpp"
#include "viz/result/result_data.hpp"

namespace viz {

// Reads: record 1 (seven items; only the name count is kept) and the name
// records. Sets: count = the name count, var_names = the names. Any failed
// read, or more names than the file can hold, gives err 1 and no line.
void read_result_header(RecordIn& in, ResultData& rd, std::int32_t& count, int& err);

// Reads: record 1, the names (dropped), the field records and the
// statistics of CPU cpu's file (statistics of turbulence quantities are not
// read). Sets: the header fields, time4, the switches, and plane cpu + 1 of
// cpu_values, sized (name count, NCV) from the file; cpu 0 first makes the
// num_cpu planes.
// A file with the second phase is read with its warning line.
void read_result_mp(RecordIn& in, std::int32_t cpu, std::int32_t num_cpu, ResultData& rd, int& err);

// Reads: the same records, the second phase and the turbulence-quantity
// statistics included. Sets: the header fields, time4, the switches and
// values(1:NCV, slot) of the record of `cpu` in the list after head, as
// float32; NCV must equal the record's nvrtx. A statistic beyond the name
// count is refused before it is stored.
void read_result_sp(RecordIn& in, std::int32_t cpu, GridObject& head, ResultData& rd, int& err);

// The earlier layout: a six-item record 1, no names; slots 1..14 of plane
// cpu + 1 (14, NCV) from eight of its records. Prints nothing but a read
// failure.
void read_result_alt(RecordIn& in, std::int32_t cpu, std::int32_t num_cpu, ResultData& rd, int& err);

}  // namespace viz
