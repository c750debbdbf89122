// Formatted output files of the partitioning stage on the runtime's units:
// every write is checked there; the close is checked here.
#pragma once

#include <string>

#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace module_partition {

// Connects unit to path, created or replaced; false when it cannot be.
inline bool open_text(int unit, const std::string& path) {
  std::string message;
  return runtime::units::connect(unit, path, message) == 0;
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

}  // namespace module_partition
