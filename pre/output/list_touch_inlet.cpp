#include <array>
#include <new>
#include <stdexcept>

#include "control/module_boundary.hpp"
#include "control/units.hpp"
#include "pre/lists/work_storage.hpp"
#include "pre/output/output.hpp"
#include "pre/stages.hpp"

namespace pre {
namespace {

using module_boundary::BC_SSFIDX;
using runtime::units::list;

constexpr double coincident = 1.0e-7;

// A count as the 32-bit counts are written (8 bytes only beyond them).
void put_count(runtime::ListRecord& r, std::int64_t n) {
  if (n >= INT32_MIN && n <= INT32_MAX)
    r << static_cast<std::int32_t>(n);
  else
    r << n;
}

Point3 centre(const rarr2& a, std::int64_t f) { return {a(1, f), a(2, f), a(3, f)}; }

// The sub-faces of list (grouped as BC_SSFIDX says) with their centres.
Units subface_units(const GridCounts& c, const GridArrays& g, std::vector<std::int32_t> list) {
  Units u;
  u.unit = std::move(list);
  for (std::int32_t b = 0; b <= module_boundary::NBCDOM; ++b) u.end.push_back(BC_SSFIDX(b));
  u.centre.reserve(u.unit.size());
  for (const std::int32_t k : u.unit) u.centre.push_back(centre(g.SFCENT, c.NEDGE + k));
  return u;
}

// Every own-side sub-face a (LBCSSF(a) >= 0, no partner yet) of an
// interface domain b takes the last coincident far-side sub-face s
// (LBCSSF(s) = -b, no partner), |SFCENT(a) - SFCENT(s)| < 1e-7; returns the
// number of coincident pairs; `left` receives each domain with own-side
// sub-faces left without a partner and their number.
std::int64_t pair_interfaces(const Units& u, GridArrays& g, std::vector<std::array<std::int32_t, 2>>& left_over) {
  std::int64_t n = 0;
  std::vector<std::int64_t> hits;
  for (std::int32_t b = 1; b <= module_boundary::NBCDOM; ++b) {
    if (module_boundary::bc_kind_table(0, b) != module_boundary::kind_interface) continue;
    const auto b0 = static_cast<std::size_t>(u.end[static_cast<std::size_t>(b - 1)]);
    const auto b1 = static_cast<std::size_t>(u.end[static_cast<std::size_t>(b)]);
    std::vector<std::int32_t> far;
    std::vector<Point3> at;
    for (std::size_t j = b0; j < b1; ++j) {
      const std::int32_t s = u.unit[j];
      if (g.LCYCSF(s) == 0 && g.LBCSSF(s) == -b) {
        far.push_back(s);
        at.push_back(u.centre[j]);
      }
    }
    const runtime::spatial::NearestIndex index(at);
    std::int32_t left = 0;
    for (std::size_t i = b0; i < b1; ++i) {
      const std::int32_t a = u.unit[i];
      if (g.LBCSSF(a) < 0 || g.LCYCSF(a) != 0) continue;
      hits.clear();
      index.within_shell(u.centre[i], 0.0, coincident, hits);
      n += static_cast<std::int64_t>(hits.size());
      if (hits.empty())
        ++left;
      else
        g.LCYCSF(a) = far[static_cast<std::size_t>(hits.back())];
    }
    if (left > 0) left_over.push_back({b, left});
  }
  return n;
}

[[noreturn]] void interfaces_not_matched(const std::vector<std::array<std::int32_t, 2>>& left_over) {
  for (const auto& [b, left] : left_over) {
    runtime::ListRecord r;
    r << " ERR: Interface BC faces without partner:";
    domain_line(r, b);
    r << left;
    runtime::units::write(control::err_unit, r.str());
  }
  runtime::stop_plain(1);
}

}  // namespace
}  // namespace pre

// Reads c.NSSFBC, c.NEDGE, g.LBCSSF, g.SFCENT, the kinds, names and offsets
// of the domains; sets g.LCYCSF and BC_SSFIDX.
// First index: domain b at the positions of LBCSSF = b; the touch-inlets
// paired on it. Second index: domain b at the positions of |LBCSSF| = b,
// periodic domains none; BC_SSFIDX keeps it.
void list_touch_inlet(const GridSizes&, const GridCounts& c, GridArrays& g) {
  using namespace pre;
  try {
    Units u = subface_units(c, g, group_subfaces(c.NSSFBC, g.LBCSSF, DomainRule::signed_number));
    const auto partner = [&](std::int32_t k) -> std::int32_t& { return g.LCYCSF(k); };
    const TouchTally t = pair_touch_inlets(u, "list_touch_inlet", partner, {});
    if (t.matched != t.examined) {
      runtime::ListRecord r;
      r << " ERR: touch BC NOT matched ";
      put_count(r, t.examined);
      put_count(r, t.matched);
      runtime::units::write(control::err_unit, r.str());
      touch_not_matched(u, partner);
    }
    count_record(control::log_unit, "    ###    TOUCH-INLET PAIR-BC FACE NUMBER : ", t.matched);

    u = subface_units(c, g, group_subfaces(c.NSSFBC, g.LBCSSF, DomainRule::both_sides));
    std::vector<std::array<std::int32_t, 2>> left_over;
    const std::int64_t n = pair_interfaces(u, g, left_over);
    if (n > 0) count_record(control::log_unit, "    ###    INNTERFACE BC Number : ", n);
    if (!left_over.empty()) interfaces_not_matched(left_over);
  } catch (const std::bad_alloc&) {
    runtime::stop_text("stop at allocating LBC_SSF(:) in list_touch_inlet", 1);
  } catch (const std::length_error&) {
    runtime::stop_text("stop at allocating LBC_SSF(:) in list_touch_inlet", 1);
  }
}
