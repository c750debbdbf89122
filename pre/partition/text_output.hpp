// Formatted output files of the partitioning stage on the runtime's units:
// every write is checked there; the close is checked here.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/format.hpp"

#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace module_partition {

// The unit of every CPU's comm, mesh and boundary file: outside the file
// table's units (11 to 32), since the log file may hold unit 11 and the
// error file 12 for the whole run.
inline constexpr int cpu_file_unit = 87;

// Connects unit to path, created or replaced; false when it cannot be.
inline bool open_text(int unit, const std::string& path) {
  std::string message;
  return runtime::units::connect(unit, path, message) == 0;
}

// Stops (status 1) with the line naming a file that cannot be opened,
// on msg_unit.
[[noreturn]] inline void cannot_open_stop(int msg_unit, const std::string& path) {
  runtime::units::list(msg_unit, " ### ERR : cannot open file " + path);
  runtime::stop_plain(1);
}

// Connects unit to path as open_text does; else stops naming it on msg_unit.
inline void open_text_or_stop(int unit, const std::string& path, int msg_unit = runtime::units::stderr_unit) {
  if (!open_text(unit, path)) cannot_open_stop(msg_unit, path);
}

// Closes unit; a file whose data could not be written is a failure naming
// it (status 1).
inline void close_text(int unit) {
  const std::string path = runtime::units::path_of(unit);
  std::string message;
  if (runtime::units::close(unit, message)) return;
  runtime::units::write(runtime::units::stderr_unit, " ### ERR : write error on file " + path);
  runtime::stop_plain(1);
}

// n integers in lines of six 12-column fields (6I12); one empty line when
// n is 0.
inline void write_int_lines(int unit, const std::int32_t* v, std::size_t n) {
  std::string line;
  for (std::size_t i = 0; i < n; ++i) {
    line += runtime::fmt::I(v[i], 12);
    if ((i + 1) % 6 == 0 || i + 1 == n) {
      runtime::units::write(unit, line);
      line.clear();
    }
  }
  if (n == 0) runtime::units::write(unit, "");
}

// n reals in lines of five 14-column fields (5(1PE14.6)); one empty line
// when n is 0.
inline void write_real_lines(int unit, const double* v, std::size_t n) {
  std::string line;
  for (std::size_t i = 0; i < n; ++i) {
    line += runtime::fmt::PE(v[i], 14, 6, 1);
    if ((i + 1) % 5 == 0 || i + 1 == n) {
      runtime::units::write(unit, line);
      line.clear();
    }
  }
  if (n == 0) runtime::units::write(unit, "");
}

}  // namespace module_partition
