// What ResFVtoKSX reads of a solver result file: record 1 (the header), the
// numVar variable names, five single fields that it skips, and the sixth
// field record, u v w of every control volume. The file is opened for
// reading only. Progress goes to the console in list-directed records; a
// file that cannot be opened or read, a record shorter than its values or a
// negative count gets one line on standard error that names the file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/fstr.hpp"

namespace resfv {

struct ResultHeader {
  std::int32_t iter = 0;
  double time = 0.0;
  std::int32_t NCV = 0;
  std::int32_t NCVFAC = 0;
  std::int32_t ncomp = 0;
  std::int32_t nrnsx = 0;
  std::int32_t numVar = 0;
  std::int32_t ieul2ph = 0;
};

struct ResultVelocity {
  ResultHeader header;
  std::vector<runtime::fstr<80>> names;    // at least 6, blank past numVar
  std::vector<std::array<double, 3>> uvw;  // NCV entries, control volume 1 first
};

// False after the failure line.
bool ReadResultVelocity(const std::string& fileName, ResultVelocity* result);

}  // namespace resfv
