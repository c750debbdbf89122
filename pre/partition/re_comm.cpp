#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "control/units.hpp"
#include "pre/input/module_hpc_input.hpp"
#include "pre/output/output.hpp"
#include "pre/partition/hpc_names.hpp"
#include "pre/partition/module_partition.hpp"
#include "pre/partition/partition_stages.hpp"
#include "pre/partition/text_output.hpp"
#include "pre/partition/text_reader.hpp"
#include "pre/partition/work_file.hpp"
#include "runtime/records.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace {

using namespace module_partition;
using runtime::units::list;
using ivec = std::vector<std::int32_t>;

constexpr int comm_unit = cpu_file_unit;
// The distance of a control volume whose wall distance is not known.
constexpr double not_computed = 1e25;

// The serial wall distance of every vertex control volume in the serial
// old numbering (the global vertex numbers), from "MAT_CVG" and
// "distance"; empty when "distance" is missing or holds another count.
std::vector<double> serial_distances() {
  const Records mat = read_work_file("MAT_CVG", 2);
  const ivec& MAT_CV = mat[1];
  const std::int32_t NCV = mat[0].empty() ? 0 : mat[0][0];
  std::vector<double> DISALL;
  runtime::RecordReader r;
  if (!std::filesystem::exists("distance") || r.open("distance") != 0) {
    list(control::log_unit, "    ###    NO distance FILE : wall_hpc HOLDS", not_computed);
    return DISALL;
  }
  std::vector<std::byte> rec;
  std::int32_t N = -1;
  if (r.read(rec) != 0 || rec.size() < 4) runtime::stop_text(" distance file read error in re_comm", 1);
  std::memcpy(&N, rec.data(), 4);
  if (N != NCV || static_cast<std::int64_t>(MAT_CV.size()) != NCV) {
    list(control::log_unit, "    ###    distance FILE HOLDS", N, " CONTROL VOLUMES, NOT", NCV, ": wall_hpc HOLDS",
         not_computed);
    return DISALL;
  }
  if (r.read(rec) != 0 || rec.size() != 8 * at(N)) runtime::stop_text(" distance file read error in re_comm", 1);
  DISALL.assign(at(N) + 1, not_computed);
  for (std::int32_t i = 1; i <= N; ++i) {
    const std::int32_t old = MAT_CV[at(i - 1)];
    if (old < 1 || old > N) runtime::stop_text(" distance file read error in re_comm", 1);
    std::memcpy(&DISALL[at(old)], rec.data() + 8 * at(i - 1), 8);
  }
  return DISALL;
}

// The nine sections of a comm file, values as read.
struct Comm {
  std::vector<std::string> header;
  std::vector<ivec> values;
};

Comm read_comm(const std::string& path) {
  Reader r(path, "read comm file");
  Comm c;
  auto section = [&](std::int64_t n) {
    c.header.push_back(r.record());
    ivec v(at(n < 0 ? 0 : n));
    if (n < 0) runtime::stop_text("read comm file", 1);
    r.ints(n, v.data());
    c.values.push_back(std::move(v));
    return c.values.back();
  };
  const std::int32_t n = section(1)[0];
  section(n);
  const ivec import_index = section(n);
  section(import_index.empty() ? 0 : import_index.back());
  const ivec export_index = section(n);
  section(export_index.empty() ? 0 : export_index.back());
  section(1);
  const std::int32_t total = section(1)[0];
  section(total);
  return c;
}

void write_comm(const std::string& path, const Comm& c) {
  open_text_or_stop(comm_unit, path);
  for (std::size_t s = 0; s < c.header.size(); ++s) {
    runtime::units::write(comm_unit, c.header[s]);
    write_int_lines(comm_unit, c.values[s].data(), c.values[s].size());
  }
  close_text(comm_unit);
}

// CPU u: its comm file's import and export items in the CPU's geometry
// order, and its "wall_hpc".
void reorder_cpu(std::int32_t u, const std::vector<double>& DISALL) {
  const std::int32_t nallcv = NALLCV_H(u), ncv = NCV_H(u);
  const Records reod = read_work_file(std::string(FNAME_REOD(u).trim()), 2);
  const ivec &inv = reod[0], &mat_cv = reod[1];
  const std::string comm_path(FNAME_COMM(u).trim());
  if (static_cast<std::int32_t>(inv.size()) != nallcv || static_cast<std::int32_t>(mat_cv.size()) != nallcv) {
    list(control::err_unit, "### error : data error");
    list(control::err_unit, "(re_comm) reod of CPU", u, " must hold", nallcv, " control volumes");
    runtime::stop_plain(1);
  }
  Comm c = read_comm(comm_path);
  for (const std::size_t s : {std::size_t{3}, std::size_t{5}})
    for (std::int32_t& k : c.values[s]) {
      if (k < 1 || k > nallcv) {
        list(control::err_unit, "### error : data error");
        list(control::err_unit, "(re_comm) ", c.header[s], " item", k, " it must be 1 ..", nallcv);
        runtime::stop_plain(1);
      }
      k = inv[at(k - 1)];
    }
  write_comm(comm_path, c);
  name80 subdir = module_hpc_input::subdir, file = "wall_hpc";
  if (!hpc_file_name(subdir, file, u - 1, FNAME_WALL(u))) runtime::stop_text("wall_hpc name in re_comm", 1);
  const ivec& global = c.values[8];
  pre::OutputFile f(std::string(FNAME_WALL(u).trim()));
  f.begin(8 * std::int64_t{ncv});
  for (std::int32_t i = 1; i <= ncv; ++i) {
    const std::int32_t local = mat_cv[at(i - 1)];
    double d = not_computed;
    if (local >= 1 && local <= static_cast<std::int32_t>(global.size())) {
      const std::int32_t v = global[at(local - 1)];
      if (v >= 1 && at(v) < DISALL.size()) d = DISALL[at(v)];
    }
    f.put(d);
  }
  f.commit();
}

}  // namespace

// Reads "MAT_CVG", "distance", NPART, NALLCV_H, NCV_H, every CPU's "reod"
// and comm file; sets FNAME_WALL. Rewrites each comm file with its import
// and export items k replaced by MAT_CVINV(k) of the CPU, and writes its
// "wall_hpc": one record of DISALL(global vertex of MAT_CV(i)) for
// i = 1..NCV of the CPU (1e25 where no distance is known).
void re_comm() {
  const std::vector<double> DISALL = serial_distances();
  if (FNAME_WALL.size() != NPART) FNAME_WALL.allocate(NPART);
  for (std::int32_t u = 1; u <= NPART; ++u) reorder_cpu(u, DISALL);
}
