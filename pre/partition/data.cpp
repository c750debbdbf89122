#include <cstdint>
#include <new>

#include "control/module_boundary.hpp"
#include "control/units.hpp"
#include "pre/grid/grid_regions.hpp"
#include "pre/partition/module_partition.hpp"
#include "pre/partition/partition_stages.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace {

using namespace module_partition;
using runtime::units::list;

enum class BoundaryKind { none, wall, periodic, symmetric, inlet, outlet, touch_inlet, interface };

// Interface domains first, whatever their velocity kind; then a velocity
// kind 1 or 3 is a wall whatever the kind code; then the kind code.
BoundaryKind kind_of(std::int64_t t) {
  const std::int32_t code = module_boundary::bc_kind_table(0, t), vel = module_boundary::bc_kind_table(1, t);
  if (code == module_boundary::kind_interface) return BoundaryKind::interface;
  if (vel == 1 || vel == 3) return BoundaryKind::wall;
  switch (code) {
    case module_boundary::kind_periodic: return BoundaryKind::periodic;
    case module_boundary::kind_symmetric: return BoundaryKind::symmetric;
    case module_boundary::kind_inlet: return BoundaryKind::inlet;
    case module_boundary::kind_outlet: return BoundaryKind::outlet;
    case module_boundary::kind_touchinlet: return BoundaryKind::touch_inlet;
    default: return BoundaryKind::none;
  }
}

// Allocates through `allocate`; on failure "### error : allocating " and
// the array on the error unit, and the stop "subroutine DATA".
template <class F>
void allocate_or_stop(F&& allocate, const char* array) {
  try {
    allocate();
    return;
  } catch (const std::bad_alloc&) {
  }
  list(control::err_unit, "### error : allocating ", array);
  runtime::stop_text("subroutine DATA", 1);
}

// Type code of a cell from its highest filled slot.
std::int32_t cell_type(const pre::iarr2& lvcell, std::int32_t j) {
  int k = 8;
  while (k > 0 && lvcell(k, j) <= 0) --k;
  switch (k) {
    case 4: return 1;
    case 5: return 2;
    case 6: return 3;
    case 8: return 4;
    default: return 0;
  }
}

// The count and list of each kind of boundary vertices (periodic pairs
// have a count only here: their list holds pairs).
struct KindList {
  BoundaryKind kind;
  std::int32_t* count;
  iarr1* list;
};
constexpr KindList kind_lists[] = {{BoundaryKind::wall, &NBVWAL, &LBVWAL},
                                   {BoundaryKind::periodic, &NBVCYC, nullptr},
                                   {BoundaryKind::symmetric, &NBVSYM, &LBVSYM},
                                   {BoundaryKind::inlet, &NBVINL, &LBVINL},
                                   {BoundaryKind::outlet, &NBVOUT, &LBVOUT},
                                   {BoundaryKind::touch_inlet, &NBVTCI, &LBVTCI}};
const KindList* lists_of(BoundaryKind k) {
  for (const KindList& x : kind_lists)
    if (x.kind == k) return &x;
  return nullptr;
}

void zero_counts() { NBVINL = NBVWAL = NBVSYM = NBVOUT = NBVTCI = NBVCYC = 0; }

}  // namespace

// Reads NCELL, NVRTX, lvcell, bnd_domain_vidx / bnd_domain_vrtx (the
// domains' vertex blocks), bc_kind_table rows 0 and 1; sets INODTOT,
// ICELTOT, NODE_ID, ICELTYP, NBVINL .. NBVCYC, LBVINL .. LBVTCI, VBVINL,
// LBVCYC.
// A domain of n entries adds n to its kind's count, a periodic one n/2
// pairs (entry i of side A with entry h + i, a last odd entry unused).
// Interface domains are refused ("Not supported in HPC") before anything
// is partitioned.
void DATA(std::int32_t NCELL, std::int32_t NVRTX, const pre::iarr2& lvcell) {
  INODTOT = NVRTX;
  allocate_or_stop([] { NODE_ID.allocate(INODTOT, 2); }, "NODE_ID(:,:)");
  NODE_ID.fill(0);
  ICELTOT = NCELL;
  allocate_or_stop([] { ICELTYP.allocate(ICELTOT); }, "ICELTYP(:)");
  for (std::int32_t j = 1; j <= ICELTOT; ++j) ICELTYP(j) = cell_type(lvcell, j);

  const std::int32_t NBCDOM = module_boundary::bc_count;
  const auto block = [](std::int64_t t) { return pre::bnd_domain_vidx(t) - pre::bnd_domain_vidx(t - 1); };
  zero_counts();
  bool interface = false;
  for (std::int64_t t = 1; t <= NBCDOM; ++t) {
    const BoundaryKind k = kind_of(t);
    if (k == BoundaryKind::interface) {
      list(runtime::units::console, "Not supported in HPC");
      interface = true;
    }
    if (const KindList* x = lists_of(k)) *x->count += k == BoundaryKind::periodic ? block(t) / 2 : block(t);
  }
  if (interface) {
    list(runtime::units::console, "Not supported in HPC");
    runtime::stop_plain(1);
  }
  for (const KindList& x : kind_lists)
    if (x.list != nullptr && *x.count > 0) x.list->allocate(*x.count);
  if (NBVINL > 0) VBVINL.allocate(3, NBVINL);
  if (NBVCYC > 0) LBVCYC.allocate(2, NBVCYC);

  zero_counts();
  for (std::int64_t t = 1; t <= NBCDOM; ++t) {
    const BoundaryKind k = kind_of(t);
    const std::int32_t f = pre::bnd_domain_vidx(t - 1) + 1, e = pre::bnd_domain_vidx(t);
    if (k == BoundaryKind::periodic) {
      const std::int32_t h = (e - f + 1) / 2;
      for (std::int32_t i = 0; i < h; ++i) {
        ++NBVCYC;
        LBVCYC(1, NBVCYC) = pre::bnd_domain_vrtx(f + i);
        LBVCYC(2, NBVCYC) = pre::bnd_domain_vrtx(f + h + i);
      }
      continue;
    }
    const KindList* x = lists_of(k);
    if (x == nullptr) continue;
    for (std::int32_t i = f; i <= e; ++i) {
      const std::int32_t n = ++*x->count;
      (*x->list)(n) = pre::bnd_domain_vrtx(i);
      if (k == BoundaryKind::inlet)
        for (int d = 1; d <= 3; ++d) VBVINL(d, n) = 0.0;
    }
  }
}
