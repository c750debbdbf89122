/*
 * Loads one CPU's piece of the partitioned grid from its mesh and boundary text files into the
 * grid arrays. The mesh comes first, because its vertex count bounds the entries of the boundary
 * tables and its coordinates are what the periodic pairing compares. The tables stay in a local
 * list while domains are matched to them by name and periodic sides are reordered in place; only
 * then are they copied, domain by domain, into the shared vertex blocks. Dropping boundary domains
 * from faces on the cut is a separate step that needs the face lists already built.
 */
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "control/module_boundary.hpp"
#include "control/units.hpp"
#include "pre/grid/grid_regions.hpp"
#include "pre/output/output.hpp"
#include "pre/partition/module_partition.hpp"
#include "pre/partition/partition_stages.hpp"
#include "pre/partition/text_reader.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace {

using module_partition::Reader;
using module_partition::at;
using runtime::units::list;
using ivec = std::vector<std::int32_t>;

[[noreturn]] void data_error(const std::string& file, const std::string& item, std::int64_t value, std::int64_t lo,
                             std::int64_t hi) {
  const int eu = control::err_unit;
  list(eu, "### error : data error");
  list(eu, "(read_hpc_grid) file: ", file, " ", item, " =", value, " it must be", lo, "..", hi);
  runtime::stop_plain(1);
}

// Both bounds are inclusive. A value outside them ends the run, so the callers use a checked count
// as a size or an index without testing it again.
void check(const Reader& r, const std::string& item, std::int64_t v, std::int64_t lo, std::int64_t hi) {
  if (v < lo || v > hi) data_error(r.path(), item, v, lo, hi);
}

// Step 2: the mesh file into g.cord, g.lvcell, g.lacell; the vertex count.
std::int32_t read_mesh(std::int32_t cpu, const pre::GridSizes& s, pre::GridArrays& g) {
  Reader r(std::string(module_partition::FNAME_MESH(cpu).trim()));
  r.record();
  r.record();
  const auto [p, nnode] = r.pair();
  check(r, "NODE dimension", p, 3, 3);
  check(r, "NODE count", nnode, 0, s.MVRTX);
  std::vector<double> xyz(3 * at(nnode));
  r.reals(3 * nnode, xyz.data());
  // The file holds x, y, z vertex by vertex, so the y of vertex 2 is xyz[4].
  for (std::int64_t v = 1; v <= nnode; ++v)
    for (int d = 1; d <= 3; ++d) g.cord(d, v) = xyz[3 * at(v - 1) + at(d - 1)];
  r.record();
  const auto [q, ncell] = r.pair();
  check(r, "ELEMENT slots", q, 8, 8);
  check(r, "ELEMENT count", ncell, 0, s.MCELL);
  ivec slots(8 * at(ncell));
  r.ints(8 * ncell, slots.data());
  for (std::int64_t i = 1; i <= ncell; ++i)
    for (int k = 1; k <= 8; ++k) {
      const std::int32_t v = slots[8 * at(i - 1) + at(k - 1)];
      // Zero is let through as an unused slot; anything else must be a vertex of this piece, since
      // the slots are later used as indices.
      check(r, "vertex of cell " + std::to_string(i), v, 0, nnode);
      g.lvcell(k, i) = v;
    }
  r.record();
  const auto [one, m] = r.pair();
  (void)one;
  // Equal bounds make this an equality test: there must be exactly one material per cell read
  // above.
  check(r, "MATERIAL_TYPE count", m, ncell, ncell);
  ivec material(at(m));
  r.ints(m, material.data());
  for (std::int64_t i = 1; i <= m; ++i) g.lacell(i) = material[at(i - 1)];
  r.record();
  return static_cast<std::int32_t>(nnode);
}

// The BC file's tables: names and vertex lists, table t owning
// L[dst[t-1] .. dst[t]).
struct Tables {
  std::vector<pre::name80> name;
  std::vector<std::int64_t> dst{0};
  ivec L;
};

// The vertex lists of all tables are joined in one array. Tables of 3 and 2 entries give dst = {0,
// 3, 5}, so table 2 owns L[3] and L[4].
Tables read_bc(std::int32_t cpu, std::int32_t nnode) {
  Reader r(std::string(module_partition::FNAME_BC(cpu).trim()));
  r.record();
  r.record();
  std::int32_t nbcname = 0;
  r.ints(1, &nbcname);
  const std::int32_t capacity = module_partition::NBCTOT_H(cpu);
  check(r, "NBCNAME", nbcname, 0, 2 * std::int64_t{module_boundary::NBCDOM});
  Tables t;
  for (std::int32_t j = 1; j <= nbcname; ++j) {
    t.name.emplace_back(r.word());
    const auto [one, k] = r.pair();
    (void)one;
    // The limit is the room left, tested before the list grows: with a capacity of 10 and 6
    // entries already read, this table may hold at most 4.
    check(r, "entries of table " + std::to_string(j), k, 0, capacity - t.dst.back());
    t.L.resize(at(t.dst.back() + k));
    r.ints(k, t.L.data() + t.dst.back());
    for (std::int64_t i = t.dst.back(); i < t.dst.back() + k; ++i)
      check(r, "vertex of table " + std::to_string(j), t.L[at(i)], 1, nnode);
    t.dst.push_back(t.dst.back() + k);
  }
  return t;
}

// The two coordinates (1-based) across periodic axis x, y or z of either
// case; false for another letter.
bool cross_axes(char axis, int& ca, int& cb) {
  // Setting bit 0x20 folds an upper-case letter to lower case, so Y is found as y and gives the
  // coordinates 1 and 3.
  const std::size_t d = std::string_view("xyz").find(static_cast<char>(axis | 0x20));
  ca = d == 0 ? 2 : 1;
  cb = d == 2 ? 2 : 3;
  return axis != 0 && d != std::string_view::npos;
}

// Its root is about 3.2e-7, below cell_size. Raised beyond 1e-12 it would let a partner lie
// outside the neighbouring cells, so the two constants must change together.
constexpr double pair_tolerance = 1e-13;  // on the squared distance
// Hash cells larger than the distance sqrt(tolerance), so that a partner
// lies in the cell of the shifted point or a neighbour.
constexpr double cell_size = 1e-6;

// Rounding down keeps cells equally wide across zero: -0.5e-6 falls in cell -1, not 0. The clamp
// keeps the cast within 64 bits and leaves room for the neighbour steps of one.
std::int64_t cell_of(double x) {
  const double c = std::floor(x / cell_size);
  return c > 4e18 ? std::int64_t{4000000000000000000} : c < -4e18 ? -std::int64_t{4000000000000000000}
                                                                   : static_cast<std::int64_t>(c);
}
struct Key {
  std::int64_t a, b;
  bool operator==(const Key&) const = default;
};
struct KeyHash {
  std::size_t operator()(const Key& k) const {
    return std::hash<std::int64_t>()(k.a) * 1000003u ^ std::hash<std::int64_t>()(k.b);
  }
};

}  // namespace

// Side B is hashed by its two cross-axis coordinates, so each side-A vertex is compared only with
// the few candidates around its shifted position instead of the whole list.
void pair_periodic_sides(std::int32_t t, const pre::rarr2& cord, std::int32_t* a, std::int32_t* b, std::int64_t n) {
  using namespace module_boundary;
  const char axis = bc_axis(t)[0];
  int ca = 0, cb = 0;
  if (!cross_axes(axis, ca, cb)) {
    list(control::err_unit, "(read_hpc_grid)Periodic axis setting is wrong.", std::string(1, axis));
    runtime::stop_plain(1);
  }
  const double oa = bc_offset(t, ca), ob = bc_offset(t, cb);
  std::unordered_map<Key, ivec, KeyHash> cells;
  for (std::int64_t j = 0; j < n; ++j) {
    const double x = cord(ca, b[j]), y = cord(cb, b[j]);
    // Positions are added in rising order, which the early exit of the search below relies on. A
    // vertex with a non-finite coordinate can match nothing and is left out.
    if (std::isfinite(x) && std::isfinite(y)) cells[{cell_of(x), cell_of(y)}].push_back(static_cast<std::int32_t>(j));
  }
  ivec paired(at(n), -1);
  for (std::int64_t i = 0; i < n; ++i) {
    const double x = cord(ca, a[i]) + oa, y = cord(cb, a[i]) + ob;
    std::int32_t best = -1;
    if (std::isfinite(x) && std::isfinite(y))
      for (std::int64_t da = -1; da <= 1; ++da)
        for (std::int64_t db = -1; db <= 1; ++db) {
          const auto it = cells.find({cell_of(x) + da, cell_of(y) + db});
          if (it == cells.end()) continue;
          for (const std::int32_t j : it->second) {
            // The lowest matching position over all nine cells must win, whatever order the cells
            // are visited in. With best = 7 and a cell holding 3 and 9, only 3 is still tested.
            if (best != -1 && j >= best) break;
            const double dx = cord(ca, b[j]) - (cord(ca, a[i]) + oa);
            const double dy = cord(cb, b[j]) - (cord(cb, a[i]) + ob);
            if (dx * dx + dy * dy < pair_tolerance) best = j;
          }
        }
    if (best == -1) {
      list(control::err_unit, "(read_hpc_grid)Periodic partner not found: BC NO.", bc_no(t), " vertex", a[i]);
      runtime::stop_plain(1);
    }
    // The result goes to a separate list because b is still searched for the remaining side-A
    // vertices; it is copied back after the loop.
    paired[at(i)] = b[best];
  }
  for (std::int64_t i = 0; i < n; ++i) b[i] = paired[at(i)];
}

// Reads FNAME_MESH(cpu), FNAME_BC(cpu), NBCTOT_H(cpu), the domains' kinds,
// names, axes and offsets; sets g.cord, g.lvcell, g.lacell, the grid's
// boundary names (bnd_region_count, bnd_region_name), bnd_domain_region and
// the vertex blocks bnd_domain_vidx / bnd_domain_vrtx.
// Domain t takes the first table whose name equals its NAME (NAME2 for
// side B); a periodic domain's side-B list is put in partner order: for
// side-A vertex u, the first side-B vertex w with
// (w_a - u_a - off_a)^2 + (w_b - u_b - off_b)^2 < 1e-13 over the two
// coordinates across the axis.
void read_hpc_grid(std::int32_t cpu, const pre::GridSizes& s, pre::GridArrays& g) {
  using namespace module_boundary;
  const std::int32_t nnode = read_mesh(cpu, s, g);
  Tables t = read_bc(cpu, nnode);
  const auto ntab = static_cast<std::int32_t>(t.name.size());
  pre::bnd_region_count = ntab;
  pre::bnd_region_name.allocate(ntab);
  for (std::int32_t j = 1; j <= ntab; ++j) pre::bnd_region_name(j) = t.name[at(j - 1)];
  pre::bnd_domain_region.allocate(NBCDOM, 2);
  // -1 marks a name without a table. That is an error only once table_of is asked for it, so a
  // blank second name on a non-periodic domain does no harm.
  pre::bnd_domain_region.fill(-1);
  for (int key = 1; key <= 2; ++key)
    for (std::int32_t d = 1; d <= NBCDOM; ++d) {
      if (bc_name(d, key).is_blank()) continue;
      for (std::int32_t j = 1; j <= ntab; ++j)
        if (pre::names_match(bc_name(d, key), t.name[at(j - 1)])) {
          pre::bnd_domain_region(d, key) = j;
          break;
        }
    }
  const auto table_of = [&](std::int32_t d, int key) {
    const std::int32_t j = pre::bnd_domain_region(d, key);
    if (j == -1) {
      list(control::err_unit, "(read_hpc_grid)Boundary name: [", std::string(bc_name(d, key).adjustl().trim()),
           "] of BC NO.", bc_no(d), " is NOT found in file ", std::string(module_partition::FNAME_BC(cpu).trim()));
      runtime::stop_plain(1);
    }
    return j;
  };
  for (std::int32_t d = 1; d <= NBCDOM; ++d) {
    if (bc_kind_table(0, d) != kind_periodic) continue;
    const std::int32_t a = table_of(d, 1), b = table_of(d, 2);
    const std::int64_t nA = t.dst[at(a)] - t.dst[at(a - 1)], nB = t.dst[at(b)] - t.dst[at(b - 1)];
    // The pairing walks both sides with one count, so unequal lists must stop here.
    if (nA != nB) {
      list(control::err_unit, "(read_hpc_grid)", "Number of periodic boundary vertex is not matched.");
      runtime::stop_plain(1);
    }
    pair_periodic_sides(d, g.cord, t.L.data() + t.dst[at(a - 1)], t.L.data() + t.dst[at(b - 1)], nA);
  }
  pre::bnd_domain_vidx.allocate(runtime::bounds(0, NBCDOM));
  pre::bnd_domain_vrtx.allocate(t.dst.back());
  std::int64_t n = 0;
  for (std::int32_t d = 1; d <= NBCDOM; ++d) {
    // A periodic domain stores side A and then side B in one block. If domain 1 has 4 vertices and
    // periodic domain 2 has 3 per side, the end indices are 4 and 10, with side B at 8 to 10.
    for (int key = 1; key <= (bc_kind_table(0, d) == kind_periodic ? 2 : 1); ++key) {
      const std::int32_t j = table_of(d, key);
      for (std::int64_t i = t.dst[at(j - 1)]; i < t.dst[at(j)]; ++i) pre::bnd_domain_vrtx(++n) = t.L[at(i)];
    }
    pre::bnd_domain_vidx(d) = static_cast<std::int32_t>(n);
  }
}

// Reads CUT_FACES(cpu), c.NFACE, c.NCELL, g.lvface, g.lcface; sets
// g.lbface(1, f) := 0 for the boundary faces f of the piece whose vertex
// set is a recorded cut face.
void clear_cut_faces(std::int32_t cpu, const pre::GridCounts& c, pre::GridArrays& g) {
  using module_partition::CutFace;
  // The hash depends on the order of the vertices, as does the comparison of keys, so both sides
  // of the lookup need the same ascending form.
  struct Hash {
    std::size_t operator()(const CutFace& q) const {
      std::size_t h = 0;
      for (const std::int32_t v : q) h = h * 1000003u + static_cast<std::size_t>(v);
      return h;
    }
  };
  const std::vector<CutFace>& cut = module_partition::CUT_FACES[at(cpu - 1)];
  std::unordered_map<CutFace, bool, Hash> on_cut;
  for (const CutFace& q : cut) on_cut[q] = true;
  for (std::int32_t f = 1; f <= c.NFACE; ++f) {
    // A second cell number within 1..NCELL means an interior face, which is left alone.
    if (g.lcface(2, f) <= c.NCELL) continue;
    CutFace q{};
    // Negative entries become 0 before sorting, so a triangle (9, 4, 7, 0) is looked up as (0, 4,
    // 7, 9).
    for (int k = 1; k <= 4; ++k) q[at(k - 1)] = std::max(g.lvface(k, f), 0);
    std::sort(q.begin(), q.end());
    if (on_cut.count(q) != 0) g.lbface(1, f) = 0;
  }
}
