/*
 * Saves the wall distances with their nearest-face positions and loads them back. The stored count
 * is compared with g.NCV before the arrays are filled, because it decides how many values the two
 * records after it must supply. A failure on either side ends the run.
 */
#include "src_main/geometry/distance_file.hpp"

#include <span>
#include <string>

#include "control/error_stop.hpp"
#include "control/module_boundary.hpp"
#include "control/units.hpp"
#include "runtime/records.hpp"
#include "runtime/units.hpp"
#include "src_main/files/record_file_output.hpp"
#include "src_main/geometry/record_input.hpp"

namespace solver {

void read_distance(const Geometry& g, Metrics& m) {
  RecordInput in(distance_file, "File [distance] reading error");
  in.open();
  if (in.read_int("the count") != g.NCV) {
    runtime::units::list(control::err_unit, " #### ERR: reading wall file error");
    error_stop(2, "wall_distance");
  }
  const std::size_t n = static_cast<std::size_t>(g.NCV);
  // With no control volumes the two empty records are still read, since write_distance writes them
  // even then.
  if (n == 0) {
    in.read("DISALL", std::span<double>());
    in.read("WALL_NEAREST", std::span<std::int32_t>());
    return;
  }
  in.read("DISALL", std::span<double>(&m.DISALL(1), n));
  in.read("WALL_NEAREST", std::span<std::int32_t>(&m.WALL_NEAREST(1), n));
  in.close();
  // The end index of the last boundary domain is the highest boundary-face position, so a larger
  // value would point past the boundary lists; 0 is accepted too.
  const int last = module_boundary::BC_SSFIDX(module_boundary::NBCDOM);
  for (int i = 1; i <= g.NCV; ++i)
    if (m.WALL_NEAREST(i) < 0 || m.WALL_NEAREST(i) > last)
      in.data_fault(item_name("WALL_NEAREST", i), m.WALL_NEAREST(i), "it must be in 0 .. " + std::to_string(last));
}

void write_distance(const Geometry& g, const Metrics& m) {
  const std::size_t n = static_cast<std::size_t>(g.NCV);
  runtime::RecordBuilder count, dis, near;
  count << g.NCV;
  if (n > 0) {
    dis.put_array(std::span<const double>(&m.DISALL(1), n));
    near.put_array(std::span<const std::int32_t>(&m.WALL_NEAREST(1), n));
  }
  std::string message;
  if (write_record_file(distance_file, {&count, &dis, &near}, message) == 0) return;
  report_output_failure(distance_file, message);
  error_stop(1, "wall_distance");
}

}  // namespace solver
