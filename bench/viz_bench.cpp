// Result converter benchmark: writes a KVR-Grid file of n x n x n
// hexahedra (the unit cube, its six sides as boundary regions) and a result
// file of its nodes with 20 variables (8 fields, 3 species, 9 velocity
// statistics), then times in one run
//   - KVR2VIZ converting them to a FieldView file (the whole road),
//   - a plain write of the same bytes (one buffer, fwrite, fclose),
//   - the same grid and values split into 4 CPUs (slabs of z, with the
//     partition file and every CPU's mesh, boundary and result files)
//     merged by KVR2VIZ -m 4 into one FieldView file, beside a plain write
//     of its bytes,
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
#include <cstdlib>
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
#include "viz/fieldview/fv_tables.hpp"
#include "viz/fieldview/fv_writer.hpp"
#include "viz/files/input_units.hpp"
#include "viz/files/record_in.hpp"
#include "viz/grid/grid_arrays.hpp"
#include "viz/grid/grid_object.hpp"
#include "viz/grid/read_grid_by_key.hpp"
#include "viz/hpc/hpc_cntl.hpp"
#include "viz/result/read_result.hpp"
#include "viz/result/result_data.hpp"
#include "viz/result/result_store.hpp"
#include "viz/road/converter_main.hpp"
#include "viz/road/mp_steps.hpp"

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
// With `global`, a CPU's file: local node i stands for global node
// global[i - 1], a halo node (0) takes a value no global node has.
void write_result(const std::string& path, std::int32_t nv, const std::vector<std::int32_t>* global = nullptr) {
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
    for (std::int32_t i = 1; i <= nv; ++i) {
      const std::int32_t g = global ? (*global)[static_cast<std::size_t>(i - 1)] : i;
      for (int j = 1; j <= per_node; ++j) b << (g > 0 ? (k + j) * 1.0 + g * 1e-6 : -7777.0);
    }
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

// Text in the preprocessor's per-CPU layouts: numbers in fixed fields,
// `per_line` to a line, a block of none one empty line.
class Block {
 public:
  Block(std::string& out, int per_line) : out_(out), per_line_(per_line) {}
  ~Block() {
    if (k_ == 0 || k_ % per_line_ != 0) out_ += '\n';
  }
  void i12(std::int64_t v) { put("%12lld", static_cast<long long>(v)); }
  void e14(double v) { put("%14.6E", v); }

 private:
  template <class T>
  void put(const char* f, T v) {
    char b[32];
    out_.append(b, static_cast<std::size_t>(std::snprintf(b, sizeof b, f, v)));
    if (++k_ % per_line_ == 0) out_ += '\n';
  }
  std::string& out_;
  int per_line_;
  std::int64_t k_ = 0;
};

void write_text(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0)
    throw std::runtime_error("cannot write " + path);
}

std::string counts(std::int64_t a, std::int64_t b) {
  std::string s;
  { Block l(s, 6); l.i12(a); l.i12(b); }
  return s;
}

// The grid of write_grid split into `ncpu` slabs of z: fort.1, the
// partition file graph.part.ncpu and in hpc_000c the CPU's mesh file, its
// boundary table and its result file, as the preprocessor and the solver
// leave them (a CPU's cells are those with one of its nodes; its nodes are
// its own in ascending global order, then the other nodes of its cells).
void write_cpu_files(const std::string& dir, int n, int ncpu) {
  const int m = n + 1;
  const std::int32_t nv = m * m * m;
  const auto id = [m](int i, int j, int k) { return static_cast<std::int32_t>(1 + i + m * (j + m * k)); };
  const auto cpu_of_layer = [&](int k) { return std::min(ncpu - 1, k * ncpu / m); };
  write_text(dir + "/fort.1", " &hpc_cntl NPE=" + std::to_string(ncpu) + ", MTSFIL='graph' /\n");
  {
    std::string p;
    for (int k = 0; k < m; ++k)
      for (std::int32_t j = 0; j < m * m; ++j) p += std::to_string(cpu_of_layer(k)) + "\n";
    write_text(dir + "/graph.part." + std::to_string(ncpu), p);
  }
  static const char* const sides[] = {"xmin", "xmax", "ymin", "ymax", "zmin", "zmax"};
  const double h = 1.0 / n;
  for (int c = 0; c < ncpu; ++c) {
    char name[16];
    std::snprintf(name, sizeof name, "/hpc_%04d", c);
    const std::string cdir = dir + name;
    std::filesystem::create_directories(cdir);
    // Layers of nodes: own ones, then the halo layers of the cells on either side.
    int k0 = m, k1 = -1;
    for (int k = 0; k < m; ++k)
      if (cpu_of_layer(k) == c) k0 = std::min(k0, k), k1 = std::max(k1, k);
    std::vector<int> layers;
    for (int k = k0; k <= k1; ++k) layers.push_back(k);
    if (k0 > 0) layers.push_back(k0 - 1);
    if (k1 < n) layers.push_back(k1 + 1);
    std::sort(layers.begin() + (k1 - k0 + 1), layers.end());
    std::vector<std::int32_t> global, local(static_cast<std::size_t>(nv) + 1, 0);
    for (const int k : layers)
      for (int j = 0; j < m; ++j)
        for (int i = 0; i < m; ++i) {
          global.push_back(id(i, j, k));
          local[static_cast<std::size_t>(id(i, j, k))] = static_cast<std::int32_t>(global.size());
        }
    const std::int32_t own = (k1 - k0 + 1) * m * m;
    const int c0 = std::max(k0 - 1, 0), c1 = std::min(k1, n - 1);  // cell layers
    const std::int64_t ncell = std::int64_t{c1 - c0 + 1} * n * n;
    std::string t = "GF\nNODE\n" + counts(3, static_cast<std::int64_t>(global.size()));
    {
      Block b(t, 5);
      for (const std::int32_t g : global) {
        const std::int32_t q = g - 1;
        b.e14((q % m) * h);
        b.e14((q / m % m) * h);
        b.e14((q / m / m) * h);
      }
    }
    t += "ELEMENT\n" + counts(8, ncell);
    {
      Block b(t, 6);
      for (int k = c0; k <= c1; ++k)
        for (int j = 0; j < n; ++j)
          for (int i = 0; i < n; ++i)
            for (const std::int32_t g : {id(i, j, k), id(i + 1, j, k), id(i + 1, j + 1, k), id(i, j + 1, k),
                                         id(i, j, k + 1), id(i + 1, j, k + 1), id(i + 1, j + 1, k + 1),
                                         id(i, j + 1, k + 1)})
              b.i12(local[static_cast<std::size_t>(g)]);
    }
    t += "MATERIAL_TYPE\n" + counts(1, ncell);
    {
      Block b(t, 6);
      for (std::int64_t e = 0; e < ncell; ++e) b.i12(1);
    }
    t += "#ENDFILE\n";
    write_text(cdir + "/mesh", t);
    // Each side's nodes of this CPU, in ascending global order.
    t = "GF\n" + std::string("Boundary_Table") + std::string(66, ' ') + "\n";
    {
      Block b(t, 6);
      b.i12(6);
    }
    for (int s = 1; s <= 6; ++s) {
      std::vector<std::int32_t> ids;
      const int lo = (s % 2 == 1) ? 0 : n;
      for (int k = 0; k < m; ++k)
        for (int j = 0; j < m; ++j)
          for (int i = 0; i < m; ++i) {
            const int at = s <= 2 ? i : s <= 4 ? j : k;
            if (at == lo && local[static_cast<std::size_t>(id(i, j, k))] > 0)
              ids.push_back(local[static_cast<std::size_t>(id(i, j, k))]);
          }
      t += std::string(sides[s - 1]) + "\n" + counts(1, static_cast<std::int64_t>(ids.size()));
      Block b(t, 6);
      for (const std::int32_t v : ids) b.i12(v);
    }
    t += "#ENDFILE\n";
    write_text(cdir + "/bnd", t);
    std::fill(global.begin() + own, global.end(), 0);
    write_result(cdir + "/result", static_cast<std::int32_t>(global.size()), &global);
  }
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
  double mp_mb, mp_convert, mp_plain, mp_grids, mp_part, mp_results, mp_body;
  bool mp_same;
};

constexpr int mp_cpus = 4;

// The same grid and values split among mp_cpus CPUs, merged by the
// converter's multi-CPU road into one FieldView file.
void run_merge(Result& r, const std::string& dir, const std::string& kvr, const std::vector<char>& single) {
  write_cpu_files(dir, r.n, mp_cpus);
  const std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::current_path(dir);  // fort.1 and the partition file are read from here
  const std::string fv = dir + "/bench_mp.fv", copy = dir + "/bench_mp.copy";
  const std::vector<std::string> args{"-gf", "GF", "-g", kvr, "-m", std::to_string(mp_cpus), "-a", "-d", "hpc",
                                      "-mg", "mesh", "-mb", "bnd", "-mr", "result", "-o", fv};
  r.mp_convert = time_of([&] {
    std::filesystem::remove(fv);
    if (runtime::run_program([&] { return viz::KVR2VIZ(args); }) != 0) throw std::runtime_error("merge failed");
  });
  // The merge road's stages on their own, on the converter's own tables:
  // the partition and every CPU's grid, the partition alone, every CPU's
  // result read and merged (the partition read again before it, since the
  // merge releases it), the FieldView header and body.
  const viz::ConverterSettings s = viz::read_options(args);
  viz::ResultData& rd = viz::result_data;
  int err = 0;
  viz::grid_arrays = viz::GridArrays{};
  viz::read_grid_by_key(runtime::fstr<80>(kvr), "GF", "FF", viz::grid_arrays, err);
  viz::FvBoundaryTable t;
  viz::setup_fv_boundary_table(viz::grid_arrays, t, err);
  r.mp_grids = time_of([&] {
    rd = viz::ResultData{};
    viz::cell_fv_header.deallocate();
    viz::grid_object = std::make_unique<viz::GridObject>();
    viz::set_up_mp_domains(s);
  });
  {
    viz::RecordIn in;
    in.open(dir + "/hpc_0000/result");
    std::int32_t count = 0;
    viz::read_result_header(in, rd, count, err);
    rd.numVar = count;
  }
  viz::alloc_cpu_results(*viz::grid_object, rd, err);
  r.mp_part = time_of([&] { viz::read_hpc_cntl(s.part_text, viz::grid_arrays.nvrtx, rd.node_cpu); });
  r.mp_results = time_of([&] {
    viz::read_hpc_cntl(s.part_text, viz::grid_arrays.nvrtx, rd.node_cpu);
    viz::read_mp_results(s);
    viz::input_units.close_all();
  }) - r.mp_part;
  r.mp_body = time_of([&] {
    viz::writeFVHeader(runtime::fstr<80>(fv), rd, t, err);
    viz::append_resultfv_mp(runtime::fstr<80>(fv), viz::grid_arrays, viz::cell_fv_header, "GF", rd, err);
  });
  if (err != 0) throw std::runtime_error("a merge stage failed");
  viz::grid_object.reset();
  viz::grid_arrays = viz::GridArrays{};
  rd = viz::ResultData{};
  std::filesystem::current_path(was);
  const std::vector<char> bytes = contents(fv);
  r.mp_mb = static_cast<double>(bytes.size()) / 1.0e6;
  r.mp_same = bytes == single;
  r.mp_plain = plain_write(bytes, copy);
  for (const std::string& f : {fv, copy, dir + "/fort.1", dir + "/graph.part." + std::to_string(mp_cpus)})
    std::filesystem::remove(f);
  for (int c = 0; c < mp_cpus; ++c) {
    char name[16];
    std::snprintf(name, sizeof name, "/hpc_%04d", c);
    std::filesystem::remove_all(dir + name);
  }
}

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
  run_merge(r, dir, kvr, bytes);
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
  std::printf("\n%d-CPU merge\n%-8s %8s %10s %9s %9s %8s %8s %9s %8s %s\n", mp_cpus, "cells", "out MB", "merge s",
              "plain s", "ratio", "grids s", "part s", "results s", "body s", "same bytes as one domain");
  for (const Result& r : rs)
    std::printf("%-8.0f %8.1f %10.3f %9.3f %9.1f %8.3f %8.3f %9.3f %8.3f %s\n", static_cast<double>(r.n) * r.n * r.n,
                r.mp_mb, r.mp_convert, r.mp_plain, r.mp_convert / r.mp_plain, r.mp_grids, r.mp_part, r.mp_results,
                r.mp_body, r.mp_same ? "yes" : "NO");
  std::printf("time per cell, large / small grid: merge %.2f, grids %.2f, partition %.2f, results %.2f, body %.2f\n",
              per(&Result::mp_convert), per(&Result::mp_grids), per(&Result::mp_part), per(&Result::mp_results),
              per(&Result::mp_body));
  return 0;
}
