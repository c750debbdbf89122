/*
 * Turns the per-CPU node and cell lists into text files in local numbering, in two passes over the
 * CPUs. Both passes share the array local, indexed by global vertex number, which holds the
 * vertex's 1-based number in the current CPU or 0 and is rebuilt for each CPU. The mesh pass also
 * counts the piece's faces, cells and edges and records its cut faces. The boundary pass marks
 * periodic vertices, then looks for boundary faces marked completely, and compares the two sides
 * at several points. The node lists, owners and joined face tables must be filled beforehand.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "control/module_boundary.hpp"
#include "control/units.hpp"
#include "pre/grid/grid_regions.hpp"
#include "control/module_io.hpp"
#include "pre/partition/module_partition.hpp"
#include "pre/partition/partition_stages.hpp"
#include "pre/partition/text_output.hpp"
#include "runtime/format.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace {

using namespace module_partition;
using runtime::units::list;
using runtime::units::write;
using ivec = std::vector<std::int32_t>;

// Both passes use this one unit, so each file is closed before the next is opened.
constexpr int file_unit = cpu_file_unit;

void open_cpu_file(const name80& name) {
  const std::string path(name.trim());
  open_text_or_stop(file_unit, path);
}

std::string layout_key() { return std::string(module_io::GDFORMAT.adjustl().trim()); }

void write_pair(std::int32_t a, std::int32_t b) { write(file_unit, runtime::fmt::I(a, 12) + runtime::fmt::I(b, 12)); }

// Pass 1 for CPU m: the mesh file, NCELL_H(m) and the face, dummy-cell
// and edge counts of m's cells; the cut faces of m's piece recorded.
void mesh_file(std::int32_t m, const pre::GridCounts& c, const pre::GridArrays& g, ivec& local) {
  // The index table holds running totals: with totals 0, 5, 9, CPU 2 has base 5 and 4 nodes,
  // entries 6 to 9 of GLOBAL_NODE_ID.
  const std::int32_t base = TOTAL_NODE_IDX(m - 1), nnode = TOTAL_NODE_IDX(m) - base;
  std::fill(local.begin(), local.end(), 0);
  std::vector<double> xyz(3 * at(nnode));
  for (std::int32_t k = 1; k <= nnode; ++k) {
    const std::int32_t v = GLOBAL_NODE_ID(base + k);
    // local was cleared above, so a nonzero entry means that this loop has already numbered the
    // vertex; a second number would overwrite the first.
    if (local[at(v)] != 0) {
      const int eu = control::err_unit;
      list(eu, " ### ERROR-1 : One Vertex appears twice in icpu");
      list(eu, " ICPU = ", m);
      list(eu, NCVIN_H(m), LOCAL_CELL_IDX(m) - LOCAL_CELL_IDX(m - 1), nnode, local[at(v)], k - 1, v);
      runtime::stop_plain(1);
    }
    local[at(v)] = k;
    // Coordinates are packed node by node: k = 2, d = 3 lands at index 3 * 1 + 2 = 5.
    for (int d = 1; d <= 3; ++d) xyz[3 * at(k - 1) + at(d - 1)] = g.cord(d, v);
  }
  open_cpu_file(FNAME_MESH(m));
  write(file_unit, layout_key());
  write(file_unit, "NODE");
  write_pair(3, nnode);
  write_real_lines(file_unit, xyz.data(), xyz.size());
  const std::int32_t cbase = LOCAL_CELL_IDX(m - 1), ncell = LOCAL_CELL_IDX(m) - cbase;
  NCELL_H(m) = ncell;
  list(control::err_unit, "    ###    NCELL_H= ", ncell);
  // Eight slots are kept for each cell whatever its kind, so a tetrahedron fills four and leaves
  // four zeros.
  ivec slots(8 * at(ncell), 0), material(at(ncell));
  for (std::int32_t k = 1; k <= ncell; ++k) {
    const std::int32_t cell = LOCAL_CELL(cbase + k);
    for (int j = 1; j <= cell_slots(ICELTYP(cell)); ++j)
      slots[8 * at(k - 1) + at(j - 1)] = local[at(g.lvcell(j, cell))];
    material[at(k - 1)] = g.lacell(cell);
  }
  write(file_unit, "ELEMENT");
  write_pair(8, ncell);
  write_int_lines(file_unit, slots.data(), slots.size());
  write(file_unit, "MATERIAL_TYPE");
  write_pair(1, ncell);
  write_int_lines(file_unit, material.data(), material.size());
  write(file_unit, "#ENDFILE");
  close_text(file_unit);

  // Flags indexed by global number make a face or edge shared by several cells of the piece count
  // once. The extra entry lets the 1-based numbers index directly.
  std::vector<std::int8_t> in_cpu(at(c.NCELB) + 1, 0), face(at(c.NFACE) + 1, 0), cell(at(c.NCELB) + 1, 0),
      edge(at(c.NEDGE) + 1, 0);
  for (std::int32_t k = 1; k <= ncell; ++k) {
    const std::int32_t ic = LOCAL_CELL(cbase + k);
    in_cpu[at(ic)] = 1;
    // Row 7 of lfcell holds the number of faces of the cell, and the rows before it the face
    // numbers.
    for (std::int32_t j = 1; j <= g.lfcell(7, ic); ++j) face[at(g.lfcell(j, ic))] = 1;
  }
  std::vector<CutFace>& cut = CUT_FACES[at(m - 1)];
  cut.clear();
  std::int32_t nf = 0;
  for (std::int32_t f = 1; f <= c.NFACE; ++f) {
    if (face[at(f)] == 0) continue;
    ++nf;
    const std::int32_t c1 = g.lcface(1, f), c2 = g.lcface(2, f);
    // Both cells of a face are flagged, even one owned by another CPU, so NCELB_H covers the
    // piece's cells, their neighbours across the cut and the dummy cells at its boundary faces.
    for (const std::int32_t x : {c1, c2})
      if (x >= 1 && x <= c.NCELB) cell[at(x)] = 1;
    for (std::int32_t j = 1; j <= g.LEFACE(5, f); ++j) edge[at(g.LEFACE(j, f))] = 1;
    // A sum of 1 means that exactly one of the two cells is in the piece. Faces whose second cell
    // is above NCELL lie on the grid's boundary and are no cut.
    if (c2 >= 1 && c2 <= c.NCELL && in_cpu[at(c1)] + in_cpu[at(c2)] == 1) {
      CutFace q{};
      for (int j = 1; j <= 4; ++j) q[at(j - 1)] = g.lvface(j, f) >= 1 ? local[at(g.lvface(j, f))] : 0;
      // Sorting makes the entry independent of the face's vertex order: local vertices 7, 3, 5 and
      // the 0 of a triangle become 0, 3, 5, 7.
      std::sort(q.begin(), q.end());
      cut.push_back(q);
    }
  }
  NFACE_H(m) = nf;
  NCELB_H(m) = static_cast<std::int32_t>(std::count(cell.begin() + 1, cell.end(), 1));
  NEDGE_H(m) = static_cast<std::int32_t>(std::count(edge.begin() + 1, edge.end(), 1));
  NVRTX_H(m) = NCV_H(m) = nnode;
}

// Marks of the vertex sets A, B, P, Q: entry 0 marked, so that the 0 in a
// triangle's fourth place counts as marked.
struct Marks {
  std::vector<std::int8_t> v;
  explicit Marks(std::int32_t nvrtx) : v(at(nvrtx) + 1, 0) { v[0] = 1; }
  // Entry 0 has to be marked again after the fill, or face would reject every triangle.
  void clear() {
    std::fill(v.begin(), v.end(), 0);
    v[0] = 1;
  }
  // Zero and negative numbers fold onto entry 0, which is marked already, so setting them changes
  // nothing. Reading them gives true, so callers that need a real vertex must test for it
  // themselves.
  void set(std::int32_t x) { v[at(std::max(x, 0))] = 1; }
  bool operator()(std::int32_t x) const { return v[at(std::max(x, 0))] != 0; }
  // With 2, 5 and 9 marked, the triangle 2, 5, 9, 0 passes, but the quadrilateral 2, 5, 9, 11
  // fails.
  bool face(const pre::GridArrays& g, std::int32_t f) const {
    for (int k = 1; k <= 4; ++k)
      if (!(*this)(g.lvface(k, f))) return false;
    return true;
  }
};

bool quad(std::int32_t fourth) { return fourth >= 1; }

// Step 3 of the BC pass: the periodic face pairs and touch-inlet triples
// touching CPU m marked in A and B; the number of periodic pairs.
std::int32_t mark_periodic_faces(std::int32_t m, Marks& A, Marks& B) {
  std::int32_t p = 0;
  // Ownership decides here, not presence in the CPU's node list, which local records.
  auto in_m = [&](std::int32_t v) { return v >= 1 && NODE_ID(v, 2) == m; };
  for (std::int32_t j = 1; j <= NCYCPAIR; ++j) {
    const bool qa = quad(CYC_PAIRVRTX(1, j, 4)), qb = quad(CYC_PAIRVRTX(2, j, 4));
    // The vertex count taken from side A below is used for both sides, so the two must have the
    // same shape.
    if (qa != qb) {
      list(control::err_unit, "    ###    ERR-4 : PERIDICAL BC FACE NOT SAME TYPE ");
      runtime::stop_plain(1);
    }
    const int n = qa ? 4 : 3;
    bool touches = false;
    for (int s = 1; s <= 2; ++s)
      for (int k = 1; k <= n; ++k) touches = touches || in_m(CYC_PAIRVRTX(s, j, k));
    // One owned vertex on either side is enough; then both whole faces are marked, including
    // vertices owned by other CPUs.
    if (!touches) continue;
    ++p;
    for (int k = 1; k <= n; ++k) {
      A.set(CYC_PAIRVRTX(1, j, k));
      B.set(CYC_PAIRVRTX(2, j, k));
    }
  }
  for (std::int32_t j = 1; j <= NTCITRI; ++j) {
    const bool q1 = quad(TCI_TRIVRTX(1, j, 4)), q2 = quad(TCI_TRIVRTX(2, j, 4));
    if (!q1 && q2) continue;
    const int n = q1 ? 4 : 3;
    bool touches = false;
    // Only the first face of a triple is tested for ownership, while the marks go to the second
    // and third.
    for (int k = 1; k <= n; ++k) touches = touches || in_m(TCI_TRIVRTX(1, j, k));
    if (!touches) continue;
    for (int k = 1; k <= n; ++k) {
      A.set(TCI_TRIVRTX(2, j, k));
      B.set(TCI_TRIVRTX(3, j, k));
    }
  }
  return p;
}

// One table of the BC file: the name, 1 and k, the k local numbers.
void write_table(std::int32_t name_index, const ivec& entries) {
  write(file_unit, std::string(pre::bnd_region_name(name_index).adjustl().trim()));
  write_pair(1, static_cast<std::int32_t>(entries.size()));
  write_int_lines(file_unit, entries.data(), entries.size());
}

// Pass 2 for CPU m: the BC file with its periodic checks; NBCTOT_H(m).
void bc_file(std::int32_t m, const pre::GridCounts& c, const pre::GridArrays& g, ivec& local, Marks& A, Marks& B,
             Marks& P, Marks& Q, Marks& F1, Marks& F2) {
  using pre::bnd_domain_vidx;
  using pre::bnd_domain_vrtx;
  const int lu = control::log_unit, eu = control::err_unit;
  list(runtime::units::console, "    ###    ||||||||    ICPU = ", m, "    ||||||||");
  open_cpu_file(FNAME_BC(m));
  write(file_unit, layout_key());
  write(file_unit, "Boundary_Table" + std::string(66, ' '));
  write_int_lines(file_unit, &pre::bnd_region_count, 1);
  const std::int32_t base = TOTAL_NODE_IDX(m - 1), nnode = TOTAL_NODE_IDX(m) - base;
  // After the mesh pass local still holds the last CPU's numbers, so it is rebuilt before any
  // lookup.
  std::fill(local.begin(), local.end(), 0);
  for (std::int32_t k = 1; k <= nnode; ++k) local[at(GLOBAL_NODE_ID(base + k))] = k;
  A.clear();
  B.clear();
  const std::int32_t p = mark_periodic_faces(m, A, B);
  list(lu, "    ###    | PERIODIC BC |");
  list(lu, "    ###    TOTAL PERIODIC FACE PAIRS : ", p);
  std::int32_t nA = 0, nB = 0;
  // A second cell numbered above NCELL is a dummy cell, which identifies a boundary face.
  auto boundary = [&](std::int32_t f) { return g.lcface(2, f) > c.NCELL; };
  for (std::int32_t f = 1; f <= c.NFACE; ++f) {
    if (!boundary(f)) continue;
    if (A.face(g, f))
      ++nA;
    else if (B.face(g, f))
      ++nB;
  }
  if (nA != nB) {
    list(eu, "   ###    ERR-5 : FACE-A NOT EQUAL FACE-B ", nA, nB);
    runtime::stop_plain(1);
  }
  list(lu, "    ###    TOTAL PERIODIC FACE-A VS. FACE-B      : ", nA, "", nB);
  std::int32_t pairs = 0;
  for (std::int32_t i = 1; i <= NBVCYC; ++i) {
    const std::int32_t a = LBVCYC(1, i), b = LBVCYC(2, i);
    if (!A(a) || !B(b)) continue;
    // A marked pair must have both ends in this CPU's node list, because the tables below can name
    // a vertex only by its local number.
    if (local[at(a)] == 0 || local[at(b)] == 0) {
      list(eu, "    ***  ERR-6: Periodical pair Vertex not in same CPU");
      list(eu, local[at(a)], "", local[at(b)], "", pairs, a, b);
      runtime::stop_plain(1);
    }
    ++pairs;
  }
  list(lu, "    ###    TOTAL CYCLIC BC  VERTEX NO.= ", pairs);
  // s counts the tables written and e their entries; s is checked against the region count in the
  // file's head, and e becomes NBCTOT_H.
  std::int32_t s = 0, e = 0;
  for (std::int32_t t = 1; t <= module_boundary::NBCDOM; ++t) {
    const std::int32_t first = bnd_domain_vidx(t - 1) + 1, last = bnd_domain_vidx(t);
    ivec entries;
    if (module_boundary::bc_kind_table(0, t) != module_boundary::kind_periodic) {
      for (std::int32_t i = first; i <= last; ++i)
        if (local[at(bnd_domain_vrtx(i))] != 0) entries.push_back(local[at(bnd_domain_vrtx(i))]);
      // A domain without vertices on this CPU still gets a table with count 0, which keeps the
      // number of tables the same for every CPU.
      write_table(pre::bnd_domain_region(t, 1), entries);
      ++s;
      e += static_cast<std::int32_t>(entries.size());
      continue;
    }
    // A periodic domain lists side A in its first half and the partners in the same order in its
    // second: for entries 11 to 18, h is 4 and entry 11 pairs with 15.
    const std::int32_t h = (last - first + 1) / 2;
    P.clear();
    Q.clear();
    for (std::int32_t i = first; i < first + h; ++i) {
      const std::int32_t a = bnd_domain_vrtx(i), b = bnd_domain_vrtx(i + h);
      // P and Q keep only vertices that are both local and on a marked periodic face.
      if (local[at(a)] != 0 && A(a)) P.set(a);
      if (local[at(b)] != 0 && B(b)) Q.set(b);
    }
    F1.clear();
    F2.clear();
    std::int32_t fA = 0, fB = 0;
    for (std::int32_t f = 1; f <= c.NFACE; ++f) {
      if (!boundary(f)) continue;
      // A face wholly in P counts for side A, and Q is tried only otherwise. Collecting vertices
      // from complete faces drops a marked vertex that belongs to no such face.
      Marks* to = P.face(g, f) ? (++fA, &F1) : Q.face(g, f) ? (++fB, &F2) : nullptr;
      if (to != nullptr)
        for (int k = 1; k <= 4; ++k) to->set(g.lvface(k, f));
    }
    const std::int32_t no = module_boundary::bc_no(t);
    if (fA != fB) {
      list(eu, "   ###    ERR-7 : FACE-A NOT EQUAL FACE-B : ", fA, fB, "AT BC NO.: ", no);
      runtime::stop_plain(1);
    }
    list(lu, "    ###    PERIODIC BC FACE-A VS FACE-B : ", fA, "", fB, "", "AT BC NO.: ", no);
    ivec side_a, side_b;
    for (std::int32_t i = first; i < first + h; ++i) {
      const std::int32_t a = bnd_domain_vrtx(i), b = bnd_domain_vrtx(i + h);
      // The test for a >= 1 is needed because the marks answer true for 0. Vertices in F1 came
      // through P, so their local number is nonzero.
      if (a >= 1 && F1(a)) side_a.push_back(local[at(a)]);
      if (b >= 1 && F2(b)) side_b.push_back(local[at(b)]);
    }
    write_table(pre::bnd_domain_region(t, 1), side_a);
    write_table(pre::bnd_domain_region(t, 2), side_b);
    s += 2;
    e += static_cast<std::int32_t>(side_a.size() + side_b.size());
    const auto kA = static_cast<std::int32_t>(side_a.size()), kB = static_cast<std::int32_t>(side_b.size());
    list(lu, "    ###    IBCY-A VS. IBCY-B :", kA, "", kB);
    // Equal face counts do not imply equal vertex counts, so these are compared too, after both
    // tables have been written.
    if (kA != kB) {
      list(eu, "  ####  ERR-8: ", " PERIODIC BC NUMBER NOT EQUAL AT ICPU= ", m);
      list(eu, "IBCY1= ", kA, " IBCY2= ", kB);
      runtime::stop_plain(1);
    }
  }
  write(file_unit, "#ENDFILE");
  close_text(file_unit);
  NBCTOT_H(m) = e;
  // A periodic domain adds two tables and any other domain one, so two plain domains and one
  // periodic give 4.
  if (s != pre::bnd_region_count) {
    list(eu, "  #### ERR-9: Boundary number NOT matched");
    list(eu, "  Read Serial BC No = ", pre::bnd_region_count);
    list(eu, "  Write HPC BC No = ", s);
    runtime::stop_plain(1);
  }
}

}  // namespace

// Reads NPART, the node and cell blocks of COMM, NODE_ID, ICELTYP, LBVCYC,
// CYC_PAIRVRTX, TCI_TRIVRTX, FNAME_MESH, FNAME_BC, the domains' kinds,
// numbers and vertex blocks, the grid's boundary names, and c.NFACE,
// c.NCELB, c.NEDGE, c.NCELL, g.cord, g.lvcell, g.lacell, g.lfcell,
// g.lcface, g.lvface, g.LEFACE; sets NVRTX_H, NCV_H, NCELL_H, NFACE_H,
// NCELB_H, NEDGE_H, NBCTOT_H and CUT_FACES. Writes every CPU's mesh file,
// then every CPU's BC file; every failure stops (status 1).
void OUTPUT(const pre::GridCounts& c, const pre::GridArrays& g) {
  // The outer list gets its NPART entries before the first mesh_file call, which takes a reference
  // to entry m - 1.
  CUT_FACES.assign(at(NPART), {});
  ivec local(at(c.NVRTX) + 1, 0);
  for (std::int32_t m = 1; m <= NPART; ++m) mesh_file(m, c, g, local);
  list(runtime::units::console, "    ###    WRITE AND CHECK BC LIST -------------");
  // The six mark sets are allocated once at full vertex size; bc_file clears each before using it.
  Marks A(c.NVRTX), B(c.NVRTX), P(c.NVRTX), Q(c.NVRTX), F1(c.NVRTX), F2(c.NVRTX);
  for (std::int32_t m = 1; m <= NPART; ++m) bc_file(m, c, g, local, A, B, P, Q, F1, F2);
}
