// The control file fort.1, held in memory on its unit while the readers run.
#pragma once

#include <string>

#include "runtime/namelist.hpp"

namespace control {

inline constexpr const char* control_file_name = "fort.1";

// Opens fort.1 for reading on the unit. On failure writes
// "*** can not open fort.1 file" with the unit and the status on the error
// unit and returns 1; else 0. The file is never created.
int open_control_file(int unit, int err_unit, const std::string& path = control_file_name);
// The text behind an open control-file unit.
runtime::NamelistFile& control_file(int unit);
bool control_file_open(int unit);
void close_control_file(int unit);
// Path the unit was opened from (empty when closed).
const std::string& control_file_path(int unit);

}  // namespace control
