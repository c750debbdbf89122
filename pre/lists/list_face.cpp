#include <string>

#include "control/units.hpp"
#include "pre/lists/work_storage.hpp"
#include "pre/stages.hpp"

namespace pre {
namespace {

using runtime::units::list;

// The cell kinds by vertex count, with the cell-local vertex positions of
// each face in the cyclic order of that face (0 ends a triangle).
struct CellKind {
  int nvert;
  int nface;
  std::array<std::array<int, 4>, 6> face;
};
constexpr std::array<CellKind, 4> cell_kinds = {{
    {4, 4, {{{1, 3, 2, 0}, {2, 3, 4, 0}, {3, 1, 4, 0}, {4, 1, 2, 0}}}},
    {5, 5, {{{1, 4, 3, 2}, {1, 2, 5, 0}, {2, 3, 5, 0}, {3, 4, 5, 0}, {4, 1, 5, 0}}}},
    {6, 5, {{{1, 2, 5, 4}, {2, 3, 6, 5}, {3, 1, 4, 6}, {1, 3, 2, 0}, {4, 5, 6, 0}}}},
    {8, 6, {{{1, 5, 8, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {3, 4, 8, 7}, {1, 4, 3, 2}, {5, 6, 7, 8}}}},
}};

// Kind 1..4 of a cell of n vertices, 0 for any other count.
int kind_of(int n) {
  for (int k = 0; k < 4; ++k)
    if (cell_kinds[static_cast<std::size_t>(k)].nvert == n) return k + 1;
  return 0;
}

// Face t of cell c of kind k, from lvcell through the local face table.
Face4 cell_face(const iarr2& lvcell, std::int64_t c, int k, int t) {
  const std::array<int, 4>& at = cell_kinds[static_cast<std::size_t>(k - 1)].face[static_cast<std::size_t>(t - 1)];
  Face4 v{};
  for (int i = 0; i < 4; ++i)
    v[static_cast<std::size_t>(i)] = at[static_cast<std::size_t>(i)] ? lvcell(at[static_cast<std::size_t>(i)], c) : 0;
  return v;
}

// A face of a cell around the current vertex: its vertices, local face
// number and cell, and the cell it was paired with here (0 for none).
struct Candidate {
  Face4 v;
  std::int32_t local;
  std::int32_t cell;
  std::int32_t other;
};

const char* error_line(Pass pass, int n) {
  if (pass == Pass::serial) return " ### error : data error";
  return n == 1 ? "### error 1 : data error" : "### error 3 : data error";
}

// The kind of every cell; a cell whose last positive slot is not the 4th,
// 5th, 6th or 8th, or that holds 0, a negative number or a number above
// NVRTX in a slot before it, is a data error.
bool cell_kinds_of(const GridCounts& c, const GridArrays& g, Pass pass, std::vector<std::int8_t>& ityp) {
  const int eu = control::err_unit;
  for (std::int64_t i = 1; i <= c.NCELL; ++i) {
    int n = 8;
    while (n > 0 && g.lvcell(n, i) <= 0) --n;
    int bad = 0;
    for (int k = 1; k <= n && bad == 0; ++k)
      if (g.lvcell(k, i) < 1 || g.lvcell(k, i) > c.NVRTX) bad = k;
    const int kind = kind_of(n);
    if (kind != 0 && bad == 0) {
      ityp[static_cast<std::size_t>(i - 1)] = static_cast<std::int8_t>(kind);
      continue;
    }
    list(eu, error_line(pass, 1));
    if (pass == Pass::serial)
      list(eu, "no. of vertices =", n);
    else
      list(eu, "no. of vertices =", n, c.NCELL);
    list(eu, "it must be 4,5,6 or 8");
    list(eu, "cell no. =", static_cast<std::int32_t>(i));
    if (bad != 0) list(eu, "vertex no. =", g.lvcell(bad, i), "it must be >=", 1, "and <=", c.NVRTX);
    list(eu, "(list_face)");
    return false;
  }
  return true;
}

}  // namespace

// Reads s.MCELL, s.MFACE, c.NVRTX, c.NCELL, g.lvcell; sets g.lfcell, g.lvface,
// g.lcface, g.LVRTCV, g.LCVFAC and, serial, c.NFACE, c.NIFACE, c.NCELB,
// c.NCV := NVRTX; per CPU only c.NCELB, after the local face count has
// matched c.NFACE.
// Each inner face is paired at its lowest vertex among the unnumbered faces
// of the cells around it that hold that vertex: the first later candidate
// with the same vertices in the opposite cyclic order. Inner faces are
// numbered 1..NIFACE in that order; then every unpaired face of cells
// 1..NCELL in local order gets the next number and the next dummy cell.
void list_face(const GridSizes& s, GridCounts& c, GridArrays& g, Pass pass, int& ierr) {
  const std::string in = pass == Pass::serial ? " in list_face" : " in list_face_hpc";
  const int eu = control::err_unit;
  std::vector<std::int8_t> ityp = work_vector<std::int8_t>(c.NCELL, "stop at allocating ityp(:)" + in);
  if (pass == Pass::serial) c.NCV = c.NVRTX;
  for (std::int64_t i = 1; i <= c.NCV; ++i) g.LVRTCV(i) = static_cast<std::int32_t>(i);
  ierr = 0;
  g.lfcell.fill(0);
  g.lvface.fill(0);
  g.lcface.fill(0);
  g.LCVFAC.fill(0);
  if (!cell_kinds_of(c, g, pass, ityp)) {
    ierr = 1;
    return;
  }
  for (std::int64_t i = 1; i <= c.NCELL; ++i)
    g.lfcell(7, i) = cell_kinds[static_cast<std::size_t>(ityp[static_cast<std::size_t>(i - 1)] - 1)].nface;

  const VertexElements around = list_onvrtx(8, c.NVRTX, c.NCELL, g.lvcell);
  std::vector<Candidate> cand;
  try {
    cand.reserve(static_cast<std::size_t>(4 * around.maxn));
  } catch (const std::exception&) {
    if (pass == Pass::serial) runtime::stop_text("stop at allocating lvrtx in list_face", 1);
    list(eu, "### error 2 : allocation failed");
    list(eu, "(list_face)");
    ierr = 1;
    return;
  }
  const std::int64_t mface = s.MFACE;
  std::int64_t nface = 0;
  auto face_no = [&g](const Candidate& x) -> std::int32_t& { return g.lfcell(x.local, x.cell); };
  auto store = [&](std::int64_t f, std::int32_t c1, std::int32_t c2, const Face4& v) {
    if (f > mface) return;
    g.lcface(1, f) = c1;
    g.lcface(2, f) = c2;
    for (int k = 0; k < 4; ++k) g.lvface(k + 1, f) = v[static_cast<std::size_t>(k)];
  };

  for (std::int64_t k = 1; k <= c.NVRTX; ++k) {
    cand.clear();
    for (const std::int32_t cell : around.around(k)) {
      const int kind = ityp[static_cast<std::size_t>(cell - 1)];
      for (int t = 1; t <= g.lfcell(7, cell); ++t) {
        if (g.lfcell(t, cell) != 0) continue;
        const Face4 v = cell_face(g.lvcell, cell, kind, t);
        bool holds = false;
        for (int j = 0; j < corners(v); ++j) holds = holds || v[static_cast<std::size_t>(j)] == k;
        if (holds) cand.push_back({v, t, cell, 0});
      }
    }
    const std::size_t m = cand.size();
    for (std::size_t h = 0; h + 1 < m; ++h) {
      if (face_no(cand[h]) != 0) continue;
      for (std::size_t d = h + 1; d < m; ++d) {
        if (face_no(cand[d]) != 0 || match_face_vertices(cand[h].v, cand[d].v, -1) != 1) continue;
        ++nface;
        face_no(cand[h]) = face_no(cand[d]) = static_cast<std::int32_t>(nface);
        cand[h].other = cand[d].cell;
        cand[d].other = cand[h].cell;
        store(nface, cand[h].cell, cand[d].cell, cand[h].v);
        break;
      }
    }
    for (std::size_t h = 0; h + 1 < m; ++h)
      for (std::size_t e = h + 1; e < m; ++e) {
        const std::int32_t fh = face_no(cand[h]), fe = face_no(cand[e]);
        if ((fh != 0 && fh == fe) || match_face_vertices(cand[h].v, cand[e].v, 0) != 1) continue;
        list(eu, error_line(pass, 3));
        if (match_face_vertices(cand[h].v, cand[e].v, -1) == 1) {
          const std::int32_t c3 = cand[h].other != 0 ? cand[h].other : cand[e].other;
          list(eu, "the three cells are connected in the same face");
          list(eu, "cell no. =", cand[h].cell, ",", cand[e].cell, " and", c3);
        } else {
          list(eu, "the two cells share their vetices ", "in incorrect order");
          list(eu, "cell no. =", cand[h].cell, " and", cand[e].cell);
        }
        face_record(eu, "vertices of the face =", cand[h].v);
        list(eu, "(list_face)");
        ierr = 1;
        return;
      }
  }
  if (pass == Pass::serial) {
    list(runtime::units::console, "    ###    INTER FACE : NIFACE= ", static_cast<std::int32_t>(nface));
    c.NIFACE = static_cast<std::int32_t>(nface);
  }

  std::int64_t ncelb = c.NCELL;
  for (std::int64_t i = 1; i <= c.NCELL; ++i) {
    const int kind = ityp[static_cast<std::size_t>(i - 1)];
    for (int t = 1; t <= g.lfcell(7, i); ++t) {
      if (g.lfcell(t, i) != 0) continue;
      ++ncelb;
      ++nface;
      g.lfcell(t, i) = static_cast<std::int32_t>(nface);
      store(nface, static_cast<std::int32_t>(i), static_cast<std::int32_t>(ncelb), cell_face(g.lvcell, i, kind, t));
    }
  }
  if (pass == Pass::serial) {
    list(runtime::units::console, "    ###    TOTAL FACE: NFACE= ", static_cast<std::int32_t>(nface));
    c.NFACE = static_cast<std::int32_t>(nface);
    c.NCELB = static_cast<std::int32_t>(ncelb);
  }
  for (std::int64_t f = 1; f <= std::min(nface, mface); ++f)
    for (int k = 1; k <= 4; ++k) g.LCVFAC(k, f) = g.lvface(k, f);
  if (list_facerr(eu, s.MCELL, s.MFACE, nface, ncelb) != 0) {
    list(eu, "(list_face)");
    ierr = 1;
    return;
  }
  if (pass == Pass::per_cpu) {
    if (nface != c.NFACE) {
      list(eu, "### error : nface not equal to nface_h");
      list(eu, "(list_face)");
      ierr = 1;
      return;
    }
    list(eu, "    ###    NFACE_H= ", c.NFACE, " NFACE_LOCAL= ", static_cast<std::int32_t>(nface));
    list(eu, "    ###    NCELB_H= ", c.NCELB, " NCELB_LOCAL= ", static_cast<std::int32_t>(ncelb));
    c.NCELB = static_cast<std::int32_t>(ncelb);
  }
  dump_list("lfcell/list_face", g.lfcell);
  dump_list("lvface/list_face", g.lvface);
  dump_list("lcface/list_face", g.lcface);
}

// Faces against MFACE, cells and dummy cells against MCELL; both counts are
// complete, so the lines give the sizes the sizes group must provide.
int list_facerr(int unit, std::int32_t mcell, std::int32_t mface, std::int64_t nface, std::int64_t ncelb) {
  int stat = 0;
  if (nface > mface) {
    list(unit, " ### error : memory unsufficient");
    count_record(unit, "mface must be >=", nface);
    stat = 1;
  }
  if (ncelb > mcell) {
    list(unit, " ### error : memory unsufficient");
    count_record(unit, "mcell must be >=", ncelb);
    stat = 1;
  }
  if (stat != 0) list(unit, "(list_facerr)");
  return stat;
}

}  // namespace pre

void list_face(const GridSizes& s, GridCounts& c, GridArrays& g, int& ierr) {
  pre::list_face(s, c, g, pre::Pass::serial, ierr);
}
