// The partitioner's abort messages.
#pragma once

#include <cstdint>

// On the console: an empty line, the heading, then the text of `code` (with
// `value` where it carries one) and a stop (status 1). A code without a
// text prints the heading only and returns.
void part_abort(int code, std::int32_t value);
