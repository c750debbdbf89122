#include <algorithm>

#include "control/units.hpp"
#include "pre/lists/boundary_domains.hpp"
#include "pre/lists/work_storage.hpp"
#include "pre/stages.hpp"

namespace pre {
namespace {

using runtime::units::list;

constexpr const char* me = "(list_facein)";

Face4 reversed(const Face4& v) { return corners(v) == 4 ? Face4{v[3], v[2], v[1], v[0]} : Face4{v[2], v[1], v[0], 0}; }

void set_face(GridArrays& g, std::int64_t f, std::int32_t c1, std::int32_t c2, std::int32_t b1, std::int32_t b2,
              const Face4& v) {
  g.lcface(1, f) = c1;
  g.lcface(2, f) = c2;
  g.lbface(1, f) = b1;
  g.lbface(2, f) = b2;
  for (int k = 0; k < 4; ++k) g.lvface(k + 1, f) = v[static_cast<std::size_t>(k)];
}

// Interface face n of domain t must lie between two cells of different
// materials. Reports error-2 or error-1 and returns false otherwise.
bool splittable(const GridCounts& c, const GridArrays& g, std::int64_t n, std::int32_t t) {
  const int eu = control::err_unit;
  const std::int32_t c1 = g.lcface(1, n), c2 = g.lcface(2, n);
  const bool same = g.lacell(c1) == g.lacell(c2);
  if (!same && c2 <= c.NCELL) return true;
  if (same) {
    list(eu, " ### error-2 : data error");
    list(eu, "the two cells on interface boundary has ", "the same attribute with each other");
    list(eu, "cell no. =", c1, " and", c2);
    list(eu, "attribute no. =", g.lacell(c1));
    face_record(eu, "vertices of the face =", face_of(g.lvface, n));
  } else {
    list(eu, " ### error-1 : data error");
    list(eu, "the face in interface boundary is boundary ", "face, not internal face");
    face_record(eu, "vertices of the face =", face_of(g.lvface, n));
    list(eu, "cell no. who has the face =", c1);
  }
  list(eu, "boundary condition no. =", t);
  list(eu, me);
  return false;
}

// Face n becomes the face of its higher-material cell, outward from it;
// new face gnew the face of the lower-material cell, its vertices reversed;
// each closed by a dummy cell of its own and naming the other as partner.
void split(GridArrays& g, std::int64_t n, std::int64_t gnew, std::int64_t ncelb, std::int32_t t) {
  const std::int32_t c1 = g.lcface(1, n), c2 = g.lcface(2, n);
  const bool first_higher = g.lacell(c1) > g.lacell(c2);
  const std::int32_t hi = first_higher ? c1 : c2, lo = first_higher ? c2 : c1;
  const auto d1 = static_cast<std::int32_t>(ncelb + 1), d2 = static_cast<std::int32_t>(ncelb + 2);
  const Face4 v = first_higher ? face_of(g.lvface, n) : reversed(face_of(g.lvface, n));
  int at = 0;
  for (int k = 1; k <= g.lfcell(7, lo) && at == 0; ++k)
    if (g.lfcell(k, lo) == n) at = k;
  if (at == 0) {
    list(runtime::units::console,
         first_higher ? " ### program error -1- (list_facein)" : " ### program error -2- (list_facein)");
    runtime::stop(first_higher ? 999 : 998);
  }
  g.lfcell(at, lo) = static_cast<std::int32_t>(gnew);
  set_face(g, n, hi, hi == c1 ? d1 : d2, t, static_cast<std::int32_t>(gnew), v);
  set_face(g, gnew, lo, lo == c1 ? d1 : d2, -t, static_cast<std::int32_t>(n), reversed(v));
}

// The materials of the cells around vertex v, ascending, once each.
std::vector<std::int32_t> materials_at(const GridArrays& g, const VertexElements& around, std::int64_t v) {
  std::vector<std::int32_t> m;
  for (const std::int32_t cell : around.around(v))
    if (std::find(m.begin(), m.end(), g.lacell(cell)) == m.end()) m.push_back(g.lacell(cell));
  std::sort(m.begin(), m.end());
  return m;
}

// Every cell of the lower material at an interface vertex uses the
// vertex's new control volume at that corner of each of its faces; a
// vertex where three or more materials meet is a data error.
bool renumber_corners(const GridCounts& c, GridArrays& g, const std::vector<std::int32_t>& lcvvrt) {
  const VertexElements around = list_onvrtx(8, c.NVRTX, c.NCELL, g.lvcell);
  for (std::int64_t v = 1; v <= c.NVRTX; ++v) {
    const std::int32_t cv = lcvvrt[static_cast<std::size_t>(v)];
    if (cv == 0) continue;
    const std::vector<std::int32_t> m = materials_at(g, around, v);
    if (m.size() > 2) {
      const int eu = control::err_unit;
      list(eu, " ### error : data error");
      list(eu, "three or more materials meet at interface vertex no. =", static_cast<std::int32_t>(v));
      runtime::ListRecord r;
      r << "attribute no. =";
      for (const std::int32_t x : m) r << x;
      runtime::units::write(eu, r.str());
      list(eu, me);
      return false;
    }
    for (const std::int32_t cell : around.around(v)) {
      if (g.lacell(cell) != m.front()) continue;
      for (int k = 1; k <= g.lfcell(7, cell); ++k) {
        const std::int32_t f = g.lfcell(k, cell);
        for (int j = 1; j <= 4; ++j)
          if (g.lvface(j, f) == v) g.LCVFAC(j, f) = cv;
      }
    }
  }
  return true;
}

}  // namespace

// Reads s.MCELL, s.MFACE, s.MVRTX, c.NCELL, c.NVRTX, g.lacell, g.lvcell and
// the domain kinds; sets c.NFACE, c.NCELB, c.NCV, g.lfcell, g.lvface,
// g.lcface, g.lbface, g.LVRTCV, g.LCVFAC.
// Each inner face N of an interface domain t becomes two boundary faces: N
// for the higher-material cell (lbface (t, G)) and new face G = NFACE+1 for
// the lower one (lbface (-t, N)), with dummy cells NCELB+1, NCELB+2. Every
// vertex of a new face gets control volume NCV+1, NCV+2, ... in increasing
// vertex order, which the lower material's cells use at that corner.
void list_facein(const GridSizes& s, GridCounts& c, GridArrays& g, int& ierr) {
  const int eu = control::err_unit;
  ierr = 0;
  const std::int64_t nface0 = c.NFACE;
  std::int64_t nface = nface0, ncelb = c.NCELB;
  for (std::int64_t n = 1; n <= nface0; ++n) {
    const std::int32_t t = g.lbface(1, n);
    if (t <= 0 || domain_kind(t) != module_boundary::kind_interface) continue;
    if (!splittable(c, g, n, t)) {
      ierr = 1;
      return;
    }
    ++nface;
    if (nface <= s.MFACE) split(g, n, nface, ncelb, t);
    ncelb += 2;
  }
  for (std::int64_t f = 1; f <= std::min<std::int64_t>(nface, s.MFACE); ++f)
    for (int k = 1; k <= 4; ++k) g.LCVFAC(k, f) = g.lvface(k, f);
  c.NFACE = static_cast<std::int32_t>(nface);
  c.NCELB = static_cast<std::int32_t>(ncelb);
  if (list_facerr(eu, s.MCELL, s.MFACE, nface, ncelb) != 0) {
    list(eu, me);
    ierr = 1;
    return;
  }

  std::vector<std::int32_t> lvrtx =
      work_vector<std::int32_t>(c.NVRTX + 1, "stop at allocating lvrtx(:) in list_facein");
  std::vector<std::int32_t> lcvvrt =
      work_vector<std::int32_t>(c.NVRTX + 1, "stop at allocating LCVVRT(:) in list_facein");
  for (std::int64_t f = nface0 + 1; f <= nface; ++f)
    for (int k = 1; k <= 4; ++k)
      if (g.lvface(k, f) > 0) ++lvrtx[static_cast<std::size_t>(g.lvface(k, f))];
  std::int64_t knew = 0;
  for (std::int64_t v = 1; v <= c.NVRTX; ++v) knew += lvrtx[static_cast<std::size_t>(v)] > 0;
  if (c.NCV + knew > s.MVRTX) {
    count_record(eu, " ### ERR: [mvrtx] Must great than ", c.NCV + knew);
    count_record(eu, " ### Reset [mvrtx] in fort.1 file to ", c.NCV + knew + 1);
    runtime::stop_plain(1);
  }
  for (std::int64_t v = 1; v <= c.NVRTX; ++v) {
    if (lvrtx[static_cast<std::size_t>(v)] == 0) continue;
    ++c.NCV;
    g.LVRTCV(c.NCV) = static_cast<std::int32_t>(v);
    lcvvrt[static_cast<std::size_t>(v)] = c.NCV;
  }
  const int lu = control::log_unit;
  list(lu, "    ###    New CV Number:", static_cast<std::int32_t>(knew), " Be Created in list_facein");
  list(lu, "    ###    Total CV Number:", c.NCV);
  list(lu, "    ###    New Face Number:", static_cast<std::int32_t>(nface - nface0), " Be Created in list_facein");

  for (std::int64_t f = 1; f <= nface; ++f) {
    const std::int32_t c1 = g.lcface(1, f), c2 = g.lcface(2, f);
    if (c2 <= c.NCELL && g.lacell(c1) != g.lacell(c2)) {
      list(eu, " ERR: List inter-face of diff. mat. error");
      runtime::stop_text(" list_facein", 1);
    }
  }
  if (knew > 0 && !renumber_corners(c, g, lcvvrt)) {
    ierr = 1;
    return;
  }
  dump_list("lfcell/list_facein", g.lfcell);
  dump_list("lvface/list_facein", g.lvface);
  dump_list("lcface/list_facein", g.lcface);
  dump_list("lbface/list_facein", g.lbface);
}

}  // namespace pre

void list_facein(const GridSizes& s, GridCounts& c, GridArrays& g, int& ierr) { pre::list_facein(s, c, g, ierr); }
