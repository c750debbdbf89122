// The wall distance of every node and the bin edges of the u+ table.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "runtime/units.hpp"
#include "viz/failure/abend.hpp"
#include "viz/files/record_in.hpp"
#include "viz/uplus/uplus.hpp"

namespace viz {
namespace {

namespace fs = std::filesystem;
using runtime::units::console;
using runtime::units::list;

[[noreturn]] void wall_file_error() { abend("Wall dist data file error."); }
[[noreturn]] void cannot_average() { abend("ABEND:Cannot average uplus."); }

// Where a name leads: its absolute path, canonical as far as it exists.
fs::path where(const std::string& name) {
  std::error_code ec;
  const fs::path a = fs::absolute(name, ec);
  fs::path p = fs::weakly_canonical(a, ec);
  if (ec) p = a.lexically_normal();
  return p;
}

bool same_file(const std::string& a, const std::string& b) {
  std::error_code ec1, ec2;
  if (fs::exists(a, ec1) && fs::exists(b, ec2)) return fs::equivalent(a, b, ec1);
  return where(a) == where(b);
}

std::string mat_cvg_beside(const std::string& wdf) { return (fs::path(wdf).parent_path() / "MAT_CVG").string(); }

// The table file must be none of the files the run reads or writes.
void check_table_name(const ConverterSettings& s) {
  std::vector<std::string> files{std::string(s.out_name.adjustl().trim())};
  const std::string grid(s.grid_name.adjustl().trim());
  if (s.grid_key == "ST")
    for (const char* ext : {".inp", ".vrt", ".cel", ".bnd"}) files.push_back(grid + ext);
  else
    files.push_back(grid);
  if (!s.no_result) files.emplace_back(s.result_name.trim());
  if (s.wall_mode == 0) {
    files.emplace_back(s.wdf_name.trim());
    files.push_back(mat_cvg_beside(std::string(s.wdf_name.trim())));
  }
  if (s.result_key == "SY") files.emplace_back("fort.1");
  const std::string table(s.av_name.trim());
  for (const std::string& f : files)
    if (!f.empty() && same_file(table, f)) {
      list(console, "The u+ table file ", table, " is an input or the output file.");
      cannot_average();
    }
}

// Reads: "MAT_CVG" (NCV, then MAT_CV(1:NCV), the material order's
// control volumes by their first numbers) and the wall distance file
// (1 and NCV, then DISALL(1:NCV) in material order). Sets: wdist(MAT_CV(k))
// = DISALL(k) where MAT_CV(k) <= nvrtx, not_computed on every other node.
void read_wall_file(const std::string& wdf, GridArrays& g) {
  RecordIn in;
  if (in.open(wdf) != runtime::record_status::ok) abend_items("ABEND:Cannot open ", runtime::fstr<255>(wdf));
  std::int32_t one = 0, count = 0;
  if (!in.need(one, count)) wall_file_error();
  if (one != 1) {
    record_data_error(in, "the first value", one, "= 1");
    wall_file_error();
  }
  RecordIn map;
  const std::string mat_cvg = mat_cvg_beside(wdf);
  if (map.open(mat_cvg) != runtime::record_status::ok) {
    list(console, "### ERR : cannot open " + mat_cvg);
    wall_file_error();
  }
  std::int32_t ncv = 0;
  if (!map.need(ncv)) wall_file_error();
  if (ncv < g.nvrtx || ncv > map.bytes() / 4) {
    record_data_error(map, "NCV", ncv, ">= " + std::to_string(g.nvrtx) + ", the nodes of the grid, and <= " +
                                           std::to_string(map.bytes() / 4));
    wall_file_error();
  }
  if (count != ncv) {
    record_data_error(in, "the count", count, "= " + std::to_string(ncv) + ", the count of " + mat_cvg);
    wall_file_error();
  }
  const auto order = map.need_take(std::int64_t{4} * ncv);
  if (!order) wall_file_error();
  const auto dist = in.need_take(std::int64_t{8} * ncv);
  if (!dist) wall_file_error();
  g.wdist.allocate(g.nvrtx);
  g.wdist.fill(not_computed);
  for (std::int32_t k = 1; k <= ncv; ++k) {
    std::int32_t m = 0;
    double d = 0.0;
    std::memcpy(&m, order->data() + std::size_t{4} * static_cast<std::size_t>(k - 1), 4);
    std::memcpy(&d, dist->data() + std::size_t{8} * static_cast<std::size_t>(k - 1), 8);
    if (m < 1 || m > ncv) {
      record_data_error(map, "MAT_CV(" + std::to_string(k) + ")", m, ">= 1 and <= " + std::to_string(ncv));
      wall_file_error();
    }
    if (m <= g.nvrtx) g.wdist(m) = d;
  }
}

// wdist(i) = (R - rho) * wall_scale, 0 outside the cylinder, with rho the
// distance of node i from the axis through (a, b) across the axis letter:
// x: (y, z), y: (z, x), z: (x, y).
void cylinder_distances(const ConverterSettings& s, GridArrays& g) {
  const char axis = static_cast<char>(s.cyl_axis | 0x20);  // the small letter
  const int p = axis == 'x' ? 2 : axis == 'y' ? 3 : 1;
  const int q = axis == 'x' ? 3 : axis == 'y' ? 1 : 2;
  g.wdist.allocate(g.nvrtx);
  for (std::int32_t i = 1; i <= g.nvrtx; ++i) {
    const double dp = g.grid_cord(p, i) - s.cyl_a, dq = g.grid_cord(q, i) - s.cyl_b;
    const double rho = std::sqrt(dp * dp + dq * dq);
    g.wdist(i) = s.cyl_radius - rho > 0.0 ? s.cyl_radius - rho : 0.0;
  }
  for (std::int32_t i = 1; i <= g.nvrtx; ++i) g.wdist(i) *= s.wall_scale;
}

// Linear: edge k = k * (max / bins). Logarithmic, with s = yplus_scale x
// wall_scale: edge k = 10^(k * w + log10(min s)) / s, w = (log10(max s) -
// log10(min s)) / bins. The last edge is max exactly. Single precision.
void make_bins(const ConverterSettings& s, UplusBins& b) {
  const std::int32_t n = s.av_bins;
  try {
    b.bin_edge.allocate(runtime::bounds(0, n));
  } catch (const std::bad_alloc&) {
    list(console, "### error : data error : no memory for the edges of ", n, " bins");
    cannot_average();
  }
  if (!s.log_bins) {
    b.bin_width = b.wdist_max / static_cast<float>(n);
    for (std::int32_t k = 0; k <= n; ++k) b.bin_edge(k) = static_cast<float>(k) * b.bin_width;
  } else {
    const float scale = s.yplus_scale * s.wall_scale;
    const float lmax = std::log10(b.wdist_max * scale), lmin = std::log10(b.wdist_min * scale);
    if (!std::isfinite(lmax) || !std::isfinite(lmin)) {
      list(console, "### error : data error : log10 of the smallest or largest y+ is not a number");
      cannot_average();
    }
    b.bin_width = (lmax - lmin) / static_cast<float>(n);
    for (std::int32_t k = 0; k <= n; ++k)
      b.bin_edge(k) = std::pow(10.0f, static_cast<float>(k) * b.bin_width + lmin) / scale;
  }
  b.bin_edge(n) = b.wdist_max;
}

}  // namespace

void prepare_wall_distances(const ConverterSettings& s, GridArrays& g, UplusBins& b) {
  check_table_name(s);
  if (s.wall_mode == 0) read_wall_file(std::string(s.wdf_name.trim()), g);
  else cylinder_distances(s, g);
  // The extremes of the computed distances; with -led the smallest above 0.
  double lo = std::numeric_limits<double>::max(), hi = -std::numeric_limits<double>::max();
  bool any = false;
  for (std::int32_t i = 1; i <= g.nvrtx; ++i) {
    const double d = g.wdist(i);
    if (!(d < not_computed) || (s.log_bins && !(d > 0.0))) continue;
    any = true;
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  if (!any) {
    list(console, s.log_bins ? "### error : data error : no wall distance above 0 for -led"
                             : "### error : data error : no wall distance given");
    cannot_average();
  }
  b.wdist_min = static_cast<float>(lo);
  b.wdist_max = static_cast<float>(hi);
  make_bins(s, b);
}

}  // namespace viz
