// What the result data readers share: the head of a file (record 1, the
// names, the time and step lines) and the value records, each stored slot
// by slot into a store of the reader's choice.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "runtime/farray.hpp"
#include "runtime/units.hpp"
#include "viz/files/record_in.hpp"
#include "viz/result/result_data.hpp"

namespace viz::result {

// Prints " ### ERR: cannot read " and the file's name; false.
bool cannot_read(const RecordIn& in);

// NCV, ncomp and nrnsx of a header are at least 0, else a data error line.
bool counts_valid(const RecordIn& in, const ResultHeader& h);

// Reads: record 1 (eight items) and the name records (dropped); prints the
// time line and the step line. Sets: rd.header and rd.time4 (counts
// below 0 refused).
bool read_head(RecordIn& in, ResultData& rd, std::string_view time_text, std::string_view step_text);

// Reads: the statistics switch record. Sets: rd.switches.
bool read_switches(RecordIn& in, ResultData& rd);

// The records of one file's values: `count` slots are filled so far.
struct ValueRead {
  RecordIn& in;
  std::int64_t NCV;
  std::int64_t count = 0;
};

// Stores: slot k of local node j, for slots 1..limit; later slots dropped.
struct PlaneStore {
  static constexpr bool node_major = true;  // a node's slots side by side
  runtime::farray<double, 2>& plane;  // (slots, NCV)
  std::int64_t limit() const { return plane.extent(1); }
  void put(std::int32_t k, std::int64_t j, double v) { plane(k, j) = v; }
};
struct ValuesStore {
  runtime::farray<float, 2>& values;  // (nvrtx, numVar)
  std::int64_t limit() const { return values.extent(2); }
  void put(std::int32_t k, std::int64_t j, double v) { values(j, k) = static_cast<float>(v); }
};
struct DropStore {
  static std::int64_t limit() { return 0; }
  static void put(std::int32_t, std::int64_t, double) {}
};

// Reads: one record of NCV groups of m float64 (node by node). Sets: slots
// count + 1 .. count + m of every node; count += m.
template <class Store>
bool read_values(ValueRead& r, std::int64_t m, Store&& s) {
  if (r.NCV > 0 && m > r.in.bytes() / 8 / r.NCV) return cannot_read(r.in);
  const auto rec = r.in.take(r.NCV * m * 8);
  if (!rec) return cannot_read(r.in);
  const std::byte* p = rec->data();
  const std::int64_t kept = std::min(m, std::max<std::int64_t>(s.limit() - r.count, 0));
  const auto put = [&](std::int64_t i, std::int64_t j) {
    double v = 0.0;
    std::memcpy(&v, p + ((j - 1) * m + (i - 1)) * 8, 8);
    s.put(static_cast<std::int32_t>(r.count + i), j, v);
  };
  // The store's own order: node by node into a table of a node's slots,
  // component by component into one of a variable's nodes.
  if constexpr (requires { std::remove_reference_t<Store>::node_major; }) {
    for (std::int64_t j = 1; j <= r.NCV; ++j)
      for (std::int64_t i = 1; i <= kept; ++i) put(i, j);
  } else {
    for (std::int64_t i = 1; i <= kept; ++i)
      for (std::int64_t j = 1; j <= r.NCV; ++j) put(i, j);
  }
  r.count += m;
  return true;
}

// Reads: the five single fields, u v w and the species; with ieul2ph 1
// the second phase's three single fields, u v w and species (after the
// warning line, when there is one); with nrnsx > 0 the turbulence
// quantities.
template <class Store>
bool read_fields(ValueRead& r, const ResultHeader& h, Store&& s, std::string_view second_phase_warning) {
  const auto phase = [&] {
    for (int f = 0; f < 5; ++f)
      if (!read_values(r, 1, s)) return false;
    return read_values(r, 3, s) && read_values(r, h.ncomp, s);
  };
  if (!phase()) return false;
  if (h.ieul2ph == 1) {
    if (!second_phase_warning.empty()) runtime::units::list(runtime::units::console, second_phase_warning);
    for (int f = 0; f < 3; ++f)
      if (!read_values(r, 1, s)) return false;
    if (!read_values(r, 3, s) || !read_values(r, h.ncomp, s)) return false;
  }
  return h.nrnsx <= 0 || read_values(r, h.nrnsx, s);
}

// The number of statistics records that follow the switch record (each
// fills the next slot); with_rans counts those of the turbulence
// quantities too.
std::int64_t statistics_records(const ResultHeader& h, const StatSwitches& sw, bool with_rans);

}  // namespace viz::result
