/*
 * Builds the state for the grid input stage from an input's first two bytes, then runs the stage
 * on it. The sizes, counts and arrays live in file-scope variables that both functions share, so
 * set_up_grid must come before read_grid, and the caller writes the grid file in between.
 */
#include "grid_setup.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "control/build.hpp"
#include "control/module_boundary.hpp"
#include "control/module_io.hpp"
#include "control/units.hpp"
#include "fuzz_support.hpp"
#include "pre/grid/grid_regions.hpp"
#include "pre/stages.hpp"
#include "runtime/units.hpp"

namespace fuzz {
namespace {

// Counts the sizes group passes: NVRTX anything (the missing-key marker
// included), NCELL at least 1 and at most MCELL.
constexpr std::array<std::int32_t, 8> nvrtx_choice = {12, 12, 8, 0, 1, -1, -2, -2147483647};
constexpr std::array<std::int32_t, 8> ncell_choice = {4, 4, 1, 2, 3, 5, 6, 6};
constexpr std::int32_t mcell = 6;

pre::GridSizes sizes;
pre::GridCounts counts;
pre::GridArrays arrays;

void set_domains() {
  using namespace module_boundary;
  const std::array<const char*, 2> names = {"wall", "lid"};
  bc_count = 2;
  bc_name.allocate(2, 2);
  bc_kind_table.allocate(runtime::bounds(0, 4), 2);
  bc_kind_table.fill(kind_unset);
  bc_axis.allocate(2);
  bc_offset.allocate(2, 3);
  bc_offset.fill(0.0);
  for (std::int64_t k = 1; k <= 2; ++k) {
    bc_name(k, 1) = names[static_cast<std::size_t>(k - 1)];
    bc_name(k, 2) = "";
    bc_axis(k) = " ";
  }
}

}  // namespace

std::string_view set_up_grid(std::string_view input, const std::string& layout,
                             const std::vector<std::pair<std::string, std::string>>& files) {
  reset_units();
  pre::reset_grid_regions();
  module_io::reset();
  module_boundary::reset();
  control::log_unit = runtime::units::console;
  control::err_unit = runtime::units::console;

  // A missing byte reads as 0, so an empty input gives NVRTX 12 and NCELL 4.
  const auto byte = [input](std::size_t i) { return i < input.size() ? static_cast<unsigned char>(input[i]) : 0u; };
  counts = pre::GridCounts{};
  counts.NVRTX = nvrtx_choice[byte(0) % nvrtx_choice.size()];
  counts.NCELL = ncell_choice[byte(1) % ncell_choice.size()];
  // A negative NVRTX counts as 0 here, so the vertex arrays get at least 8 columns: -2 gives MVRTX
  // 8, 12 gives 20.
  sizes = pre::GridSizes{.MCELL = mcell, .MVRTX = std::max(counts.NVRTX, 0) + 8};
  arrays = pre::GridArrays{};
  arrays.cord.allocate(3, sizes.MVRTX);
  arrays.lacell.allocate(sizes.MCELL);
  arrays.lvcell.allocate(8, sizes.MCELL);

  control::set_build(control::Build::pre);
  module_io::GDFORMAT = layout;
  module_io::grid_convert = false;
  for (int i = 1; i <= module_io::nfile; ++i)
    module_io::file_table[static_cast<std::size_t>(i - 1)] = module_io::FileEntry{10 + i, "", "", ""};
  // entry_of counts from 1, the table from 0. Kinds not listed keep the empty names set above.
  for (const auto& [kind, name] : files)
    module_io::file_table[static_cast<std::size_t>(module_io::entry_of(kind) - 1)].name = name;
  module_io::counter = 2;
  set_domains();
  // substr throws when the start lies past the end, hence the clamp: a one-byte input leaves an
  // empty grid. The view still points into the caller's bytes.
  return input.substr(std::min<std::size_t>(2, input.size()));
}

void read_grid() {
  // The error code is dropped, because a rejected grid is an ordinary result here.
  int ierr = 0;
  run([&] { pre_read_griddata(sizes, counts, arrays, ierr); });
}

}  // namespace fuzz
