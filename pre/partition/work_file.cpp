/*
 * Stores integer lists as one unformatted record each and reads them back in the same order; a
 * list's length is not written separately but follows from its record's size.
 */
#include "pre/partition/work_file.hpp"

#include <span>

#include "runtime/records.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace module_partition {
namespace {

[[noreturn]] void failed(const std::string& message) {
  runtime::units::write(runtime::units::stderr_unit, " ### ERR : " + message);
  runtime::stop_plain(1);
}

}  // namespace

// Only a failed open is left to the caller; later failures stop the program, and the close is
// checked too.
bool write_work_file(const std::string& path, const Records& records) {
  runtime::RecordWriter w;
  if (w.open(path) != 0) return false;
  for (const std::vector<std::int32_t>& r : records) {
    runtime::RecordBuilder b;
    b.put_array(std::span<const std::int32_t>(r));
    if (w.write(b) != 0) failed(w.message());
  }
  if (w.close() != 0) failed(w.message());
  return true;
}

Records read_work_file(const std::string& path, int n) {
  runtime::RecordReader r;
  if (r.open(path) != 0) failed(r.message());
  Records out;
  std::vector<std::byte> rec;
  for (int i = 0; i < n; ++i) {
    if (r.read(rec) != 0) failed(r.message().empty() ? "work file cut short: " + path : r.message());
    // The size must be a whole number of integers, as the division below would drop a remainder.
    if (rec.size() % sizeof(std::int32_t) != 0) failed("damaged work file: " + path);
    std::vector<std::int32_t> v(rec.size() / sizeof(std::int32_t));
    runtime::RecordParser p(rec);
    p.get_array(std::span<std::int32_t>(v));
    out.push_back(std::move(v));
  }
  return out;
}

}  // namespace module_partition
