#include <algorithm>

#include "viz/result/read_result.hpp"

namespace viz {

// Record 1: iter, time, NCV, NCVFAC, ncomp, nrnsx, the name count; then
// one 80-character name per record. Names that the file cannot hold (88
// bytes a record, framing included) are not made room for.
void read_result_header(RecordIn& in, ResultData& rd, std::int32_t& count, int& err) {
  err = 1;
  std::int32_t iter = 0, NCV = 0, NCVFAC = 0, ncomp = 0, nrnsx = 0, names = 0;
  double time = 0.0;
  if (!in.item(iter, time, NCV, NCVFAC, ncomp, nrnsx, names)) return;
  count = names;
  if (count > in.bytes() / 88) return;
  rd.var_names.allocate(std::max(count, 0));
  for (std::int32_t k = 1; k <= count; ++k) {
    rd.var_names(k) = text80();
    if (!in.item(rd.var_names(k))) return;
  }
  err = 0;
}

}  // namespace viz
