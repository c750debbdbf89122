// The general-file readers: the input after its first byte (the number of
// boundary groups of the control file, 1 to 7) is both the boundary file
// and the vertex file, read by read_boundary and read_novertex in any of
// the three forms the library probes for.
#include <cstdint>

#include "control/build.hpp"
#include "control/module_debug.hpp"
#include "control/module_io.hpp"
#include "control/units.hpp"
#include "fuzz_support.hpp"
#include "pre/gf/gf_grid.hpp"
#include "pre/gf/gfall.hpp"
#include "runtime/farray.hpp"
#include "runtime/units.hpp"

namespace {

using I1 = runtime::farray<std::int32_t, 1>;
using I2 = runtime::farray<std::int32_t, 2>;

constexpr int nvrtx = 10;  // the largest vertex number
constexpr int mlist = 8;   // the capacity of every boundary list
constexpr int mcell = 3;

void set_up_files() {
  module_io::reset();
  for (int i = 1; i <= module_io::nfile; ++i)
    module_io::file_table[static_cast<std::size_t>(i - 1)] = module_io::FileEntry{10 + i, "", "", ""};
  module_io::file_table[static_cast<std::size_t>(module_io::entry_of("boundary") - 1)].name = "grid.gf";
  module_io::file_table[static_cast<std::size_t>(module_io::entry_of("vertex") - 1)].name = "grid.gf";
  module_io::counter = 2;
}

void read_boundary(int ngroups) {
  I1 bc_no(ngroups);
  I2 bc_side(2, ngroups);
  for (int k = 1; k <= ngroups; ++k) bc_no(k) = k;
  bc_side.fill(0);
  int counter = 1;  // the boundary groups have been read
  const module_boundary::BoundaryGroups groups{ngroups, bc_no, bc_side, counter};
  I1 vidx, vrtx, sidx, side;
  module_boundary::DomainLists lists{vidx, vrtx, sidx, side};
  int ierr = 0;
  fuzz::run([&] { gf::read_boundary(nvrtx, mlist, groups, lists, ierr); });
}

void read_vertices() {
  runtime::farray<double, 2> cord(3, nvrtx);
  I1 lacell(mcell);
  I2 lvcell(8, mcell);
  int ierr = 0;
  fuzz::run([&] { gf::read_novertex(mcell, nvrtx, cord, lacell, lvcell, ierr); });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::set_up(argc, argv);
  control::set_build(control::Build::pre);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::bytes(data, size);
  const int ngroups = input.empty() ? 1 : 1 + static_cast<unsigned char>(input[0]) % 7;
  fuzz::write_file("grid.gf", input.substr(input.empty() ? 0 : 1));
  fuzz::reset_units();
  control::err_unit = runtime::units::stderr_unit;
  module_debug::reset();
  set_up_files();
  for (const bool boundary : {true, false}) {
    gf::gfall_reset();
    gf::reset_grid_readers();
    boundary ? read_boundary(ngroups) : read_vertices();
  }
  return 0;
}
