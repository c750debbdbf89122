// A CPU's work file: unformatted sequential records of 4-byte integers,
// the hand-over of the communication stage's lists between its steps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace module_partition {

using Records = std::vector<std::vector<std::int32_t>>;

// Creates or replaces the file with the records; false when it cannot be
// opened. A failed write or close is a failure naming the file (status 1).
bool write_work_file(const std::string& path, const Records& records);
// The first n records of the file; a file that cannot be read whole is a
// failure naming it (status 1).
Records read_work_file(const std::string& path, int n);

}  // namespace module_partition
