/*
 * Writes each point's index and leading components as fixed-width text on a unit that it connects
 * and closes itself. A field that does not fit is remembered, not fatal, so the remaining records
 * still follow.
 */
#include "node_value_files.hpp"

#include <cstdint>

#include "runtime/format.hpp"
#include "runtime/units.hpp"

namespace resfv {

FileCheck WriteNodeValueFile(const std::string& fileName, int unit,
                             const std::vector<std::array<double, 3>>& values, int nValues) {
  namespace units = runtime::units;
  std::string message;
  if (units::connect(unit, fileName, message) != 0) {
    units::list(units::stderr_unit, "### ERR : " + message);
    return FileCheck::Failed;
  }
  units::list(unit, static_cast<std::int32_t>(values.size()));
  bool fits = true;
  std::string record;
  for (std::size_t i = 0; i < values.size(); ++i) {
    record = " " + runtime::fmt::I(static_cast<std::int64_t>(i), 8);
    for (int c = 0; c < nValues; ++c)
      record += runtime::fmt::F(values[i][static_cast<std::size_t>(c)], 16, 5);
    // Once false, it stays false. F16.5 leaves 10 characters for sign and whole digits, so
    // 1234567890 fits and -1234567890 does not.
    fits = fits && record.find('*') == std::string::npos;
    units::write(unit, record);
  }
  if (!units::close(unit, message)) {
    units::list(units::stderr_unit, "### ERR : " + message);
    return FileCheck::Failed;
  }
  return fits ? FileCheck::Written : FileCheck::Unreadable;
}

}  // namespace resfv
