// The node scalar and node vector files of ResFVtoKSX: the count as a
// list-directed record, then one record per control volume i = 1 .. NCV:
// (1X, I8, nF16.5) with i - 1 and the first n of its values. A field that
// does not fit is written as asterisks, which no reader can parse.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace resfv {

enum class FileCheck { Written, Unreadable, Failed };

// Creates or replaces the file on the unit: Written, Unreadable when a field
// came out as asterisks, Failed (with a line naming the file) when it could
// not be created or closed.
FileCheck WriteNodeValueFile(const std::string& fileName, int unit,
                             const std::vector<std::array<double, 3>>& values, int nValues);

}  // namespace resfv
