// An output record file written whole by a header writer: the test that
// no open input holds it, the open that creates or replaces it, the records
// and the checked close. Each failure prints its line, led by the writer's
// name.
#pragma once

#include <string>
#include <string_view>

#include "runtime/records.hpp"
#include "runtime/units.hpp"
#include "viz/files/input_units.hpp"

namespace viz {

// `body(rec)` writes the records, rec(v...) one record of the values in
// order. 0 success, 1 failure.
template <class Body>
int create_record_file(std::string_view who, const std::string& name, Body&& body) {
  using runtime::units::console;
  if (report_held_open(who, name, " has been already opened as number ")) return 1;
  runtime::RecordWriter w;
  if (w.open(name) != runtime::record_status::ok) {
    runtime::units::list(console, who, "Cannot create ", name);
    return 1;
  }
  const auto rec = [&w](const auto&... v) {
    runtime::RecordBuilder b;
    (b << ... << v);
    w.write(b);
  };
  body(rec);
  if (w.close() != runtime::record_status::ok) {
    runtime::units::list(console, who, w.message());
    return 1;
  }
  return 0;
}

}  // namespace viz
