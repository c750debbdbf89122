// The check after every read of an input record file: counts the record;
// the first failed read prints its report (the end of the file or a read
// error, the file's name, the record's number after `record_label`, the
// status) and sets ierr to 1. Later failures print nothing.
#pragma once

#include <string_view>

#include "control/units.hpp"
#include "runtime/units.hpp"

namespace solver {

inline void check_read(int& ierr, int& records, int iostat, std::string_view name, std::string_view record_label) {
  ++records;
  if (iostat == 0 || ierr != 0) return;
  const int eu = control::err_unit;
  runtime::units::list(eu, iostat < 0 ? "### error : end of file detected unexpectedly" : "### error : file read error");
  runtime::units::list(eu, "file name = ", name);
  runtime::units::list(eu, record_label, records);
  runtime::units::list(eu, "iostat =", iostat);
  ierr = 1;
}

}  // namespace solver
