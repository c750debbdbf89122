// Grid input benchmark: writes a FieldView text grid of n x n x n hexahedra
// (the unit cube, its six sides as boundary regions), then times in one run
//   - a plain read of the file (1 MiB blocks, every line end found),
//     after one read that brings the file into the page cache,
//   - the FieldView reader, the grid boundary check, the KVR-Grid writer
//     and the KVR-Grid reader,
// each the best of five runs, and reports megabytes per second, the ratio to the plain read, the peak
// memory beside the grid arrays' own size, and the time per cell at two
// sizes (a step that grows faster than the grid shows as a rising time per
// cell).
//
//   grid_bench [n] [work directory]      (n = 100: one million cells)
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "best_time.hpp"
#include "peak_memory.hpp"
#include "control/build.hpp"
#include "control/module_boundary.hpp"
#include "control/module_io.hpp"
#include "control/units.hpp"
#include "pre/grid/fv_grid.hpp"
#include "pre/grid/grid_bc_check.hpp"
#include "pre/grid/grid_regions.hpp"
#include "pre/grid/kvr_grid.hpp"
#include "runtime/units.hpp"

namespace {

using bench::time_of;

const char* const side_names[] = {"xmin", "xmax", "ymin", "ymax", "zmin", "zmax"};

// The FieldView text grid of n^3 hexahedra.
void write_grid(const std::string& path, int n) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) throw std::runtime_error("cannot create " + path);
  const int m = n + 1;
  auto id = [m](int i, int j, int k) { return 1 + i + m * (j + static_cast<long>(m) * k); };
  std::fprintf(f, "FIELDVIEW 2 5\nCONSTANTS\n0.0\n0.0\n0.0\n0.0\nGRIDS\n1\nBoundary Table\n6\n");
  for (const char* s : side_names) std::fprintf(f, "1 %s\n", s);
  std::fprintf(f, "Variable Names\n0\nNodes\n%ld\n", static_cast<long>(m) * m * m);
  const double h = 1.0 / n;
  for (int k = 0; k < m; ++k)
    for (int j = 0; j < m; ++j)
      for (int i = 0; i < m; ++i) std::fprintf(f, "%.7g %.7g %.7g\n", i * h, j * h, k * h);
  std::fprintf(f, "Boundary Faces\n%ld\n", 6L * n * n);
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b) {
      std::fprintf(f, "1 4 %ld %ld %ld %ld\n", id(0, a, b), id(0, a + 1, b), id(0, a + 1, b + 1), id(0, a, b + 1));
      std::fprintf(f, "2 4 %ld %ld %ld %ld\n", id(n, a, b), id(n, a + 1, b), id(n, a + 1, b + 1), id(n, a, b + 1));
      std::fprintf(f, "3 4 %ld %ld %ld %ld\n", id(a, 0, b), id(a + 1, 0, b), id(a + 1, 0, b + 1), id(a, 0, b + 1));
      std::fprintf(f, "4 4 %ld %ld %ld %ld\n", id(a, n, b), id(a + 1, n, b), id(a + 1, n, b + 1), id(a, n, b + 1));
      std::fprintf(f, "5 4 %ld %ld %ld %ld\n", id(a, b, 0), id(a + 1, b, 0), id(a + 1, b + 1, 0), id(a, b + 1, 0));
      std::fprintf(f, "6 4 %ld %ld %ld %ld\n", id(a, b, n), id(a + 1, b, n), id(a + 1, b + 1, n), id(a, b + 1, n));
    }
  std::fprintf(f, "Elements\n");
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i)
        std::fprintf(f, "2 1 %ld %ld %ld %ld %ld %ld %ld %ld\n", id(i, j, k), id(i + 1, j, k), id(i, j + 1, k),
                     id(i + 1, j + 1, k), id(i, j, k + 1), id(i + 1, j, k + 1), id(i, j + 1, k + 1),
                     id(i + 1, j + 1, k + 1));
  std::fprintf(f, "Variables\n");
  if (std::fclose(f) != 0) throw std::runtime_error("cannot write " + path);
}

// Reads the file in 1 MiB blocks and counts its line ends.
long plain_read(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  std::vector<char> buf(std::size_t{1} << 20);
  long lines = 0;
  for (std::size_t got; (got = std::fread(buf.data(), 1, buf.size(), f)) > 0;)
    for (const char* p = buf.data(); (p = static_cast<const char*>(std::memchr(p, '\n', buf.data() + got - p)));
         ++p)
      ++lines;
  std::fclose(f);
  return lines;
}

// The boundary groups: one wall per side.
void six_walls() {
  using namespace module_boundary;
  bc_count = 6;
  bc_name.allocate(6, 2);
  bc_kind_table.allocate(runtime::bounds(0, 4), 6);
  bc_kind_table.fill(kind_unset);
  bc_axis.allocate(6);
  bc_offset.allocate(6, 3);
  for (int k = 1; k <= 6; ++k) bc_name(k, 1) = side_names[k - 1];
}

struct Result {
  int n;
  double mb, plain, fv, bc, write, read, peak, arrays_mb;
};

Result run(int n, const std::string& dir) {
  const std::string fv = dir + "/bench.fv";
  const std::string kvr = dir + "/bench.kvr";
  write_grid(fv, n);
  Result r{};
  r.n = n;
  r.mb = static_cast<double>(std::filesystem::file_size(fv)) / 1.0e6;
  plain_read(fv);  // the file in the page cache for both reads
  r.plain = time_of([&] { plain_read(fv); });

  int ncell = n * n * n, nvrtx = (n + 1) * (n + 1) * (n + 1);
  int mcell = ncell, mvrtx = nvrtx;
  pre::rarr2 cord(3, mvrtx);
  pre::iarr1 lacell(mcell);
  pre::iarr2 lvcell(8, mcell);
  r.arrays_mb = static_cast<double>(cord.size() * 8 + lacell.size() * 4 + lvcell.size() * 4) / 1.0e6;
  const pre::GridTarget target{.MCELL = mcell, .MVRTX = mvrtx, .NCELL = ncell, .NVRTX = nvrtx,
                               .cord = cord, .lacell = lacell, .lvcell = lvcell};

  int flag = 0;
  r.fv = time_of([&] {
    pre::reset_grid_regions();
    pre::TextFile in;
    in.open(fv);
    flag = pre::read_fv_grid(in, target);
  });
  if (flag != 0) throw std::runtime_error("FieldView read failed");
  r.bc = time_of([&] { flag = pre::check_grid_bc(target); });
  if (flag != 0) throw std::runtime_error("boundary check failed");
  module_io::file_table[20].name = kvr;
  r.write = time_of([&] { pre::writeKVRGrid(mvrtx, mcell, nvrtx, ncell, cord, lacell, lvcell, flag); });
  if (flag != 0) throw std::runtime_error("KVR-Grid write failed");
  r.read = time_of([&] { pre::readKVRGrid(mvrtx, mcell, nvrtx, ncell, cord, lacell, lvcell, flag); });
  if (flag != 0) throw std::runtime_error("KVR-Grid read failed");
  r.peak = bench::peak_mb();
  std::filesystem::remove(fv);
  std::filesystem::remove(kvr);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 100;
  const std::string dir = argc > 2 ? argv[2] : std::filesystem::temp_directory_path().string();
  std::ostringstream quiet;
  runtime::units::set_console_stream(&quiet);
  control::set_build(control::Build::pre);  // the KVR-Grid file is a preprocessor's file kind
  for (int i = 1; i <= module_io::nfile; ++i)
    module_io::file_table[static_cast<std::size_t>(i - 1)] = module_io::FileEntry{10 + i, "", "", ""};
  module_io::counter = 2;
  six_walls();
  std::vector<Result> rs;
  for (const int size : {n / 2, n}) rs.push_back(run(size, dir));
  runtime::units::set_console_stream(nullptr);
  std::printf("%-8s %10s %9s %9s %9s %9s %9s %9s %9s %9s %11s %10s\n", "cells", "file MB", "plain s", "plain MB/s",
              "FV s", "FV MB/s", "FV/plain", "check s", "write s", "read s", "peak MB", "arrays MB");
  for (const Result& r : rs) {
    const double cells = static_cast<double>(r.n) * r.n * r.n;
    std::printf("%-8.0f %10.1f %9.3f %9.0f %9.3f %9.0f %9.1f %9.3f %9.3f %9.3f %11.0f %10.0f\n", cells, r.mb, r.plain,
                r.mb / r.plain, r.fv, r.mb / r.fv, r.fv / r.plain, r.bc, r.write, r.read, r.peak, r.arrays_mb);
  }
  const double c0 = static_cast<double>(rs[0].n) * rs[0].n * rs[0].n;
  const double c1 = static_cast<double>(rs[1].n) * rs[1].n * rs[1].n;
  std::printf("time per cell, large / small grid: FV %.2f, check %.2f, write %.2f, read %.2f\n",
              (rs[1].fv / c1) / (rs[0].fv / c0), (rs[1].bc / c1) / (rs[0].bc / c0),
              (rs[1].write / c1) / (rs[0].write / c0), (rs[1].read / c1) / (rs[0].read / c0));
  return 0;
}
