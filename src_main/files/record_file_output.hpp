// Output of a whole record file that replaces an earlier one only when it
// is complete.
#pragma once

#include <initializer_list>
#include <string>

#include "runtime/records.hpp"

namespace solver {

// Writes the records into name + ".tmp", checking every write and the
// close, then renames it to name. Returns 0, or the failed status with
// `message` naming the file; the temporary file is then removed and an
// earlier file of that name is left as it was.
int write_record_file(const std::string& name, std::initializer_list<const runtime::RecordBuilder*> records,
                      std::string& message);

}  // namespace solver
