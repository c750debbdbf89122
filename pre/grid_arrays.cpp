#include "grid_arrays.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/stop.hpp"

namespace pre {
namespace {

std::int64_t limit_override = 0;

// One array of the allocation order: the name its stop text carries, its
// size in bytes and the call that allocates it.
struct Planned {
  std::string_view name;
  std::int64_t bytes;
  std::function<void()> allocate;
};

std::int64_t extent(std::int64_t n) { return std::max<std::int64_t>(n, 0); }

// The available memory the kernel reports, or the physical memory.
std::int64_t system_available() {
  std::ifstream in("/proc/meminfo");
  std::string key;
  std::int64_t kb = 0;
  std::string unit;
  while (in >> key >> kb >> unit)
    if (key == "MemAvailable:") return kb * 1024;
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long page = ::sysconf(_SC_PAGESIZE);
  return pages > 0 && page > 0 ? static_cast<std::int64_t>(pages) * page : INT64_MAX;
}

std::int64_t rlimit_of(int resource) {
  struct rlimit r {};
  if (::getrlimit(resource, &r) != 0 || r.rlim_cur == RLIM_INFINITY) return INT64_MAX;
  return static_cast<std::int64_t>(std::min<rlim_t>(r.rlim_cur, INT64_MAX));
}

template <class A, class... B>
Planned plan(std::string_view name, A& a, B... b) {
  std::int64_t bytes = static_cast<std::int64_t>(sizeof(a.data()[0]));
  for (runtime::bounds x : {runtime::bounds(b)...}) bytes *= x.extent();
  return {name, bytes, [&a, b...] { a.allocate(b...); }};
}

// The allocation order with the sizes of each array. A size below 1 gives
// an empty array; gcell's stop text names "stop".
std::vector<Planned> allocation_order(const GridSizes& s, GridArrays& a) {
  const std::int64_t mc = extent(s.MCELL), mf = extent(s.MFACE), me = extent(s.MEDGE),
                     mv = extent(s.MVRTX), ms = extent(s.MSSFBC);
  return {plan("lvcell", a.lvcell, 8, mc),
          plan("lacell", a.lacell, mc),
          plan("lfcell", a.lfcell, 7, mc),
          plan("lvface", a.lvface, 4, mf),
          plan("lcface", a.lcface, 2, mf),
          plan("lbface", a.lbface, 2, mf),
          plan("LEFACE", a.LEFACE, 5, mf),
          plan("LCVFAC", a.LCVFAC, 4, mf),
          plan("LVEDGE", a.LVEDGE, 2, me),
          plan("LVRTCV", a.LVRTCV, mv),
          plan("LBCSSF", a.LBCSSF, ms),
          plan("LCYCSF", a.LCYCSF, ms),
          plan("listpr", a.listpr, runtime::bounds(0, 3), mv),
          plan("volume", a.volume, mc),
          plan("stop", a.gcell, 3, mc),
          plan("area", a.area, 4, mf),
          plan("gface", a.gface, 3, mf),
          plan("cord", a.cord, 3, mv),
          plan("SFAREA", a.SFAREA, 4, me),
          plan("SFCENT", a.SFCENT, 3, me),
          plan("CVVOLM", a.CVVOLM, mv),
          plan("CVCENT", a.CVCENT, 3, mv),
          plan("LMAT", a.LMAT, mv)};
}

[[noreturn]] void stop_at(std::string_view name) {
  runtime::stop_text("stop at allocating " + std::string(name), 1);
}

}  // namespace

std::int64_t grid_memory_limit() {
  if (limit_override > 0) return limit_override;
  return std::min({system_available(), rlimit_of(RLIMIT_AS), rlimit_of(RLIMIT_DATA)});
}

void set_grid_memory_limit(std::int64_t bytes) { limit_override = std::max<std::int64_t>(bytes, 0); }

void allocate_grid_arrays(const GridSizes& s, GridArrays& a) {
  const std::vector<Planned> order = allocation_order(s, a);
  // The sizes are checked first, so an absurd size is refused before any
  // memory is touched; the array named is the one at which the running
  // total first goes beyond the limit.
  const std::int64_t limit = grid_memory_limit();
  std::int64_t total = 0;
  for (const Planned& p : order) {
    total += p.bytes;
    if (total > limit) stop_at(p.name);
  }
  for (const Planned& p : order) {
    try {
      p.allocate();
    } catch (const std::bad_alloc&) {
      stop_at(p.name);
    } catch (const std::length_error&) {
      stop_at(p.name);
    }
  }
}

void clear_grid_arrays(GridArrays& a) {
  for (iarr1* x : {&a.lacell, &a.LVRTCV, &a.LBCSSF, &a.LCYCSF, &a.LMAT}) x->fill(0);
  for (iarr2* x : {&a.lvcell, &a.lfcell, &a.lvface, &a.lcface, &a.lbface, &a.LEFACE, &a.LCVFAC,
                   &a.LVEDGE, &a.listpr})
    x->fill(0);
  for (rarr1* x : {&a.volume, &a.CVVOLM}) x->fill(0.0);
  for (rarr2* x : {&a.gcell, &a.area, &a.gface, &a.cord, &a.SFAREA, &a.SFCENT, &a.CVCENT}) x->fill(0.0);
}

}  // namespace pre
