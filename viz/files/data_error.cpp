/*
 * Prints a data error's line on the console and returns, leaving it to the caller to stop.
 */
#include "viz/files/data_error.hpp"

#include "runtime/units.hpp"

namespace viz {

void data_error(std::string_view what) {
  runtime::units::list(runtime::units::console, "### error : data error : " + std::string(what));
}

std::string id_bound(std::int64_t hi) { return ">= 1 and <= " + std::to_string(hi); }

}  // namespace viz
