// The converter's result data: the header fields of the result file read
// last, the output variables and their names, the statistics switches, and
// the value stores of a multi-CPU conversion. Slots of a node's values run
// in the order of the file's records: the five single fields, u v w, the
// species, (the second phase,) the turbulence quantities, the statistics.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/farray.hpp"
#include "runtime/fstr.hpp"

namespace viz {

// Record 1 of a result file.
struct ResultHeader {
  std::int32_t iter = 0;
  double time = 0.0;
  std::int32_t NCV = 0;
  std::int32_t NCVFAC = 0;
  std::int32_t ncomp = 0;
  std::int32_t nrnsx = 0;
  std::int32_t name_count = 0;  // variable-name records that follow
  std::int32_t ieul2ph = 0;
};

// The statistics switch record; a switch is set only when it holds 1.
struct StatSwitches {
  std::int32_t UVW_AVE_RMS_RE = 0;
  std::int32_t AVERAGE_P = 0;
  std::int32_t AVERAGE_T = 0;
  std::vector<std::int32_t> AVERAGE_COMP;  // (ncomp)
  std::vector<std::int32_t> AVERAGE_RANS;  // (nrnsx)
  std::int32_t RMS_T = 0;
  std::int32_t RMS_P = 0;
  std::vector<std::int32_t> RMS_COMP;      // (ncomp)
  std::vector<std::int32_t> RMS_RANS;      // (nrnsx)
  std::int32_t RE_UVW_T = 0;
  std::vector<std::int32_t> RE_UVW_RANS;   // (nrnsx)
};

inline bool is_set(std::int32_t sw) { return sw == 1; }

struct ResultData {
  ResultHeader header;
  float time4 = 0.0f;  // the float32 copy of header.time the FieldView header writes
  std::int32_t numVar = 0;
  runtime::farray<runtime::fstr<80>, 1> var_names;  // (numVar)
  std::int32_t nbvar = 0;                           // boundary variables: always 0
  std::int32_t numSlot = 0;                         // slots per node of merged_values: numVar
  StatSwitches switches;
  // Plane c + 1 holds CPU c's file: (slots, NCV) as that file needs them.
  runtime::farray<runtime::farray<double, 2>, 1> cpu_values;
  runtime::farray<double, 2> merged_values;  // (numSlot, nvrtx)
  runtime::farray<std::int32_t, 1> node_cpu;  // (nvrtx): 1 + the CPU owning each global node
};

// The result data of this run.
inline ResultData result_data;

}  // namespace viz
