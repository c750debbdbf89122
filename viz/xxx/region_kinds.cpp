/*
 * Finds each region's boundary word by reading the groups one after another into a single key
 * object and comparing names, then translates such a word through a fixed table.
 */
#include "viz/xxx/region_kinds.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "control/boundary/boundary_keys.hpp"
#include "runtime/units.hpp"
#include "viz/failure/abend.hpp"
#include "viz/files/input_units.hpp"

namespace viz {

using runtime::units::console;

void read_boundary_names(const GridArrays& g, std::int32_t xxx_nregion,
                         runtime::farray<runtime::fstr<32>, 1>& region_kind) {
  static constexpr const char* control_file = "fort.1";
  // A held unit only causes a message; the load below is still tried.
  if (const std::optional<int> unit = input_units.unit_of(control_file))
    runtime::units::list(console, "fort.1 has been already opened as number ", *unit);
  runtime::NamelistFile file;
  int iostat = 0;
  if (!file.load(control_file, iostat)) abend("ABEND:Cannot open fort.1");
  region_kind.allocate(std::max(g.nregion, 0));
  region_kind.fill(runtime::fstr<32>());
  const auto b = std::make_unique<module_boundary::group::Keys>();
  const runtime::NamelistGroup group = module_boundary::group::bind_keys(*b);
  for (std::int32_t k = 1; k <= xxx_nregion; ++k) {
    // A group may leave out either key, and without this reset it would show the value of the
    // group before it.
    b->NAME = "";
    b->KIND = "";
    const int status = file.read(group);
    // A negative status is the normal end of the groups, while a positive one ends the run.
    if (status < 0) break;
    if (status > 0) abend("ABEND:Cannot read a boundary group of fort.1");
    // The loop goes on after a match, so regions that share a name all get the kind.
    for (std::int32_t r = 1; r <= g.nregion; ++r)
      if (b->NAME == g.region_name(r)) region_kind(r) = b->KIND;
  }
}

runtime::fstr<32> region_type_text(const runtime::fstr<32>& kind) {
  static constexpr std::pair<std::string_view, std::string_view> texts[] = {
      {"wall", "Wall_Boundary"},         {"inlet", "Flux_Boundary"},       {"outlet", "Flux_Boundary"},
      {"symmetric", "Symmetry_Boundary"}, {"periodic", "Periodic_Boundary"}, {"interface", "Solid_Boundary"},
      {"touchinlet", "Flux_Boundary"},   {"firewall", "Flux_Boundary"},
  };
  for (const auto& [word, text] : texts)
    if (kind.trim() == word) return text;
  // A region that no group named has a blank kind and also ends here.
  runtime::units::list(console, "===[Exception of BC in resultyyy]===");
  return {};
}

}  // namespace viz
