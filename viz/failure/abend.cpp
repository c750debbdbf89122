/*
 * Sends both stops through abend, so the message is printed before stop_plain(1) ends the run and
 * control does not return.
 */
#include "viz/failure/abend.hpp"

#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace viz {

using runtime::units::console;

void abend(std::string_view line) {
  runtime::units::list(console, line);
  runtime::stop_plain(1);
}

void abend_terminate(int code, std::string_view message) {
  (void)code;
  runtime::units::list(console, "Abnormaly terminated.");
  abend(message);
}

}  // namespace viz
