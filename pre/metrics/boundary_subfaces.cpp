#include "pre/metrics/boundary_subfaces.hpp"

#include <array>
#include <cstdlib>

#include "control/units.hpp"
#include "pre/lists/boundary_domains.hpp"
#include "pre/metrics/metrics.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace pre {
namespace {

using runtime::units::list;

// The two control volumes of local edge a of face f, lower first: its
// corners a and a + 1, the pair the edge list gave edge LEFACE(a, f).
std::array<std::int32_t, 2> edge_ends(const GridArrays& g, std::int64_t f, int a) {
  const int n = g.LEFACE(5, f);
  const std::int32_t p = g.LCVFAC(a, f), q = g.LCVFAC(a % n + 1, f);
  return p < q ? std::array{p, q} : std::array{q, p};
}

// Vertex w is one of the periodic partners of vertex v.
bool partner(const GridArrays& g, std::int32_t v, std::int32_t w) {
  for (std::int32_t i = 1; i <= g.listpr(0, v); ++i)
    if (g.listpr(i, v) == w) return true;
  return false;
}

// The boundary faces in order, by the kind of their domain: every edge of
// a face of an unpaired or interface domain goes to sink.plain; every edge
// of the first side of a periodic pair that matches an edge of its partner
// face goes to sink.periodic with the partner's ends in matching order.
// The second side of a periodic pair and faces of other paired domains
// yield nothing. With check_pairs, a partner face of another domain stops
// the program.
template <class Sink>
void each_boundary_edge(const GridCounts& c, const GridArrays& g, bool check_pairs, Sink&& sink) {
  for (std::int32_t f = 1; f <= c.NFACE; ++f) {
    const std::int32_t b = g.lbface(1, f);
    if (b == 0) continue;
    const std::int32_t kind = domain_kind(std::abs(b)), p = g.lbface(2, f);
    if (b < 0 && kind == module_boundary::kind_periodic) continue;
    if (p == 0 || kind == module_boundary::kind_interface) {
      for (int a = 1; a <= g.LEFACE(5, f); ++a) sink.plain(f, b, edge_ends(g, f, a));
      continue;
    }
    if (kind != module_boundary::kind_periodic) continue;
    if (check_pairs && g.lbface(1, p) + b != 0) {
      const int eu = control::err_unit;
      list(eu, "### error : IS & ISP is not periodic pair", f, p);
      list(eu, "### error : BC no.=", g.lbface(1, p), b);
      runtime::stop_text("in metric_CV", 1);
    }
    for (int a = 1; a <= g.LEFACE(5, f); ++a) {
      const auto [A, B] = edge_ends(g, f, a);
      const std::int32_t vA = g.LVRTCV(A), vB = g.LVRTCV(B);
      for (int a2 = 1; a2 <= g.LEFACE(5, p); ++a2) {
        const auto [A2, B2] = edge_ends(g, p, a2);
        const std::int32_t vA2 = g.LVRTCV(A2), vB2 = g.LVRTCV(B2);
        if (partner(g, vA, vA2) && partner(g, vB, vB2))
          sink.periodic(f, p, b, {A, B}, {A2, B2});
        else if (partner(g, vA, vB2) && partner(g, vB, vA2))
          sink.periodic(f, p, b, {A, B}, {B2, A2});
      }
    }
  }
}

struct Counter {
  std::int64_t n = 0;
  void plain(std::int32_t, std::int32_t, std::array<std::int32_t, 2>) { n += 2; }
  void periodic(std::int32_t, std::int32_t, std::int32_t, std::array<std::int32_t, 2>, std::array<std::int32_t, 2>) {
    n += 4;
  }
};

// Appends the sub-faces in the order they are made.
class Maker {
 public:
  Maker(GridCounts& c, GridArrays& g) : c_(c), g_(g) {}

  // Face q+1 for A's end, q+2 for B's, both along the face's normal n.
  void plain(std::int32_t f, std::int32_t b, std::array<std::int32_t, 2> e) {
    const Vec3 PA = at(e[0]), PB = at(e[1]), M = (PA + PB) / 2.0, F = col3(g_.gface, f), n = col3(g_.area, f);
    const std::int32_t m = g_.lacell(g_.lcface(2, f)), q = c_.NCVFAC, d0 = c_.NALLCV;
    put(q + 1, e[0], d0 + 1, b, m, along(half_cross(F - M, PA - M), n), (PA + F + M) / 3.0);
    put(q + 2, e[1], d0 + 2, b, m, along(half_cross(F - M, PB - M), n), (M + F + PB) / 3.0);
    grow(2);
  }

  // Faces q+4 (A) and q+3 (B) on face f, q+2 (A*) and q+1 (B*) on its
  // partner p, paired q+4 with q+2 and q+3 with q+1.
  void periodic(std::int32_t f, std::int32_t p, std::int32_t b, std::array<std::int32_t, 2> e,
                std::array<std::int32_t, 2> es) {
    const Vec3 PA = at(e[0]), PB = at(e[1]), M = (PA + PB) / 2.0, F = col3(g_.gface, f), n = col3(g_.area, f);
    const Vec3 QA = at(es[0]), QB = at(es[1]), M2 = (QA + QB) / 2.0, F2 = col3(g_.gface, p), n2 = col3(g_.area, p);
    const std::int32_t m = g_.lacell(g_.lcface(2, f)), bp = g_.lbface(1, p), q = c_.NCVFAC, d0 = c_.NALLCV;
    put(q + 4, e[0], d0 + 4, b, m, along(half_cross(F - M, PA - M), n), (PA + F + M) / 3.0);
    put(q + 3, e[1], d0 + 3, b, m, along(half_cross(F - M, PB - M), n), (M + F + PB) / 3.0);
    put(q + 2, es[0], d0 + 2, bp, m, along(half_cross(F2 - M2, QA - M2), n2), (QA + F2 + M2) / 3.0);
    put(q + 1, es[1], d0 + 1, bp, m, along(half_cross(F2 - M2, QB - M2), n2), (F2 + QB + M2) / 3.0);
    const std::int32_t k = q - c_.NEDGE;
    g_.LCYCSF(k + 4) = k + 2;
    g_.LCYCSF(k + 2) = k + 4;
    g_.LCYCSF(k + 3) = k + 1;
    g_.LCYCSF(k + 1) = k + 3;
    grow(4);
  }

 private:
  Vec3 at(std::int32_t cv) const { return col3(g_.cord, g_.LVRTCV(cv)); }
  static HalfCross along(HalfCross t, const Vec3& n) {
    if (dot(t.c, n) < 0.0) t.c = -t.c;
    return t;
  }
  void put(std::int32_t face, std::int32_t cv, std::int32_t dummy, std::int32_t domain, std::int32_t material,
           const HalfCross& t, const Vec3& centre) {
    set_col3(g_.SFAREA, face, t.c / t.m);
    g_.SFAREA(4, face) = t.m;
    set_col3(g_.SFCENT, face, centre);
    g_.LVEDGE(1, face) = cv;
    g_.LVEDGE(2, face) = dummy;
    g_.LBCSSF(face - c_.NEDGE) = domain;
    g_.LMAT(dummy) = material;
  }
  void grow(std::int32_t n) {
    c_.NSSFBC += n;
    c_.NCVFAC += n;
    c_.NALLCV += n;
  }

  GridCounts& c_;
  GridArrays& g_;
};

}  // namespace

std::int64_t count_boundary_subfaces(const GridCounts& c, const GridArrays& g) {
  Counter n;
  each_boundary_edge(c, g, false, n);
  return n.n;
}

// Per edge (A, B) of a boundary face f with centre F and unit normal n,
// M = (PA + PB)/2: sub-faces (M, F, PA) and (M, F, PB), area vectors
// (F - M) x (P - M)/2 turned along n, centres (PA + F + M)/3 and
// (M + F + PB)/3; on a periodic pair the same on the partner face, centres
// (QA* + F' + M')/3 and (F' + QB* + M')/3.
void make_boundary_subfaces(GridCounts& c, GridArrays& g) {
  c.NSSFBC = 0;
  c.NCVFAC = c.NEDGE;
  c.NALLCV = c.NCV;
  Maker make(c, g);
  each_boundary_edge(c, g, true, make);
}

}  // namespace pre
