/*
 * Builds both records in memory, then hands them over in one call; a nonzero result is reported
 * and becomes false.
 */
#include "src_main/driver/wall_dist_file.hpp"

#include <cstdint>
#include <span>
#include <string>

#include "runtime/records.hpp"
#include "src_main/files/record_file_output.hpp"

namespace solver {

bool write_wall_dist(const Geometry& g, const Metrics& m) {
  runtime::RecordBuilder head, dis;
  head << std::int32_t{1} << g.NCV;
  // Without control volumes DISALL has no first value to point at, so the record stays empty.
  if (g.NCV > 0) dis.put_array(std::span<const double>(&m.DISALL(1), static_cast<std::size_t>(g.NCV)));
  std::string message;
  if (write_record_file(wall_dist_file, {&head, &dis}, message) == 0) return true;
  report_output_failure(wall_dist_file, message);
  return false;
}

}  // namespace solver
