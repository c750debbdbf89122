#include <cmath>
#include <cstdint>
#include <string>

#include "control/module_boundary.hpp"
#include "control/units.hpp"
#include "pre/lists/boundary_domains.hpp"
#include "pre/output/output.hpp"
#include "runtime/listio.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace pre {
namespace {

using module_boundary::bc_name;
using runtime::units::list;

constexpr double tolerance = 1.0e-7;

std::int64_t units_of(const Units& u, std::int32_t b) {
  return u.end[static_cast<std::size_t>(b)] - u.end[static_cast<std::size_t>(b - 1)];
}

// Length of the offset vector of domain k.
double offset_length(std::int32_t k) {
  const double x = module_boundary::bc_offset(k, 1), y = module_boundary::bc_offset(k, 2),
               z = module_boundary::bc_offset(k, 3);
  return std::sqrt(x * x + y * y + z * z);
}

// The units of touch-inlet k against those of partner m: each unit a of k
// in order is examined; the units s of m whose centres lie at the offset's
// length D from a's, | |x_a - x_s| - D | < tolerance, are its partners: one
// is entered, a second (or one when a has a partner already) stops.
void pair_with(const Units& u, std::int32_t k, std::int32_t m, std::string_view caller,
               const std::function<std::int32_t&(std::int32_t)>& partner,
               const std::function<void(const Point3&, const Point3&)>& before_first, bool& first,
               TouchTally& t) {
  const auto b0 = static_cast<std::size_t>(u.end[static_cast<std::size_t>(k - 1)]);
  const auto m0 = static_cast<std::size_t>(u.end[static_cast<std::size_t>(m - 1)]);
  const auto n = static_cast<std::size_t>(units_of(u, k));
  if (n == 0) return;
  if (first && before_first) before_first(u.centre[b0], u.centre[m0]);
  first = false;
  const runtime::spatial::NearestIndex index(std::span<const Point3>(u.centre.data() + m0, n));
  const double D = offset_length(k);
  std::vector<std::int64_t> hits;
  for (std::size_t i = 0; i < n; ++i) {
    ++t.examined;
    hits.clear();
    index.within_shell(u.centre[b0 + i], D, tolerance, hits);
    if (hits.empty()) continue;
    std::int32_t& p = partner(u.unit[b0 + i]);
    if (p != 0 || hits.size() > 1) runtime::stop_text(caller, 1);
    p = u.unit[m0 + static_cast<std::size_t>(hits.front())];
    ++t.matched;
  }
}

}  // namespace

bool names_match(const runtime::fstr<80>& a, const runtime::fstr<80>& b) { return a.adjustl() == b.adjustl(); }

void domain_line(runtime::ListRecord& r, std::int32_t k) {
  r << " NO.= " << module_boundary::bc_no(k) << " NAME= " << domain_name(k);
}

// Reads NBCDOM, the kind table, NAME, NAME2, the offsets; sets the partners
// of the touch-inlets' units. For every touch-inlet k (kind -6) in order:
// first every other domain m with as many units whose NAME matches k's
// NAME2 (pair_with), then any such m whose NAME2 matches k's NAME2 stops
// the run ("Vice BC (name2)"); a touch-inlet with no partner domain stops.
TouchTally pair_touch_inlets(const Units& u, std::string_view caller,
                             const std::function<std::int32_t&(std::int32_t)>& partner,
                             const std::function<void(const Point3&, const Point3&)>& before_first) {
  const std::int32_t nb = module_boundary::NBCDOM;
  const int eu = control::err_unit;
  TouchTally t;
  bool first = true;
  for (std::int32_t k = 1; k <= nb; ++k) {
    if (module_boundary::bc_kind_table(0, k) != module_boundary::kind_touchinlet) continue;
    const runtime::fstr<80>& name2 = bc_name(k, 2);
    int partners = 0;
    for (int c = 1; c <= 2; ++c)
      for (std::int32_t m = 1; m <= nb; ++m) {
        if (m == k || units_of(u, m) != units_of(u, k) || !names_match(bc_name(m, c), name2)) continue;
        if (c == 2) {
          list(eu, " ERR: In Touch-Inlet, Vice BC (name2) must be defined by", " other Main BC (name)");
          if (caller == "list_pair") runtime::stop_plain(1);
          runtime::stop_text("at list_touch_inlet", 1);
        }
        ++partners;
        pair_with(u, k, m, caller, partner, before_first, first, t);
      }
    if (partners > 0) continue;
    runtime::ListRecord r;
    r << " ERR: Touch-Inlet BC without partner BC:";
    domain_line(r, k);
    r << " NAME2= " << std::string(name2.adjustl().trim());
    runtime::units::write(eu, r.str());
    runtime::ListRecord n;
    n << " ERR: no other BC has that name and as many faces:" << static_cast<std::int32_t>(units_of(u, k));
    runtime::units::write(eu, n.str());
    runtime::stop_plain(1);
  }
  return t;
}

void touch_not_matched(const Units& u, const std::function<std::int32_t&(std::int32_t)>& partner) {
  for (std::int32_t k = 1; k <= module_boundary::NBCDOM; ++k) {
    if (module_boundary::bc_kind_table(0, k) != module_boundary::kind_touchinlet) continue;
    std::int32_t left = 0;
    for (std::int64_t i = u.end[static_cast<std::size_t>(k - 1)]; i < u.end[static_cast<std::size_t>(k)]; ++i)
      if (partner(u.unit[static_cast<std::size_t>(i)]) == 0) ++left;
    if (left == 0) continue;
    runtime::ListRecord r;
    r << " ERR: Touch-Inlet BC faces without partner:";
    domain_line(r, k);
    r << left;
    runtime::units::write(control::err_unit, r.str());
  }
  runtime::stop_plain(1);
}

}  // namespace pre
