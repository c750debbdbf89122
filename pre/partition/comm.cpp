#include <algorithm>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

#include "control/units.hpp"
#include "pre/partition/module_partition.hpp"
#include "pre/partition/partition_stages.hpp"
#include "pre/partition/text_output.hpp"
#include "pre/partition/work_file.hpp"
#include "runtime/format.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace {

using namespace module_partition;
using runtime::units::write;

constexpr int comm_unit = cpu_file_unit;
using ivec = std::vector<std::int32_t>;

// The distinct owners of the first n of the given vertices (0 ends early).
ivec owners(const std::int32_t* v, int n) {
  ivec out;
  for (int k = 0; k < n; ++k) {
    if (v[k] <= 0) continue;
    const std::int32_t p = NODE_ID(v[k], 2);
    if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
  }
  return out;
}
ivec cell_owners(const pre::iarr2& lvcell, std::int32_t cell) { return owners(&lvcell(1, cell), cell_slots(ICELTYP(cell))); }
// A face entry of a cyclic table: three vertices, a fourth when not 0.
ivec face_owners(const pre::iarr2& vrtx, std::int32_t j) {
  std::int32_t v[4];
  for (int k = 0; k < 4; ++k) v[k] = vrtx(j, k + 1);
  return owners(v, v[3] != 0 ? 4 : 3);
}

// Step 1: local numbers of the internal nodes, ascending in each CPU.
void local_nodes() {
  try {
    NCVIN_H.allocate(NPART);
  } catch (const std::bad_alloc&) {
    runtime::stop_text("stop at allocating NODtotL(:) in COMM", 1);
  }
  NCVIN_H.fill(0);
  for (std::int32_t i = 1; i <= INODTOT; ++i) NODE_ID(i, 1) = ++NCVIN_H(NODE_ID(i, 2));
}

// Step 2, in one pass over the cells: the cells touching each CPU
// ascending, then the cells joined to them across periodic and touch-inlet
// faces that touch it, each once.
void local_cells(const pre::iarr2& lvcell) {
  std::vector<ivec> cells(at(NPART) + 1);
  for (std::int32_t c = 1; c <= ICELTOT; ++c)
    for (const std::int32_t p : cell_owners(lvcell, c)) cells[at(p)].push_back(c);
  std::vector<std::unordered_set<std::int32_t>> added(at(NPART) + 1);
  auto add = [&](std::int32_t p, std::int32_t c) {
    if (c == 0) return;
    const ivec o = cell_owners(lvcell, c);
    if (std::find(o.begin(), o.end(), p) != o.end() || !added[at(p)].insert(c).second) return;
    cells[at(p)].push_back(c);
  };
  for (std::int32_t j = 1; j <= isufCYCLtot; ++j)
    for (const std::int32_t p : face_owners(CYC_VRTX, j))
      for (int k = 1; k <= 2; ++k) add(p, CYC_CELL(j, k));
  for (std::int32_t j = 1; j <= isufPAIRtot; ++j)
    for (const std::int32_t p : face_owners(TCI_VRTX, j))
      for (int k = 1; k <= 3; ++k) add(p, TCI_CELL(j, k));
  LOCAL_CELL_IDX.allocate(runtime::bounds(0, NPART));
  LOCAL_CELL_IDX(0) = 0;
  for (std::int32_t p = 1; p <= NPART; ++p)
    LOCAL_CELL_IDX(p) = LOCAL_CELL_IDX(p - 1) + static_cast<std::int32_t>(cells[at(p)].size());
  LOCAL_CELL.allocate(LOCAL_CELL_IDX(NPART));
  for (std::int32_t p = 1; p <= NPART; ++p)
    std::copy(cells[at(p)].begin(), cells[at(p)].end(), &LOCAL_CELL(1) + LOCAL_CELL_IDX(p - 1));
}

// Calls fn(c) for every local cell c of CPU p.
template <class F>
void for_local_cells(std::int32_t p, F&& fn) {
  for (std::int32_t i = LOCAL_CELL_IDX(p - 1) + 1; i <= LOCAL_CELL_IDX(p); ++i) fn(LOCAL_CELL(i));
}

// Step 3: neighbours, the CPUs owning a vertex of a local cell, both ways.
void neighbours(const pre::iarr2& lvcell) {
  std::vector<char> flag(at(NPART) * at(NPART), 0);
  auto set = [&](std::int32_t q, std::int32_t p) { flag[at(q - 1) * at(NPART) + at(p - 1)] = 1; };
  for (std::int32_t p = 1; p <= NPART; ++p)
    for_local_cells(p, [&](std::int32_t c) {
      for (const std::int32_t q : cell_owners(lvcell, c))
        if (q != p) {
          set(q, p);
          set(p, q);
        }
    });
  NEIBPEtot.allocate(NPART);
  NEIBPE.allocate(NPART, NPART);
  NEIBPE_POS.allocate(NPART, NPART);
  NEIBPE.fill(0);
  NEIBPE_POS.fill(0);
  for (std::int32_t p = 1; p <= NPART; ++p) {
    std::int32_t n = 0;
    for (std::int32_t q = 1; q <= NPART; ++q)
      if (flag[at(q - 1) * at(NPART) + at(p - 1)] != 0) NEIBPE(++n, p) = q;
    NEIBPEtot(p) = n;
  }
  for (std::int32_t p = 1; p <= NPART; ++p)
    for (std::int32_t a = 1; a <= NEIBPEtot(p); ++a) {
      const std::int32_t q = NEIBPE(a, p);
      for (std::int32_t k = 1; k <= NEIBPEtot(q); ++k)
        if (NEIBPE(k, q) == p) NEIBPE_POS(a, p) = k;
    }
}

std::string work_name(std::int32_t p) { return std::string(FNAME_WORK(p).trim()); }

// Step 4: the external nodes of every CPU, ascending, into its work file
// (a CPU directory that does not exist stops here, before any comm file),
// then every CPU's local nodes: internal ones, then external ones.
void external_nodes(const pre::iarr2& lvcell) {
  std::vector<std::int32_t> mark(at(INODTOT) + 1, 0);
  std::vector<ivec> external(at(NPART) + 1);
  for (std::int32_t p = 1; p <= NPART; ++p) {
    ivec& ext = external[at(p)];
    for_local_cells(p, [&](std::int32_t c) {
      for (int k = 1; k <= cell_slots(ICELTYP(c)); ++k) {
        const std::int32_t v = lvcell(k, c);
        if (v <= 0 || mark[at(v)] == p) continue;
        mark[at(v)] = p;
        if (NODE_ID(v, 2) != p) ext.push_back(v);
      }
    });
    std::sort(ext.begin(), ext.end());
    if (!write_work_file(work_name(p), {{static_cast<std::int32_t>(ext.size())}, ext})) {
      write(control::log_unit,
            "*** Cannot open file: Please confirm that  the HPC control sub-directries(ie. hpc_0000) exist.");
      runtime::stop_plain(1);
    }
  }
  TOTAL_NODE_IDX.allocate(runtime::bounds(0, NPART));
  TOTAL_NODE_IDX(0) = 0;
  for (std::int32_t p = 1; p <= NPART; ++p)
    TOTAL_NODE_IDX(p) = TOTAL_NODE_IDX(p - 1) + NCVIN_H(p) + static_cast<std::int32_t>(external[at(p)].size());
  GLOBAL_NODE_ID.allocate(TOTAL_NODE_IDX(NPART));
  for (std::int32_t i = 1; i <= INODTOT; ++i) GLOBAL_NODE_ID(TOTAL_NODE_IDX(NODE_ID(i, 2) - 1) + NODE_ID(i, 1)) = i;
  for (std::int32_t p = 1; p <= NPART; ++p) {
    const ivec& ext = external[at(p)];
    std::copy(ext.begin(), ext.end(), &GLOBAL_NODE_ID(1) + TOTAL_NODE_IDX(p - 1) + NCVIN_H(p));
  }
}

// Step 5: each CPU's imports, its external local nodes ascending, grouped
// by the position of their owner among its neighbours; rewritten as its
// work file: NEIBPEtot, IMPORT_INDEX(1..), IMPORT_ITEM.
void import_lists() {
  std::vector<std::int32_t> position(at(NPART) + 1, 0);
  for (std::int32_t p = 1; p <= NPART; ++p) {
    const std::int32_t n = NEIBPEtot(p), base = TOTAL_NODE_IDX(p - 1);
    const std::int32_t nlocal = TOTAL_NODE_IDX(p) - base;
    for (std::int32_t a = 1; a <= n; ++a) position[at(NEIBPE(a, p))] = a;
    auto owner_position = [&](std::int32_t k) { return position[at(NODE_ID(GLOBAL_NODE_ID(base + k), 2))]; };
    ivec index(at(n) + 1, 0);
    for (std::int32_t k = NCVIN_H(p) + 1; k <= nlocal; ++k) ++index[at(owner_position(k))];
    for (std::int32_t a = 1; a <= n; ++a) index[at(a)] += index[at(a - 1)];
    ivec item(at(index[at(n)]));
    ivec fill(index.begin(), index.end() - 1);
    for (std::int32_t k = NCVIN_H(p) + 1; k <= nlocal; ++k) item[at(fill[at(owner_position(k) - 1)]++)] = k;
    if (!write_work_file(work_name(p), {{n}, ivec(index.begin() + 1, index.end()), item}))
      cannot_open_stop(runtime::units::stderr_unit, work_name(p));
    for (std::int32_t a = 1; a <= n; ++a) position[at(NEIBPE(a, p))] = 0;
  }
}

// One section of the comm file: its header, then six values a line (one
// empty line when it has none).
void section(const char* header, const std::int32_t* v, std::size_t n) {
  write(comm_unit, header);
  write_int_lines(comm_unit, v, n);
}
void section(const char* header, const ivec& v) { section(header, v.data(), v.size()); }

// Step 6: each CPU's exports, for every neighbour q the local numbers in
// p of the nodes q imports from p, in q's order; then p's comm file.
void export_lists_and_comm_files() {
  for (std::int32_t p = 1; p <= NPART; ++p) {
    const Records own = read_work_file(work_name(p), 3);
    const std::int32_t n = NEIBPEtot(p);
    ivec export_index, export_item;
    for (std::int32_t a = 1; a <= n; ++a) {
      const std::int32_t q = NEIBPE(a, p), k = NEIBPE_POS(a, p);
      const Records theirs = read_work_file(work_name(q), 3);
      const ivec& index = theirs[1];
      const ivec& item = theirs[2];
      const std::int32_t from = k > 1 ? index[at(k - 2)] : 0, to = index[at(k - 1)];
      for (std::int32_t i = from; i < to; ++i)
        export_item.push_back(NODE_ID(GLOBAL_NODE_ID(TOTAL_NODE_IDX(q - 1) + item[at(i)]), 1));
      export_index.push_back(static_cast<std::int32_t>(export_item.size()));
    }
    const std::string name(FNAME_COMM(p).trim());
    open_text_or_stop(comm_unit, name);
    ivec neighbours;
    for (std::int32_t a = 1; a <= n; ++a) neighbours.push_back(NEIBPE(a, p) - 1);
    const std::int32_t internal = NCVIN_H(p), total = TOTAL_NODE_IDX(p) - TOTAL_NODE_IDX(p - 1);
    section("#NEIBPEtot", &n, 1);
    section("#NEIBPE", neighbours);
    section("#IMPORT index", own[1]);
    section("#IMPORT items", own[2]);
    section("#EXPORT index", export_index);
    section("#EXPORT items", export_item);
    section("#INTERNAL NODE", &internal, 1);
    section("#TOTAL NODE (NO WALL)", &total, 1);
    section("#GLOBAL NODE ID (NO WALL)", &GLOBAL_NODE_ID(1) + TOTAL_NODE_IDX(p - 1), static_cast<std::size_t>(total));
    close_text(comm_unit);
  }
}

}  // namespace

// Reads NPART, INODTOT, ICELTOT, NODE_ID(:, 2), ICELTYP, lvcell, the cyclic
// face lists, FNAME_WORK, FNAME_COMM; sets NODE_ID(:, 1), NCVIN_H,
// LOCAL_CELL_IDX, LOCAL_CELL, NEIBPEtot, NEIBPE, NEIBPE_POS, TOTAL_NODE_IDX,
// GLOBAL_NODE_ID; writes every CPU's work and comm files.
// A cell is local to CPU p when one of its vertices belongs to p, or when
// it lies across a periodic or touch-inlet face with a vertex of p; the
// external nodes of p are the other vertices of its local cells. The
// export list of p to q equals, in order, q's import list from p.
void COMM(std::int32_t MCELL, const pre::iarr2& lvcell) {
  (void)MCELL;
  const int lu = control::log_unit;
  write(lu, "  - LOCAL NODE");
  local_nodes();
  write(lu, "  - LOCAL CELL");
  local_cells(lvcell);
  write(lu, "  - NEIGHBORING PE");
  neighbours(lvcell);
  external_nodes(lvcell);
  import_lists();
  write(lu, "  - EXPORT");
  export_lists_and_comm_files();
}
