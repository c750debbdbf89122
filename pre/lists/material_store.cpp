/*
 * Inverts the per-material outlet marks into a table of flags for the fluids; each store needs an
 * unallocated table, so strdata_release must come between two stores.
 */
#include "pre/lists/material_store.hpp"

#include <algorithm>
#include <new>

#include "control/module_material.hpp"
#include "control/nml_check.hpp"
#include "runtime/units.hpp"

namespace module_material {

// The table has 200 entries, or one per material when there are more.
void strdata(int eunit, std::span<const std::int32_t> fluid_positions, std::span<const std::int32_t> materials,
             std::span<const std::int32_t> outlet, int call_flag, int& status) {
  using runtime::units::list;
  if (call_flag == 0) control::modutl_chkset('=', 2, counter, "(module_material)    (strdata)");
  status = 0;
  const auto closing = [&] {
    list(eunit, "(module_material) ", "(strdata)");
    status = 1;
  };
  // A table still held is reported as a failed allocation and keeps its entries.
  if (!fluid_no_outlet.empty()) {
    list(eunit, "### error : allocation failed");
    return closing();
  }
  try {
    fluid_no_outlet.allocate(std::max<std::int64_t>(200, static_cast<std::int64_t>(materials.size())));
  } catch (const std::bad_alloc&) {
    list(eunit, "### error : allocation failed");
    return closing();
  }
  for (const std::int32_t p : fluid_positions) {
    const std::int32_t m = materials[static_cast<std::size_t>(p - 1)];
    // This exit leaves the table allocated, with the flags of earlier fluids already stored.
    if (m < 0) {
      list(eunit, "### error : FLUID has Negative IMAT No.", m);
      return closing();
    }
    // Position 3 reads outlet[2] but sets entry 3, since the table counts from 1.
    fluid_no_outlet(p) = outlet[static_cast<std::size_t>(p - 1)] == 0 ? 1 : 0;
  }
}

void strdata_release() { fluid_no_outlet.deallocate(); }

}  // namespace module_material
