// The converter's stops: a failing step prints its line (or lines) on the
// console and the run ends at once with status 1; nothing is cleaned up.
#pragma once

#include <string_view>

#include "runtime/listio.hpp"

namespace viz {

// One message line, then the stop.
[[noreturn]] void abend(std::string_view line);

// One list-directed line of the items, then the stop.
template <class... T>
[[noreturn]] void abend_items(const T&... items) {
  abend(runtime::list_record(items...).substr(1));
}

// The grid readers' stop: "Abnormaly terminated." and the message on a
// line of its own. The error code is accepted and not used.
[[noreturn]] void abend_terminate(int code, std::string_view message);

}  // namespace viz
