/*
 * Forms the path of a file in a CPU's directory and checks the configured names for length and
 * clashes. check_hpc_names first tests the directory and the per-CPU keys, then compares the graph
 * file and its partition file with the set of paths the run uses. That set is built from the names
 * of the first stage, so a fault there returns early. Within a stage, faults are collected in
 * Checker, so one call can report several.
 */
#include "pre/partition/hpc_names.hpp"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "control/module_io.hpp"
#include "control/units.hpp"
#include "pre/input/module_hpc_input.hpp"
#include "runtime/format.hpp"
#include "runtime/units.hpp"

bool hpc_file_name(runtime::fstr<80>& SUBDIR, runtime::fstr<80>& file, int cpu, runtime::fstr<80>& name) {
  file = file.adjustl();
  SUBDIR = SUBDIR.adjustl();
  // Blanked before the tests, so both false returns leave no stale name behind.
  name = "";
  if (cpu < 0 || cpu > 9999) return false;
  // "hpc", CPU number 3 and "work" give "hpc_0003/work".
  const std::string formed =
      std::string(SUBDIR.trim()) + "_" + runtime::fmt::I(cpu, 4, 4) + "/" + std::string(file.trim());
  if (formed.size() > runtime::fstr<80>::len) return false;
  name = formed;
  return true;
}

namespace module_partition {
namespace {

using runtime::units::list;

// Works on the text alone, without looking at the disk: "./geom" and "a/../geom" both become
// "geom", so different spellings of a path compare equal.
std::string normal(std::string_view path) {
  return std::filesystem::path(std::string(path)).lexically_normal().generic_string();
}

// ok only ever goes from true to false, so it still tells of an early fault after later checks
// pass.
struct Checker {
  int eu = control::err_unit;
  bool ok = true;
  void fault(std::string_view key, std::string_view value, std::string_view bound) {
    list(eu, "### error : data error");
    list(eu, key, "=", value, " : ", bound);
    ok = false;
  }
};

// A per-CPU file key: a plain file name, not a fixed per-CPU name, not
// the name of a key before it, and within 80 characters in every CPU's
// directory.
void check_cpu_file(Checker& ck, std::string_view key, std::string_view name, std::string_view subdir, int npe,
                    std::vector<std::pair<std::string_view, std::string>>& seen) {
  const std::string n(name);
  if (n.find('/') != std::string::npos || n == "." || n == "..") {
    ck.fault(key, n, "it must be a plain file name (no \"/\", not \".\" or \"..\")");
    // Such a name is not entered in seen, so later keys are not compared with it.
    return;
  }
  for (const std::string_view fixed : fixed_cpu_files)
    if (n == fixed) ck.fault(key, n, "it must differ from the per-CPU file " + std::string(fixed));
  for (const auto& [other, value] : seen)
    if (n == value) ck.fault(key, n, "it must differ from " + std::string(other));
  // Only the value is copied; the key stays a view, so callers must pass text that outlives seen,
  // as the literals do.
  seen.emplace_back(key, n);
  // The 6 is "_", four digits and "/". With "hpc" as directory, a name may have 71 characters. CPU
  // numbers start at 0, so 10000 CPUs still fit four digits.
  const std::size_t longest = subdir.size() + 6 + n.size();
  if (longest > runtime::fstr<80>::len || npe > 10000)
    ck.fault(key, n, "it must leave every CPU's file name within 80 characters");
}

// Every file the run reads or writes outside the CPU directories, and the
// CPU files, as normal paths.
std::set<std::string> run_files(const std::vector<std::string>& cpu_files, std::string_view subdir, int npe) {
  std::set<std::string> files;
  for (const std::string_view f : serial_run_files) files.insert(normal(f));
  for (const module_io::FileEntry& e : module_io::file_table)
    if (!e.name.is_blank()) files.insert(normal(e.name.adjustl().trim()));
  for (int cpu = 0; cpu < npe && cpu <= 9999; ++cpu)
    for (const std::string& f : cpu_files)
      files.insert(normal(std::string(subdir) + "_" + runtime::fmt::I(cpu, 4, 4) + "/" + f));
  return files;
}

}  // namespace

bool check_hpc_names(int npe) {
  using namespace module_hpc_input;
  Checker ck;
  const std::string dir(subdir.adjustl().trim());
  if (dir.size() + 6 > runtime::fstr<80>::len) ck.fault("SUBDIR", dir, "it must leave room for the CPU files");
  std::vector<std::pair<std::string_view, std::string>> seen;
  check_cpu_file(ck, "HPC_VERTEX", hpc_vertex.adjustl().trim(), dir, npe, seen);
  check_cpu_file(ck, "HPC_BOUNDARY", hpc_boundary.adjustl().trim(), dir, npe, seen);
  check_cpu_file(ck, "HPC_COMM", hpc_comm.adjustl().trim(), dir, npe, seen);
  // The longest fixed name, "dimen.parm", has 10 characters and so limits the directory to 64.
  for (const std::string_view f : fixed_cpu_files)
    if (dir.size() + 6 + f.size() > runtime::fstr<80>::len)
      ck.fault("SUBDIR", dir, "it must leave the CPU file " + std::string(f) + " within 80 characters");
  if (!ck.ok) return false;

  const std::string graph(mtsfil.adjustl().trim());
  // PartitionGraphFile takes the name only up to its first blank, so an inner blank would cut it.
  if (graph.find(' ') != std::string::npos) ck.fault("MTSFIL", graph, "it must have no blank");
  if (graph.size() > graph_name_max) ck.fault("MTSFIL", graph, "it must have at most 60 characters");
  if (!ck.ok) return false;
  std::vector<std::string> cpu_files;
  for (const std::string_view f : fixed_cpu_files) cpu_files.emplace_back(f);
  for (const auto& [key, value] : seen) cpu_files.push_back(value);
  const std::set<std::string> files = run_files(cpu_files, dir, npe);
  const std::string part_file = graph + ".part." + std::to_string(npe);
  // With "graph" and 8 CPUs, both "graph" and "graph.part.8" are looked up. "./geom" is refused,
  // because its normal form is among the serial run files.
  for (const std::string& f : {graph, part_file})
    if (files.count(normal(f)) != 0) ck.fault("MTSFIL", graph, "it must not name a file the run reads or writes: " + f);
  return ck.ok;
}

}  // namespace module_partition
