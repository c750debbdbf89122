// An output record file written whole by a header writer (the open creates
// or replaces it) or extended by a body writer (the open goes to its end):
// the test that no open input holds it, the open, the records and the
// checked close. Each failure prints its line, led by the writer's name.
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

// The lines a body writer's failures print: held open and a failed open
// led by `who` (the open's line: who, open_failure, the name), a failed
// close by `closer` and a space.
struct AppendTexts {
  std::string_view who, open_failure, closer;
};

// After the held-open test, `ready()` runs the writer's own checks: false
// stops with 1 before the open. Then `body(out)` appends the records.
// 0 success, 1 failure.
template <class Ready, class Body>
int append_record_file(const AppendTexts& t, const std::string& name, Ready&& ready, Body&& body) {
  using runtime::units::console;
  if (report_held_open(t.who, name, " has been already opened as number ")) return 1;
  if (!ready()) return 1;
  runtime::RecordWriter out;
  if (out.open(name, runtime::RecordWriter::Mode::append) != runtime::record_status::ok) {
    runtime::units::list(console, t.who, t.open_failure, name);
    return 1;
  }
  body(out);
  if (out.close() != runtime::record_status::ok) {
    runtime::units::list(console, t.closer, " ", out.message());
    return 1;
  }
  return 0;
}

}  // namespace viz
