// Result converter benchmark: writes a KVR-Grid file of n x n x n
// hexahedra (the unit cube, its six sides as boundary regions) and a result
// file of its nodes with 20 variables (8 fields, 3 species, 9 velocity
// statistics), then times in one run
//   - KVR2VIZ converting them to a FieldView file (the whole road),
//   - a plain write of the same bytes (one buffer, fwrite, fclose),
//   - and, for the record, the road's stages on their own: the grid read
//     (beside the bare record reads of its file), the domain set-up, the
//     result read, the FieldView header and body,
// each the best of five runs, and reports the conversion's time over the
// plain write's and the time per cell at two sizes (a stage that grows
// faster than the grid shows as a rising time per cell).
//
//   viz_bench [n] [work directory]      (n = 100: one million cells)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "best_time.hpp"
#include "runtime/records.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"
#include "viz/domain/setup_sp_grid.hpp"
#include "viz/fieldview/fv_writer.hpp"
#include "viz/files/record_in.hpp"
#include "viz/grid/read_grid_by_key.hpp"
#include "viz/result/read_result.hpp"
#include "viz/result/result_store.hpp"
#include "viz/road/converter_main.hpp"

namespace {

using bench::time_of;

class Records {
 public:
  explicit Records(const std::string& path) {
    if (w_.open(path) != 0) throw std::runtime_error(w_.message());
  }
  template <class... T>
  void rec(const T&... v) {
    b_.clear();
    (b_ << ... << v);
    w_.write(b_);
  }
  runtime::RecordBuilder& builder() {
    b_.clear();
    return b_;
  }
  void write_builder() { w_.write(b_); }
  void close() {
    if (w_.close() != 0) throw std::runtime_error(w_.message());
  }

 private:
  runtime::RecordWriter w_;
  runtime::RecordBuilder b_;
};

runtime::fstr<80> text(const char* s) { return runtime::fstr<80>(s); }

void field(Records& r, const char* keyword) {
  r.rec(text("#CUSTOM_DATA"));
  r.rec(text("KVR_GRID_FIELD"));
  r.rec(text(keyword));
  r.rec(std::int32_t{0});
  r.rec(text(keyword));
}

// The KVR-Grid file of n^3 hexahedra; node (i, j, k) is 1 + i + m j + m^2 k.
void write_grid(const std::string& path, int n) {
  const int m = n + 1;
  const auto id = [m](int i, int j, int k) { return static_cast<std::int32_t>(1 + i + m * (j + m * k)); };
  const std::int32_t nv = m * m * m, nc = n * n * n, nf = n * n;
  static const char* const sides[] = {"xmin", "xmax", "ymin", "ymax", "zmin", "zmax"};
  Records r(path);
  r.rec(text("#U_GF_V2"));
  r.rec(text("#NEW_SET"));
  r.rec(text("bench grid"));
  field(r, "#KVR_GRID_HEADER");
  r.rec(std::int32_t{1});
  r.rec(nv);
  r.rec(nc);
  r.rec(std::int32_t{1});
  r.rec(std::int32_t{6});
  for (std::int32_t s = 1; s <= 6; ++s) r.rec(s, nf);
  r.rec(text("#KVR_GRID_HEADER_END"));
  field(r, "#BNDRY_TYPE_LIST");
  r.rec(std::int32_t{1});
  r.rec(std::int32_t{6});
  for (std::int32_t s = 1; s <= 6; ++s) r.rec(s, std::int32_t{0}, text(sides[s - 1]), text(""));
  r.rec(text("#BNDRY_TYPE_LIST_END"));
  field(r, "#VRTX_CORD");
  r.rec(std::int32_t{1});
  r.rec(nv);
  const double h = 1.0 / n;
  for (int k = 0; k < m; ++k)
    for (int j = 0; j < m; ++j)
      for (int i = 0; i < m; ++i) r.rec(id(i, j, k), i * h, j * h, k * h);
  r.rec(text("#VRTX_CORD_END"));
  for (std::int32_t s = 1; s <= 6; ++s) {
    field(r, "#BNDRY_FACE");
    r.rec(std::int32_t{1});
    r.rec(std::int32_t{0});
    r.rec(s);
    r.rec(nf, std::int32_t{4});
    std::int32_t f = 0;
    for (int a = 0; a < n; ++a)
      for (int b = 0; b < n; ++b) {
        const int lo = (s % 2 == 1) ? 0 : n;
        std::int32_t v[4];
        if (s <= 2) v[0] = id(lo, a, b), v[1] = id(lo, a + 1, b), v[2] = id(lo, a + 1, b + 1), v[3] = id(lo, a, b + 1);
        else if (s <= 4) v[0] = id(a, lo, b), v[1] = id(a + 1, lo, b), v[2] = id(a + 1, lo, b + 1), v[3] = id(a, lo, b + 1);
        else v[0] = id(a, b, lo), v[1] = id(a + 1, b, lo), v[2] = id(a + 1, b + 1, lo), v[3] = id(a, b + 1, lo);
        r.rec(++f, v[0], v[1], v[2], v[3]);
      }
    r.rec(text("#BNDRY_FACE_END"));
  }
  field(r, "#ELEM_VRTX");
  r.rec(std::int32_t{1});
  r.rec(nc);
  std::int32_t c = 0;
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i)
        r.rec(++c, id(i, j, k), id(i + 1, j, k), id(i + 1, j + 1, k), id(i, j + 1, k), id(i, j, k + 1),
              id(i + 1, j, k + 1), id(i + 1, j + 1, k + 1), id(i, j + 1, k + 1), std::int32_t{1}, std::int32_t{1});
  r.rec(text("#ELEM_VRTX_END"));
  r.rec(text("#ENDFILE"));
  r.close();
}

// The result file of nv nodes: 8 fields, 3 species, 9 velocity statistics.
void write_result(const std::string& path, std::int32_t nv) {
  const std::int32_t ncomp = 3, names = 20;
  Records r(path);
  r.rec(std::int32_t{1000}, 2.5, nv, 3 * nv, ncomp, std::int32_t{0}, names, std::int32_t{0});
  const char* n[] = {"pressu", "back_p", "densty", "temperature", "tur_mu", "velo_u;Velocity", "velo_v", "velo_w",
                     "O2", "N2", "H2O", "aver_u;Average_velocity", "aver_v", "aver_w", "RMS_u", "RMS_v", "RMS_w",
                     "Re_uv", "Re_vw", "Re_uw"};
  for (const char* s : n) r.rec(text(s));
  std::int64_t k = 0;
  const auto group = [&](int per_node) {
    runtime::RecordBuilder& b = r.builder();
    for (std::int32_t i = 1; i <= nv; ++i)
      for (int j = 1; j <= per_node; ++j) b << (k + j) * 1.0 + i * 1e-6;
    r.write_builder();
    k += per_node;
  };
  for (int f = 0; f < 5; ++f) group(1);
  group(3);
  group(ncomp);
  r.rec(std::int32_t{1}, std::int32_t{0}, std::int32_t{0}, std::int32_t{0}, std::int32_t{0}, std::int32_t{0},
        std::int32_t{0}, std::int32_t{0}, std::int32_t{0}, std::int32_t{0}, std::int32_t{0}, std::int32_t{0});
  for (int s = 0; s < 9; ++s) group(1);
  r.close();
}

double plain_write(const std::vector<char>& bytes, const std::string& path) {
  return time_of([&] {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0)
      throw std::runtime_error("plain write failed");
  });
}

std::vector<char> contents(const std::string& path) {
  std::vector<char> b(std::filesystem::file_size(path));
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr || std::fread(b.data(), 1, b.size(), f) != b.size()) throw std::runtime_error("cannot read " + path);
  std::fclose(f);
  return b;
}

struct Result {
  int n;
  double out_mb, convert, plain, records, grid, setup, result, header, body;
};

Result run(int n, const std::string& dir) {
  const std::string kvr = dir + "/bench.kvr", res = dir + "/bench.res", fv = dir + "/bench.fv",
                    copy = dir + "/bench.copy";
  write_grid(kvr, n);
  const std::int32_t nv = (n + 1) * (n + 1) * (n + 1);
  write_result(res, nv);
  const std::vector<std::string> args{"-gf", "GF", "-g", kvr, "-r", res, "-o", fv};
  Result r{};
  r.n = n;
  r.convert = time_of([&] {
    std::filesystem::remove(fv);
    if (runtime::run_program([&] { return viz::KVR2VIZ(args); }) != 0) throw std::runtime_error("conversion failed");
  });
  const std::vector<char> bytes = contents(fv);
  r.out_mb = static_cast<double>(bytes.size()) / 1.0e6;
  r.plain = plain_write(bytes, copy);

  // The stages on their own, on the converter's own tables.
  r.records = time_of([&] {
    runtime::RecordReader in;
    std::vector<std::byte> rec;
    in.open(kvr);
    while (in.read(rec) == runtime::record_status::ok) {
    }
  });
  viz::GridArrays g;
  int err = 0;
  r.grid = time_of([&] { viz::read_grid_by_key(runtime::fstr<80>(kvr), "GF", "FF", g, err); });
  viz::GridObject head;
  r.setup = time_of([&] {
    head = viz::GridObject{};
    viz::setup_sp_grid(head, g, "GF", "FF", false, err);
  });
  viz::ResultData rd;
  viz::FvBoundaryTable t;
  viz::setup_fv_boundary_table(g, t, err);
  {
    viz::RecordIn in;
    in.open(res);
    std::int32_t count = 0;
    viz::read_result_header(in, rd, count, err);
    rd.numVar = count;
  }
  viz::alloc_cpu_results(head, rd, err);
  r.result = time_of([&] {
    viz::RecordIn in;
    in.open(res);
    viz::read_result_sp(in, 0, head, rd, err);
  });
  runtime::farray<std::int32_t, 1> selected(runtime::bounds(0, 0));
  selected.fill(-1);
  r.header = time_of([&] { viz::writeFVHeader(runtime::fstr<80>(fv), rd, t, err); });
  r.body = time_of([&] {
    viz::writeFVHeader(runtime::fstr<80>(fv), rd, t, err);
    viz::append_resultfv(runtime::fstr<80>(fv), selected, head, g.cell_kind, rd, t, err);
  }) - r.header;
  if (err != 0) throw std::runtime_error("a stage failed");
  for (const std::string& f : {kvr, res, fv, copy}) std::filesystem::remove(f);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 100;
  const std::string dir = argc > 2 ? argv[2] : std::filesystem::temp_directory_path().string();
  std::ostringstream quiet;
  runtime::units::set_console_stream(&quiet);
  std::vector<Result> rs;
  for (const int size : {n / 2, n}) {
    rs.push_back(run(size, dir));
    quiet.str("");
  }
  runtime::units::set_console_stream(nullptr);
  std::printf("%-8s %8s %10s %9s %9s %9s %8s %8s %8s %8s %8s\n", "cells", "out MB", "convert s", "plain s", "ratio",
              "records s", "grid s", "setup s", "result s", "header s", "body s");
  for (const Result& r : rs)
    std::printf("%-8.0f %8.1f %10.3f %9.3f %9.1f %9.3f %8.3f %8.3f %8.3f %8.4f %8.3f\n",
                static_cast<double>(r.n) * r.n * r.n, r.out_mb, r.convert, r.plain, r.convert / r.plain, r.records,
                r.grid, r.setup, r.result, r.header, r.body);
  const double c0 = static_cast<double>(rs[0].n) * rs[0].n * rs[0].n;
  const double c1 = static_cast<double>(rs[1].n) * rs[1].n * rs[1].n;
  const auto per = [&](double Result::*f) { return (rs[1].*f / c1) / (rs[0].*f / c0); };
  std::printf("time per cell, large / small grid: convert %.2f, grid %.2f, setup %.2f, result %.2f, body %.2f\n",
              per(&Result::convert), per(&Result::grid), per(&Result::setup), per(&Result::result),
              per(&Result::body));
  return 0;
}
