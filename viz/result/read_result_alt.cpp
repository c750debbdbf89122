#include <new>

#include "viz/result/read_result.hpp"
#include "viz/result/result_records.hpp"

namespace viz {

// Record 1: iter, time, NCV, NCVFAC, ncomp, nrnsx. Then, into plane
// cpu + 1 (14, NCV): four single fields (the second to slot 1, the fourth
// to slot 2), the species (dropped), a triple to slots 3..5, with
// nrnsx > 0 the turbulence quantities (dropped), a single field (dropped),
// a triple to slots 6..8 and six values per node to slots 9..14.
void read_result_alt(RecordIn& in, std::int32_t cpu, std::int32_t num_cpu, ResultData& rd, int& err) {
  err = 1;
  ResultHeader& h = rd.header;
  if (!in.item(h.iter, h.time, h.NCV, h.NCVFAC, h.ncomp, h.nrnsx)) {
    result::cannot_read(in);
    return;
  }
  rd.time4 = static_cast<float>(h.time);
  if (!result::counts_valid(in, h)) return;
  if (h.NCV > in.bytes() / 8) {
    result::cannot_read(in);
    return;
  }
  if (cpu == 0) rd.cpu_values.allocate(num_cpu);
  runtime::farray<double, 2>& plane = rd.cpu_values(cpu + 1);
  try {
    plane.allocate(14, h.NCV);
  } catch (const std::bad_alloc&) {
    return;
  }
  result::PlaneStore store{plane};
  // Each kept record goes to the slots after `to - 1`; dropped ones go nowhere.
  const auto keep = [&](std::int32_t to, std::int64_t m) {
    result::ValueRead r{in, h.NCV, std::int64_t{to} - 1};
    return result::read_values(r, m, store);
  };
  const auto drop = [&](std::int64_t m) {
    result::ValueRead r{in, h.NCV};
    return result::read_values(r, m, result::DropStore{});
  };
  const bool ok = drop(1) && keep(1, 1) && drop(1) && keep(2, 1) && drop(h.ncomp) && keep(3, 3) &&
                  (h.nrnsx <= 0 || drop(h.nrnsx)) && drop(1) && keep(6, 3) && keep(9, 6);
  if (ok) err = 0;
}

}  // namespace viz
