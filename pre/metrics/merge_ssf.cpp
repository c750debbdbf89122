#include <span>
#include <stdexcept>
#include <vector>

#include "pre/lists/work_storage.hpp"
#include "pre/metrics/metrics.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace pre {
namespace {

using runtime::units::console;
using runtime::units::list;

// Cosine above which a sub-face joins its group's first member.
constexpr double same_facet = 0.95;

// The sub-faces of each boundary control volume in increasing order: those
// of cvs[i] are subfaces[ip[i] .. ip[i+1]).
struct ByControlVolume {
  std::vector<std::int32_t> cvs;
  std::vector<std::int64_t> ip;
  std::vector<std::int32_t> subfaces;
};

ByControlVolume index_by_control_volume(const GridCounts& c, const GridArrays& g) {
  std::vector<std::int64_t> count = work_vector<std::int64_t>(c.NCV + 1, "Error-1: allocation in Merge_SSF");
  for (std::int32_t k = 1; k <= c.NSSFBC; ++k) ++count[static_cast<std::size_t>(g.LVEDGE(1, c.NEDGE + k))];
  ByControlVolume r;
  std::int64_t nb = 0;
  for (std::int32_t cv = 1; cv <= c.NCV; ++cv) nb += count[static_cast<std::size_t>(cv)] > 0 ? 1 : 0;
  r.cvs = work_vector<std::int32_t>(nb, "Error-3: allocation in Merge_SSF");
  std::vector<std::int64_t> position = work_vector<std::int64_t>(c.NCV + 1, "Error-3: allocation in Merge_SSF");
  r.ip = work_vector<std::int64_t>(nb + 1, "Error-4: allocation in Merge_SSF");
  std::int64_t i = 0;
  for (std::int32_t cv = 1; cv <= c.NCV; ++cv) {
    const std::int64_t n = count[static_cast<std::size_t>(cv)];
    if (n == 0) continue;
    r.cvs[static_cast<std::size_t>(i)] = cv;
    position[static_cast<std::size_t>(cv)] = i;
    r.ip[static_cast<std::size_t>(i + 1)] = r.ip[static_cast<std::size_t>(i)] + n;
    ++i;
  }
  r.subfaces = work_vector<std::int32_t>(c.NSSFBC, "Error-4: allocation in Merge_SSF");
  std::vector<std::int64_t> at(r.ip.begin(), r.ip.end() - 1);
  for (std::int32_t k = 1; k <= c.NSSFBC; ++k) {
    const std::int64_t p = position[static_cast<std::size_t>(g.LVEDGE(1, c.NEDGE + k))];
    r.subfaces[static_cast<std::size_t>(at[static_cast<std::size_t>(p)]++)] = k;
  }
  return r;
}

// A merged sub-face.
struct Merged {
  Vec3 normal, centre;
  double area = 0.0;
  std::int32_t cv = 0;
};

// Groups the sub-faces of one control volume: the first unassigned one
// seeds group g (label -g) and takes every later unassigned one of its
// domain whose unit normal lies within the cosine of its own. Each group
// becomes a merged sub-face; map(k) := its number.
void merge_control_volume(const GridCounts& c, const GridArrays& g, std::int32_t cv,
                          std::span<const std::int32_t> members, std::vector<std::int32_t>& label,
                          std::vector<Merged>& merged, std::vector<std::int32_t>& map) {
  const std::size_t m = members.size();
  auto unit = [&](std::int32_t k) { return col3(g.SFAREA, c.NEDGE + k); };
  label.assign(m, 0);
  std::int32_t ngroup = 0;
  for (std::size_t a = 0; a < m; ++a) {
    if (label[a] != 0) continue;
    label[a] = -(++ngroup);
    const std::int32_t seed = members[a];
    const Vec3 us = unit(seed);
    for (std::size_t b = a + 1; b < m; ++b)
      if (label[b] == 0 && g.LBCSSF(members[b]) == g.LBCSSF(seed) && dot(unit(members[b]), us) > same_facet)
        label[b] = label[a];
  }
  for (std::int32_t group = 1; group <= ngroup; ++group) {
    Vec3 S, weighted;
    double total = 0.0;
    const auto n = static_cast<std::int32_t>(merged.size() + 1);
    for (std::size_t a = 0; a < m; ++a) {
      if (label[a] != -group) continue;
      const std::int32_t k = members[a], f = c.NEDGE + k;
      const double A = g.SFAREA(4, f);
      S += A * unit(k);
      weighted += A * col3(g.SFCENT, f);
      total += A;
      map[static_cast<std::size_t>(k)] = n;
    }
    const double s = norm(S);
    merged.push_back({S / s, weighted / total, s, cv});
  }
}

// The domain and partner of each merged sub-face from its members: all
// members must agree.
void domains_and_partners(const GridCounts& c, const GridArrays& g, const std::vector<std::int32_t>& map,
                          std::vector<std::int32_t>& domain, std::vector<std::int32_t>& partner) {
  for (std::int32_t k = 1; k <= c.NSSFBC; ++k) {
    const auto j = static_cast<std::size_t>(map[static_cast<std::size_t>(k)]);
    const std::int32_t old = g.LCYCSF(k);
    const std::int32_t q = old >= 1 && old <= c.NSSFBC ? map[static_cast<std::size_t>(old)] : 0;
    if (domain[j] == 0) {
      domain[j] = g.LBCSSF(k);
    } else if (domain[j] != g.LBCSSF(k)) {
      list(console, " ### EER: Same IBFNEW NO.,diff nb in Merge_SSF");
      runtime::stop_text("in Merge_SSF -1- ", 1);
    }
    if (partner[j] == 0) {
      partner[j] = q;
    } else if (partner[j] != q) {
      list(console, " ### EER: Contact to your Supportor");
      runtime::stop_text("in Merge_SSF -2- ", 1);
    }
  }
}

}  // namespace

// Reads s, c.NEDGE, c.NCV, c.NSSFBC, g.LVEDGE, g.SFAREA, g.SFCENT, g.LBCSSF,
// g.LCYCSF, g.LMAT; sets them anew and c.NSSFBC, c.NCVFAC, c.NALLCV.
// A group of sub-faces (area A, unit normal u, centre x) becomes one:
// S = sum A u, area |S|, normal S/|S|, centre sum A x / sum A. The merged
// sub-faces are numbered by control volume, then by group; sub-face j
// joins control volume cv to dummy NCV + j of cv's material.
void Merge_SSF(const GridSizes& s, GridCounts& c, GridArrays& g) {
  const ByControlVolume by = index_by_control_volume(c, g);
  std::vector<std::int32_t> label;
  std::vector<Merged> merged;
  std::vector<std::int32_t> map = work_vector<std::int32_t>(c.NSSFBC + 1, "Error-9: allocation in Merge_SSF");
  try {
    merged.reserve(static_cast<std::size_t>(c.NSSFBC));
  } catch (const std::exception&) {
    runtime::stop_text("Error-8: allocation in Merge_SSF", 1);
  }
  for (std::size_t i = 0; i < by.cvs.size(); ++i) {
    const auto from = static_cast<std::size_t>(by.ip[i]), to = static_cast<std::size_t>(by.ip[i + 1]);
    const std::span<const std::int32_t> members(by.subfaces.data() + from, to - from);
    merge_control_volume(c, g, by.cvs[i], members, label, merged, map);
  }
  const auto n = static_cast<std::int32_t>(merged.size());
  std::vector<std::int32_t> domain = work_vector<std::int32_t>(n + 1, "Error-10: allocation in Merge_SSF");
  std::vector<std::int32_t> partner = work_vector<std::int32_t>(n + 1, "Error-10: allocation in Merge_SSF");
  domains_and_partners(c, g, map, domain, partner);

  for (std::int32_t f = c.NEDGE + 1; f <= s.MEDGE; ++f) {
    for (int i = 1; i <= 4; ++i) g.SFAREA(i, f) = 0.0;
    for (int i = 1; i <= 3; ++i) g.SFCENT(i, f) = 0.0;
    g.LVEDGE(1, f) = g.LVEDGE(2, f) = 0;
  }
  for (std::int32_t cv = c.NCV + 1; cv <= s.MVRTX; ++cv) g.LMAT(cv) = 0;
  g.LBCSSF.fill(0);
  g.LCYCSF.fill(0);
  for (std::int32_t j = 1; j <= n; ++j) {
    const Merged& x = merged[static_cast<std::size_t>(j - 1)];
    const std::int32_t f = c.NEDGE + j;
    set_col3(g.SFAREA, f, x.normal);
    g.SFAREA(4, f) = x.area;
    set_col3(g.SFCENT, f, x.centre);
    g.LVEDGE(1, f) = x.cv;
    g.LVEDGE(2, f) = c.NCV + j;
    g.LMAT(c.NCV + j) = g.LMAT(x.cv);
    g.LBCSSF(j) = domain[static_cast<std::size_t>(j)];
    g.LCYCSF(j) = partner[static_cast<std::size_t>(j)];
  }
  c.NSSFBC = n;
  c.NCVFAC = c.NEDGE + n;
  c.NALLCV = c.NCV + n;
}

}  // namespace pre
