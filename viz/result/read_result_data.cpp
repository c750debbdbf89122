// The data readers of one CPU's file and of the single-domain file.
#include <algorithm>
#include <new>

#include "runtime/units.hpp"
#include "viz/result/read_result.hpp"
#include "viz/result/result_records.hpp"

namespace viz {
namespace {

using runtime::units::console;
using runtime::units::list;

int fail(std::string_view line) {
  list(console, line);
  return 1;
}

// The statistics records after the switch record, each into the next slot;
// a record beyond `last` slots is refused with `refusal` before it is read.
template <class Store>
int read_statistics(result::ValueRead& r, ResultData& rd, bool with_rans, std::int64_t last, Store&& s,
                    std::string_view refusal) {
  if (!result::read_switches(r.in, rd)) return 1;
  const std::int64_t n = result::statistics_records(rd.header, rd.switches, with_rans);
  for (std::int64_t k = 1; k <= n; ++k) {
    if (r.count + 1 > last) return fail(refusal);
    if (!result::read_values(r, 1, s)) return 1;
  }
  return 0;
}

}  // namespace

// Plane cpu + 1: (name count, NCV); a file holds NCV values for each name,
// so a plane never needs more than the file's bytes.
void read_result_mp(RecordIn& in, std::int32_t cpu, std::int32_t num_cpu, ResultData& rd, int& err) {
  err = 1;
  if (!result::read_head(in, rd, " #### #### Read DATA at Time =", " #### #### Read DATA at Tstep=")) return;
  const ResultHeader& h = rd.header;
  if (cpu == 0) rd.cpu_values.allocate(num_cpu);
  const std::int64_t slots = std::max(h.name_count, 0);
  if (h.NCV > 0 && slots > in.bytes() / 8 / h.NCV) {
    record_data_error(in, "the name count", slots, "<= " + std::to_string(in.bytes() / 8 / h.NCV) +
                                                       ", the values the file can hold for its NCV");
    return;
  }
  runtime::farray<double, 2>& plane = rd.cpu_values(cpu + 1);
  try {
    plane.allocate(slots, h.NCV);
  } catch (const std::bad_alloc&) {
    return;
  }
  result::ValueRead r{in, h.NCV};
  result::PlaneStore store{plane};
  if (!result::read_fields(r, h, store, " #Warning: read data if ieul2ph=1 ######")) return;
  rd.switches = StatSwitches{};
  if (h.name_count < r.count) {
    err = fail(" #### ERR: num .gt. numVars");
    return;
  }
  if (h.name_count > r.count)
    err = read_statistics(r, rd, false, slots, store, " #### ERR: num .gt. numVars");
  else
    err = 0;
}

void read_result_sp(RecordIn& in, std::int32_t cpu, GridObject& head, ResultData& rd, int& err) {
  err = 1;
  if (!result::read_head(in, rd, " #### #### READ DATA at Time =", " #### #### READ DATA at Tstep=")) return;
  const ResultHeader& h = rd.header;
  GridObject* g = find_grid_object(head, cpu);
  if (g == nullptr) {
    list(console, "ABEND:Cannot find object for CPU", cpu);
    return;
  }
  g->values.fill(0.0f);
  if (rd.nbvar > 0) g->bnd_values.fill(0.0f);
  if (h.NCV != g->nvrtx) {
    fail("ABEND:Array size is different.");
    return;
  }
  result::ValueRead r{in, h.NCV};
  result::ValuesStore store{g->values};
  if (!result::read_fields(r, h, store, "")) return;
  rd.switches = StatSwitches{};
  if (h.name_count < r.count) {
    err = fail(" ### ERR: num.GT.numVars");
    return;
  }
  if (h.name_count > r.count) {
    static constexpr std::string_view unequal = " ### ERR: num.NE.numVars";
    if (read_statistics(r, rd, true, h.name_count, store, unequal) != 0) return;
    if (r.count != h.name_count) {
      err = fail(unequal);
      return;
    }
  }
  err = 0;
}

}  // namespace viz
