// Runs the grid readers the way the grid input stage does: a fresh working
// directory, the files group's layout and file table set as its reader
// leaves them, the boundary domains of the control file, the grid arrays
// allocated from given sizes, output captured (progress on the console,
// faults on standard error).
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "control/module_boundary.hpp"
#include "control/module_io.hpp"
#include "pre/grid/grid_input.hpp"
#include "pre/grid/grid_regions.hpp"
#include "pre/grid/kvr_grid.hpp"
#include "pre/pre_harness.hpp"
#include "pre/stages.hpp"
#include "runtime/listio.hpp"

namespace testing_pre {

// One expected list-directed record and its line end.
template <class... T>
std::string rec(const T&... items) {
  return runtime::list_record(items...) + "\n";
}

inline std::string grid_fixture(const std::string& name) { return std::string(KSTRV_FIXTURES) + "/grid/" + name; }

inline std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One boundary group as the boundary reader stores it.
struct Domain {
  Domain(std::string n, std::int32_t k = module_boundary::kind_unset, std::string n2 = "", char a = ' ')
      : name(std::move(n)), kind(k), name2(std::move(n2)), axis(a) {}
  std::string name;
  std::int32_t kind;  // kind_unset: a wall
  std::string name2;
  char axis;
  double offset[3] = {0.0, 0.0, 0.0};
};

class GridTest : public PreTest {
 protected:
  void SetUp() override {
    PreTest::SetUp();
    pre::reset_grid_regions();
    control::err_unit = runtime::units::stderr_unit;
  }
  void TearDown() override {
    pre::reset_grid_regions();
    PreTest::TearDown();
  }

  // The files group's results: the layout, the conversion switch and the
  // names of the given kinds.
  static void use_files(const std::string& layout, const std::map<std::string, std::string>& names,
                        bool convert = false) {
    module_io::GDFORMAT = layout;
    module_io::grid_convert = convert;
    for (int i = 1; i <= module_io::nfile; ++i)
      module_io::file_table[static_cast<std::size_t>(i - 1)] = module_io::FileEntry{10 + i, "", "", ""};
    for (const auto& [kind, name] : names)
      module_io::file_table[static_cast<std::size_t>(module_io::entry_of(kind) - 1)].name = name;
    module_io::counter = 2;
  }

  static void set_domains(const std::vector<Domain>& d) {
    using namespace module_boundary;
    const auto n = static_cast<std::int64_t>(d.size());
    bc_count = static_cast<std::int32_t>(n);
    bc_name.allocate(n, 2);
    bc_kind_table.allocate(runtime::bounds(0, 4), n);
    bc_kind_table.fill(kind_unset);
    bc_axis.allocate(n);
    bc_offset.allocate(n, 3);
    for (std::int64_t k = 1; k <= n; ++k) {
      const Domain& x = d[static_cast<std::size_t>(k - 1)];
      bc_name(k, 1) = x.name;
      bc_name(k, 2) = x.name2;
      bc_kind_table(0, k) = x.kind;
      bc_axis(k) = std::string(1, x.axis);
      for (int c = 1; c <= 3; ++c) bc_offset(k, c) = x.offset[c - 1];
    }
  }

  // The grid arrays of the sizes group.
  void sizes(int ncell, int nvrtx, int mcell = -1, int mvrtx = -1) {
    NCELL = ncell;
    NVRTX = nvrtx;
    MCELL = mcell < 0 ? ncell : mcell;
    MVRTX = mvrtx < 0 ? nvrtx : mvrtx;
    cord.allocate(3, MVRTX);
    lacell.allocate(MCELL);
    lvcell.allocate(8, MCELL);
  }
  pre::GridTarget host() {
    return {.MCELL = MCELL, .MVRTX = MVRTX, .NCELL = NCELL, .NVRTX = NVRTX,
            .cord = cord, .lacell = lacell, .lvcell = lvcell};
  }

  // The grid input stage; returns its flag.
  int read_grid() {
    const pre::GridSizes s{.MCELL = MCELL, .MVRTX = MVRTX};
    pre::GridCounts c;
    c.NCELL = NCELL;
    c.NVRTX = NVRTX;
    int ierr = -1;
    pre_read_griddata(s, c, grid, ierr);
    return ierr;
  }
  int write_kvr() {
    int ierr = -1;
    pre::writeKVRGrid(MVRTX, MCELL, NVRTX, NCELL, cord, lacell, lvcell, ierr);
    return ierr;
  }
  int read_kvr() {
    int ierr = -1;
    pre::readKVRGrid(MVRTX, MCELL, NVRTX, NCELL, cord, lacell, lvcell, ierr);
    return ierr;
  }

  static void copy_fixture(const std::string& name, const std::string& as) {
    std::filesystem::copy_file(grid_fixture(name), as, std::filesystem::copy_options::overwrite_existing);
  }

  int MCELL = 0, MVRTX = 0, NCELL = 0, NVRTX = 0;
  // The arrays the grid input fills; the others stay empty.
  pre::GridArrays grid;
  pre::rarr2& cord = grid.cord;
  pre::iarr1& lacell = grid.lacell;
  pre::iarr2& lvcell = grid.lvcell;
};

// The grid and its regions, for comparing two reads.
struct GridImage {
  std::vector<double> cord;
  std::vector<std::int32_t> lacell, lvcell;
  std::vector<std::string> names;
  std::vector<std::int32_t> nface, faces;

  static GridImage take(const pre::rarr2& cord, const pre::iarr1& lacell, const pre::iarr2& lvcell) {
    GridImage g;
    g.cord.assign(cord.span().begin(), cord.span().end());
    g.lacell.assign(lacell.span().begin(), lacell.span().end());
    g.lvcell.assign(lvcell.span().begin(), lvcell.span().end());
    for (int r = 1; r <= pre::bnd_region_count; ++r) {
      g.names.emplace_back(pre::bnd_region_name(r).adjustl().trim());
      g.nface.push_back(pre::bnd_region_nface(r));
      for (int j = 1; j <= pre::bnd_region_nface(r); ++j)
        for (int k = 1; k <= 4; ++k) g.faces.push_back(pre::bnd_face(k, j, r));
    }
    return g;
  }
  bool operator==(const GridImage&) const = default;
};

}  // namespace testing_pre
