#include "stop.hpp"

#include <string>

#include "units.hpp"

namespace runtime {

void stop(int code) {
  units::flush_all();
  units::write(units::stderr_unit, "STOP " + std::to_string(code));
  throw StopRequest{((code % 256) + 256) % 256};
}

void stop_text(std::string_view text, int status) {
  units::flush_all();
  units::write(units::stderr_unit, "STOP " + std::string(text));
  throw StopRequest{status};
}

void stop_plain(int status) {
  units::flush_all();
  throw StopRequest{status};
}

int failed_program(std::string_view what) {
  try {
    units::flush_all();
    units::write(units::stderr_unit, " ### ERR : " + std::string(what));
  } catch (const StopRequest&) {
    // Standard error cannot be written: the status alone tells.
  }
  return 1;
}

// Closes every unit; a unit whose data could not be written turns a normal
// end into a failure.
int finish_program(int status) {
  std::string message;
  if (!units::close_all(message)) {
    units::write(units::stderr_unit, " ### ERR : " + message);
    if (status == 0) status = 1;
  }
  units::flush_all();
  return status;
}

}  // namespace runtime
