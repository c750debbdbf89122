#include <algorithm>
#include <set>

#include "control/module_boundary.hpp"
#include "control/units.hpp"
#include "pre/lists/work_storage.hpp"
#include "pre/output/output.hpp"

namespace pre {
namespace {

using runtime::units::list;

constexpr const char* no_room = "stop at allocating MAT_CV(:) in list_material";

std::vector<std::int32_t> zeros(std::int64_t n) { return work_vector<std::int32_t>(n, no_room); }

// Position of material number v in MAT_NO(1..NMAT), 0 when it is not there.
struct Positions {
  const std::vector<std::int32_t>& no;
  std::int32_t operator()(std::int32_t v) const {
    const auto it = std::lower_bound(no.begin() + 1, no.end(), v);
    return it != no.end() && *it == v ? static_cast<std::int32_t>(it - no.begin()) : 0;
  }
};

// The materials of control volumes 1..NCV in ascending order.
std::vector<std::int32_t> material_list(const GridCounts& c, const GridArrays& g) {
  std::set<std::int32_t> seen;
  for (std::int32_t i = 1; i <= c.NCV; ++i)
    if (i == 1 || g.LMAT(i) != g.LMAT(i - 1)) seen.insert(g.LMAT(i));
  std::vector<std::int32_t> no{0};
  no.insert(no.end(), seen.begin(), seen.end());
  return no;
}

// Steps of the control volumes: counts, checks, report, renumbering.
void order_volumes(const GridCounts& c, const GridArrays& g, std::int32_t NCVIN, MaterialOrder& o) {
  const std::int32_t n = o.NMAT;
  const Positions pos{o.MAT_NO};
  std::vector<std::int32_t> inner = zeros(n + 1), vertex = zeros(n + 1), dummy = zeros(n + 1);
  std::vector<std::int32_t> at(static_cast<std::size_t>(c.NALLCV) + 1, 0);
  for (std::int32_t i = 1; i <= c.NALLCV; ++i) {
    const std::int32_t m = pos(g.LMAT(i));
    at[static_cast<std::size_t>(i)] = m;
    if (m == 0) continue;
    const auto k = static_cast<std::size_t>(m);
    if (i <= NCVIN) ++inner[k];
    if (i <= c.NCV)
      ++vertex[k];
    else
      ++dummy[k];
  }
  for (std::int32_t m = 1; m <= n; ++m) {
    const auto k = static_cast<std::size_t>(m);
    o.MAT_NCVIDX[k] = o.MAT_NCVIDX[k - 1] + vertex[k];
    o.MAT_CVIDX[k] = o.MAT_NCVIDX[k - 1] + inner[k];
  }
  o.MAT_DCIDX[0] = o.MAT_NCVIDX[static_cast<std::size_t>(n)];
  for (std::int32_t m = 1; m <= n; ++m) {
    const auto k = static_cast<std::size_t>(m);
    o.MAT_DCIDX[k] = o.MAT_DCIDX[k - 1] + dummy[k];
  }
  const int eu = control::err_unit, lu = control::log_unit;
  if (o.MAT_NCVIDX[static_cast<std::size_t>(n)] != c.NCV) runtime::stop_text(" ### ERR: NCV", 1);
  if (o.MAT_DCIDX[static_cast<std::size_t>(n)] != c.NALLCV) {
    list(eu, " ### ERR: MAT_CVIDX(NMAT).ne.NALLCV", o.MAT_DCIDX[static_cast<std::size_t>(n)], c.NALLCV);
    runtime::stop_plain(1);
  }
  list(lu, "    ###    TOTAL MATERIAL NUMBER= ", n);
  for (std::int32_t m = 1; m <= n; ++m) {
    const auto k = static_cast<std::size_t>(m);
    list(lu, "    ###    MATERIAL CV NO.= (NCVIN)", o.MAT_NO[k], " => ", inner[k]);
    list(lu, "    ###    MATERIAL CV NO.= (NCV  )", o.MAT_NO[k], " => ", vertex[k]);
  }
  std::vector<std::int32_t> next_v(o.MAT_NCVIDX.begin(), o.MAT_NCVIDX.end() - 1);
  std::vector<std::int32_t> next_d(o.MAT_DCIDX.begin(), o.MAT_DCIDX.end() - 1);
  for (std::int32_t i = 1; i <= c.NALLCV; ++i) {
    const auto k = static_cast<std::size_t>(at[static_cast<std::size_t>(i)] - 1);
    const std::int32_t nw = i <= c.NCV ? ++next_v[k] : ++next_d[k];
    o.MAT_CV[static_cast<std::size_t>(nw)] = i;
    o.MAT_CVINV[static_cast<std::size_t>(i)] = nw;
  }
}

// Steps of the faces: counts, checks, report, renumbering.
void order_faces(const GridCounts& c, const GridArrays& g, MaterialOrder& o) {
  const std::int32_t n = o.NMAT;
  const Positions pos{o.MAT_NO};
  std::vector<std::int32_t> faces = zeros(n + 1), subfaces = zeros(n + 1);
  std::vector<std::int32_t> at(static_cast<std::size_t>(c.NCVFAC) + 1, 0);
  for (std::int32_t f = 1; f <= c.NCVFAC; ++f) {
    const std::int32_t m = pos(g.LMAT(g.LVEDGE(1, f)));
    at[static_cast<std::size_t>(f)] = m;
    if (m == 0) continue;
    ++faces[static_cast<std::size_t>(m)];
    if (f > c.NEDGE) ++subfaces[static_cast<std::size_t>(m)];
  }
  std::int32_t bcidx = 0;
  for (std::int32_t m = 1; m <= n; ++m) {
    const auto k = static_cast<std::size_t>(m);
    o.MAT_CFIDX[k] = o.MAT_CFIDX[k - 1] + faces[k];
    bcidx += subfaces[k];
  }
  const int eu = control::err_unit, lu = control::log_unit;
  const std::int32_t last = o.MAT_CFIDX[static_cast<std::size_t>(n)];
  if (last != c.NCVFAC) {
    list(eu, " ### ERR: MAT_CFIDX(NMAT).ne.NCVFAC", last, c.NCVFAC);
    runtime::stop_plain(1);
  }
  list(lu, "    ###    TOTAL MATERIAL NUMBER= ", n);
  for (std::int32_t m = 1; m <= n; ++m)
    list(lu, "    ###    MATERIAL CV-FACE NO.= ", o.MAT_NO[static_cast<std::size_t>(m)], " => ",
         o.MAT_CFIDX[static_cast<std::size_t>(m)]);
  if (bcidx != c.NSSFBC) {
    list(eu, " ### ERR: MAT_BCIDX(NMAT).ne.NSSFBC", bcidx, c.NSSFBC);
    runtime::stop_plain(1);
  }
  std::vector<std::int32_t> next(o.MAT_CFIDX.begin(), o.MAT_CFIDX.end() - 1);
  for (std::int32_t f = 1; f <= c.NCVFAC; ++f) {
    const std::int32_t nw = ++next[static_cast<std::size_t>(at[static_cast<std::size_t>(f)] - 1)];
    o.MAT_CF[static_cast<std::size_t>(nw)] = f;
    o.MAT_CFINV[static_cast<std::size_t>(f)] = nw;
  }
}

// The boundary lists and the material of each domain (and, for an
// interface, of the side across), checked.
void order_boundaries(const GridCounts& c, const GridArrays& g, MaterialOrder& o) {
  using namespace module_boundary;
  const std::vector<std::int32_t> subface = group_subfaces(c.NSSFBC, g.LBCSSF, DomainRule::signed_number);
  for (std::size_t j = 0; j < subface.size(); ++j)
    o.MAT_BC[j + 1] = o.MAT_CFINV[static_cast<std::size_t>(c.NEDGE + subface[j])];
  const int eu = control::err_unit;
  const auto material_of = [&](std::int32_t face) { return face >= 1 ? g.LMAT(g.LVEDGE(1, face)) : 0; };
  std::vector<std::array<std::int32_t, 2>> BC_MATNO(static_cast<std::size_t>(NBCDOM) + 1, {0, 0});
  for (std::int32_t b = 1; b <= NBCDOM; ++b) {
    std::array<std::int32_t, 2>& no = BC_MATNO[static_cast<std::size_t>(b)];
    const std::int32_t kind = bc_kind_table(0, b);
    for (std::int32_t k = BC_SSFIDX(b - 1) + 1; k <= BC_SSFIDX(b); ++k) {
      const std::int32_t face = o.MAT_CF[static_cast<std::size_t>(o.MAT_BC[static_cast<std::size_t>(k)])];
      const std::int32_t mat = material_of(face);
      const std::int32_t across = material_of(c.NEDGE + g.LCYCSF(face - c.NEDGE));
      if (mat != across && kind == kind_periodic) {
        list(eu, "  *** ERR *** NOT Supporting Case: ", "Peridoic BC belong to different material");
        runtime::stop_plain(1);
      }
      if (no[0] == 0) {
        no = {mat, kind == kind_interface ? across : mat};
        continue;
      }
      if (no[0] != mat) {
        list(eu, "  *** ERR ***  The One BC ", "cannot corss on different Materials ", no[0], mat, b);
        runtime::stop_text("list_material", 1);
      }
      if (kind == kind_interface && no[1] != 0 && no[1] != across) {
        list(eu, "  *** ERR *** Interface BC crosses two different materials", no[1], mat, b);
        runtime::stop_text("list_material", 1);
      }
    }
  }
  const Positions pos{o.MAT_NO};
  o.BC_MATIDX.assign(static_cast<std::size_t>(NBCDOM) + 1, {0, 0});
  for (std::int32_t b = 1; b <= NBCDOM; ++b)
    for (std::size_t col = 0; col < 2; ++col) {
      const std::int32_t v = BC_MATNO[static_cast<std::size_t>(b)][col];
      o.BC_MATIDX[static_cast<std::size_t>(b)][col] = v == 0 ? 0 : pos(v);
    }
}

}  // namespace

// Reads c.NCV, c.NALLCV, c.NEDGE, c.NSSFBC, c.NCVFAC, g.LMAT, g.LVEDGE,
// g.LBCSSF, g.LCYCSF, the kinds of the domains; sets BC_SSFIDX.
// MAT_NO: the distinct LMAT(1..NCV) ascending. Per material m: MAT_NCVIDX
// and MAT_DCIDX the running ends of its vertex (old <= NCV) and dummy
// (old > NCV, from NCV) control volumes, MAT_CVIDX(m) = MAT_NCVIDX(m-1) +
// its control volumes <= NCVIN, MAT_CFIDX the running ends of the faces f
// with LMAT(LVEDGE(1, f)) = MAT_NO(m); each block in ascending old order.
// MAT_BC: MAT_CFINV(NEDGE + k) of the sub-faces k of each domain b
// (LBCSSF(k) = b). A domain lies on one material (an interface: its
// partners on one more), a periodic pair on one.
MaterialOrder material_order(const GridCounts& c, const GridArrays& g, std::int32_t NCVIN) {
  MaterialOrder o;
  o.MAT_CV = zeros(std::int64_t{c.NALLCV} + 1);
  o.MAT_CVINV = zeros(std::int64_t{c.NALLCV} + 1);
  o.MAT_CF = zeros(std::int64_t{c.NCVFAC} + 1);
  o.MAT_CFINV = zeros(std::int64_t{c.NCVFAC} + 1);
  o.MAT_BC = zeros(std::int64_t{c.NSSFBC} + 1);
  o.MAT_NO = material_list(c, g);
  o.NMAT = static_cast<std::int32_t>(o.MAT_NO.size()) - 1;
  o.MAT_CVIDX = o.MAT_NCVIDX = o.MAT_DCIDX = o.MAT_CFIDX = zeros(std::int64_t{o.NMAT} + 1);
  order_volumes(c, g, NCVIN, o);
  order_faces(c, g, o);
  order_boundaries(c, g, o);
  return o;
}

}  // namespace pre
