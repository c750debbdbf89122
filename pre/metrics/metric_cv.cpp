#include <new>
#include <stdexcept>

#include "control/units.hpp"
#include "pre/lists/lists.hpp"
#include "pre/lists/work_storage.hpp"
#include "pre/metrics/boundary_subfaces.hpp"
#include "pre/metrics/metrics.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace pre {
namespace {

using runtime::units::list;

// The faces around each edge, through the edges of each face.
VertexElements faces_around_edges(const GridCounts& c, const GridArrays& g) {
  try {
    return list_onvrtx(4, c.NEDGE, c.NFACE, g.LEFACE);
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  runtime::stop_text("stop at allocating nclv(:) in metric_CV", 1);
}

// The capacity each count of the whole pass needs, in the order of the
// tests; the first that is short stops the program.
void check_capacities(const GridSizes& s, std::int64_t ncvfac, std::int64_t nallcv, std::int64_t nssfbc) {
  const int eu = control::err_unit;
  const struct {
    const char* name;
    std::int32_t capacity;
    std::int64_t needed;
  } tests[] = {{"medge", s.MEDGE, ncvfac}, {"mvrtx", s.MVRTX, nallcv}, {"mssfbc", s.MSSFBC, nssfbc}};
  for (const auto& t : tests) {
    if (t.needed <= t.capacity) continue;
    list(eu, std::string("### error : ") + t.name + "= ", t.capacity, " is not large enough");
    count_record(eu, std::string("Please make [") + t.name + "] > or = ", t.needed);
    runtime::stop_plain(1);
  }
}

// The inner control-volume face of edge e, and its share of the volumes
// and centroid sums of its two control volumes.
void inner_face(const GridCounts& c, GridArrays& g, const VertexElements& around, std::int32_t e) {
  const int eu = control::err_unit;
  const std::int32_t A = g.LVEDGE(1, e), B = g.LVEDGE(2, e);
  const Vec3 PA = col3(g.cord, g.LVRTCV(A)), PB = col3(g.cord, g.LVRTCV(B));
  const Vec3 M = (PA + PB) / 2.0, h = (PB - PA) / 2.0;
  Vec3 S, C, XA, XB;
  double W = 0.0, V = 0.0;
  std::int32_t material = 0;
  for (const std::int32_t f : around.around(e)) {
    const std::int32_t c1 = g.lcface(1, f), c2 = g.lcface(2, f);
    if (g.lacell(c1) != g.lacell(c2)) {
      list(eu, "### error : two Cells No. Different on face ", f);
      list(eu, "IC1, IC2, IMAT1, IMAT2 ", c1, c2, g.lacell(c1), g.lacell(c2));
    } else {
      material = g.lacell(c1);
    }
    const Vec3 F = col3(g.gface, f);
    for (const std::int32_t k : {c1, c2}) {
      if (k > c.NCELL) continue;
      const Vec3 G = col3(g.gcell, k);
      HalfCross t = half_cross(F - M, G - M);
      if (dot(t.c, h) < 0.0) t.c = -t.c;
      S += t.c;
      C += t.m * (M + F + G) / 3.0;
      W += t.m;
      const double d = dot(t.c, h) / 3.0;
      V += d;
      XA += d * (PA + M + F + G) / 4.0;
      XB += d * (PB + M + F + G) / 4.0;
    }
    if (c1 > c.NCELL && c2 > c.NCELL) {
      list(eu, "### error : Two Cells are Dumy Cell on face ", f);
      runtime::stop_plain(1);
    }
  }
  set_col3(g.SFCENT, e, C / (W + 1.0e-25));
  const double s = norm(S);
  g.SFAREA(4, e) = s;
  set_col3(g.SFAREA, e, S / (s + 1.0e-25));
  g.CVVOLM(A) += V;
  g.CVVOLM(B) += V;
  set_col3(g.CVCENT, A, col3(g.CVCENT, A) + XA);
  set_col3(g.CVCENT, B, col3(g.CVCENT, B) + XB);
  // An edge whose faces all join two materials names none.
  if (material != 0) g.LMAT(A) = g.LMAT(B) = material;
}

// Every vertex control volume has a material and a volume.
void check_control_volumes(const GridCounts& c, const GridArrays& g) {
  const int eu = control::err_unit;
  std::int32_t no_material = 0, free_vertices = 0;
  for (std::int32_t cv = 1; cv <= c.NCV; ++cv) {
    if (g.LMAT(cv) == 0) {
      list(eu, " ### ERR: NOT defined material numberICV :", cv);
      ++no_material;
    }
    if (g.CVVOLM(cv) < 1.0e-25) ++free_vertices;
  }
  if (no_material > 0) {
    list(eu, " ### ERR: some cell NOT defined material Number");
    list(eu, " ### ERR: NOT defined material cell no.: ", no_material);
    runtime::stop_text("metric_CV-1-CELL", 1);
  }
  if (free_vertices > 0) {
    list(eu, " ### ERR: some vrtex NOT belong to any cell");
    list(eu, " ### ERR: free vertex no. : ", free_vertices);
    runtime::stop_text("metric_CV-1-CELL", 1);
  }
}

void check_dummy_materials(const GridCounts& c, const GridArrays& g) {
  std::int32_t missing = 0;
  for (std::int32_t cv = c.NCV + 1; cv <= c.NALLCV; ++cv)
    if (g.LMAT(cv) == 0) ++missing;
  if (missing == 0) return;
  list(control::err_unit, " ### ERR: some cell NOT defined material Number");
  list(control::err_unit, " ### ERR: NOT defined material : ", missing);
  runtime::stop_text("metric_CV-2-BC", 1);
}

}  // namespace

// Reads s, c.NCELL, c.NFACE, c.NEDGE, c.NCV and the lists; sets the control
// volumes and their faces (pre/metrics/metrics.hpp).
// Edge e = (A, B), M = (PA + PB)/2, h = (PB - PA)/2; for each face f
// around e and each cell k of f, the triangle (M, F, G) gives s = (F - M) x
// (G - M)/2 turned along h, m = |s|, d = s.h/3: S += s, C += m (M+F+G)/3,
// W += m, V += d, XA += d (PA+M+F+G)/4, XB += d (PB+M+F+G)/4. SFCENT = C/W,
// SFAREA = S/|S| and |S|; V goes to both control volumes, XA and XB to their
// centroid sums, which end divided by the volumes. The sub-faces, counted
// first, must fit the capacities before anything is stored.
void metric_CV(const GridSizes& s, GridCounts& c, GridArrays& g) {
  g.CVCENT.fill(0.0);
  g.CVVOLM.fill(0.0);
  g.LMAT.fill(0);
  g.LCYCSF.fill(0);
  g.LBCSSF.fill(0);
  const VertexElements around = faces_around_edges(c, g);
  const std::int64_t nsub = count_boundary_subfaces(c, g);
  check_capacities(s, c.NEDGE + nsub, c.NCV + nsub, nsub);
  for (std::int32_t e = 1; e <= c.NEDGE; ++e) inner_face(c, g, around, e);
  check_control_volumes(c, g);
  for (std::int32_t cv = 1; cv <= c.NCV; ++cv) set_col3(g.CVCENT, cv, col3(g.CVCENT, cv) / (g.CVVOLM(cv) + 1.0e-25));
  make_boundary_subfaces(c, g);
  check_dummy_materials(c, g);
}

}  // namespace pre
