#include <string>

#include "control/units.hpp"
#include "pre/lists/work_storage.hpp"
#include "pre/stages.hpp"

namespace pre {
namespace {

using runtime::units::list;

// An edge of a face at the current control volume: its two corners in
// local order, its local edge number and its face.
struct EdgeCandidate {
  std::array<std::int32_t, 2> cv;
  std::int32_t local;
  std::int32_t face;
};

// Edges of faces that no second face at their lower control volume
// carries: one record each, then the program stops.
void unnumbered_edges(const GridCounts& c, const GridArrays& g) {
  bool any = false;
  for (std::int32_t f = 1; f <= c.NFACE; ++f)
    for (std::int32_t j = 1; j <= g.LEFACE(5, f); ++j) {
      if (g.LEFACE(j, f) != 0) continue;
      any = true;
      list(control::err_unit, " ERR-MSG: //local-edge no.=", j, " //gl-face no=", f,
           " //No edge specified : ", g.LEFACE(j, f), " //Face vertex no.= ", g.lvface(1, f), g.lvface(2, f),
           g.lvface(3, f), g.lvface(4, f), " //two cell no.=", g.lcface(1, f), g.lcface(2, f));
    }
  if (any) runtime::stop_text("ERR: some edge NOT specified on face at LIST_EDGE", 1);
}

}  // namespace

// Reads s.MFACE, s.MEDGE, c.NFACE, c.NCV (per CPU c.NVRTX), g.LCVFAC and,
// for its reports, g.lvface, g.lcface; sets g.LVEDGE, g.LEFACE and, serial,
// c.NEDGE; per CPU the local edge count must match c.NEDGE.
// At each control volume k in increasing order, the unnumbered face edges
// that hold k are gathered from the faces around k (increasing face number,
// local edge order 1-2, 2-3, 3-4 or 3-1, 4-1); the first gets the next
// edge number, (k, its other corner), and so does every later one with the
// same two corners.
void LIST_EDGE(const GridSizes& s, GridCounts& c, GridArrays& g, Pass pass, int& ierr) {
  const bool serial = pass == Pass::serial;
  const std::string me = serial ? "(LIST_EDGE)" : "(LIST_EDGE_hpc)";
  const int eu = control::err_unit;
  ierr = 0;
  g.LEFACE.fill(0);
  g.LVEDGE.fill(0);
  const std::int64_t ncv = serial ? c.NCV : c.NVRTX;
  // A corner before the last that is no control volume counts as a bad
  // corner count too: the corners index the faces around each one.
  for (std::int32_t f = 1; f <= c.NFACE; ++f) {
    int n = 4;
    while (n > 0 && g.LCVFAC(n, f) <= 0) --n;
    bool corners_in_range = true;
    for (int k = 1; k <= n; ++k) corners_in_range = corners_in_range && g.LCVFAC(k, f) >= 1 && g.LCVFAC(k, f) <= ncv;
    if ((n != 3 && n != 4) || !corners_in_range) {
      list(eu, serial ? " ### ERROR : DATA ERROR" : "### ERROR : DATA ERROR");
      list(eu, "NO. OF VERTICES =", n);
      list(eu, "IT MUST BE 3 OR 4");
      list(eu, "FACE NO. =", f);
      list(eu, me);
      ierr = 1;
      return;
    }
    g.LEFACE(5, f) = n;
  }
  const VertexElements around = list_onvrtx(4, ncv, c.NFACE, g.LCVFAC);
  std::vector<EdgeCandidate> cand;
  try {
    cand.reserve(static_cast<std::size_t>(2 * around.maxn));
  } catch (const std::exception&) {
    list(eu, serial ? " ### ERROR : ALLOCATION FAILED" : "### ERROR : ALLOCATION FAILED");
    list(eu, me);
    ierr = 1;
    return;
  }
  std::int64_t nedge = 0;
  for (std::int64_t k = 1; k <= ncv; ++k) {
    cand.clear();
    for (const std::int32_t f : around.around(k)) {
      const int n = g.LEFACE(5, f);
      for (int j = 1; j <= n; ++j) {
        if (g.LEFACE(j, f) != 0) continue;
        const std::array<std::int32_t, 2> e{g.LCVFAC(j, f), g.LCVFAC(j % n + 1, f)};
        if (e[0] == k || e[1] == k) cand.push_back({e, j, f});
      }
    }
    for (std::size_t h = 0; h + 1 < cand.size(); ++h) {
      if (g.LEFACE(cand[h].local, cand[h].face) != 0) continue;
      const std::int32_t other = cand[h].cv[0] == k ? cand[h].cv[1] : cand[h].cv[0];
      for (std::size_t d = h + 1; d < cand.size(); ++d) {
        std::int32_t& at = g.LEFACE(cand[d].local, cand[d].face);
        if (at != 0 || count_shared_vertices(cand[h].cv, cand[d].cv, 0) < 2) continue;
        if (g.LEFACE(cand[h].local, cand[h].face) == 0) {
          ++nedge;
          g.LEFACE(cand[h].local, cand[h].face) = static_cast<std::int32_t>(nedge);
          if (nedge <= s.MEDGE) {
            g.LVEDGE(1, nedge) = static_cast<std::int32_t>(k);
            g.LVEDGE(2, nedge) = other;
          }
        }
        at = static_cast<std::int32_t>(nedge);
      }
    }
  }
  if (serial) {
    c.NEDGE = static_cast<std::int32_t>(nedge);
    unnumbered_edges(c, g);
    for (std::int64_t e = 1; e <= std::min<std::int64_t>(nedge, s.MEDGE); ++e)
      if (g.LVEDGE(1, e) == 0 || g.LVEDGE(2, e) == 0) runtime::stop_text("NO vertex on edge no", 1);
    return;
  }
  dump_list("LEFACE/LIST_EDGE_hpc", g.LEFACE);
  dump_list("LVEDGE/LIST_EDGE_hpc", g.LVEDGE);
  list(eu, "    ###    NEDGE_H= ", c.NEDGE, " NEDGE_LOCAL= ", static_cast<std::int32_t>(nedge));
  if (nedge != c.NEDGE) {
    list(eu, "### error : NEDGE not equal to NEDGE_h");
    list(eu, me);
    ierr = 1;
  }
}

}  // namespace pre

void LIST_EDGE(const GridSizes& s, GridCounts& c, GridArrays& g, int& ierr) {
  pre::LIST_EDGE(s, c, g, pre::Pass::serial, ierr);
}
