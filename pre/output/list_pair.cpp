#include <cmath>
#include <new>
#include <stdexcept>

#include "control/module_boundary.hpp"
#include "control/units.hpp"
#include "pre/output/output.hpp"
#include "pre/stages.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace pre {
namespace {

// The grid faces f = NIFACE..NFACE with a domain lbface(1, f) = b > 0,
// grouped by domain, ascending within one, with their centres.
Units face_units(const GridCounts& c, const GridArrays& g) {
  const std::int32_t nb = module_boundary::NBCDOM;
  Units u;
  u.end.assign(static_cast<std::size_t>(nb) + 1, 0);
  const auto domain_of = [&](std::int32_t f) {
    const std::int32_t b = g.lbface(1, f);
    return b >= 1 && b <= nb ? b : 0;
  };
  const std::int32_t first = std::max(c.NIFACE, 1);
  for (std::int32_t f = first; f <= c.NFACE; ++f)
    if (const std::int32_t b = domain_of(f); b != 0) ++u.end[static_cast<std::size_t>(b)];
  for (std::int32_t b = 1; b <= nb; ++b) u.end[static_cast<std::size_t>(b)] += u.end[static_cast<std::size_t>(b - 1)];
  std::vector<std::int64_t> at(u.end.begin(), u.end.end() - 1);
  u.unit.resize(static_cast<std::size_t>(u.end.back()));
  u.centre.resize(u.unit.size());
  for (std::int32_t f = first; f <= c.NFACE; ++f)
    if (const std::int32_t b = domain_of(f); b != 0) {
      const auto i = static_cast<std::size_t>(at[static_cast<std::size_t>(b - 1)]++);
      u.unit[i] = f;
      u.centre[i] = {g.gface(1, f), g.gface(2, f), g.gface(3, f)};
    }
  return u;
}

void write_counts(int unit, std::string_view label, const TouchTally& t, bool both) {
  runtime::ListRecord r;
  r << label << static_cast<std::int32_t>(t.examined);
  if (both) r << static_cast<std::int32_t>(t.matched);
  runtime::units::write(unit, r.str());
}

}  // namespace
}  // namespace pre

// Reads c.NIFACE, c.NFACE, g.lbface(1, ·), g.gface, the kinds, names and
// offsets of the domains; sets g.lbface(2, ·) of the touch-inlets' faces
// and c.npair_touch. The touch-inlet pairing on the grid faces; before the
// first distance test the first pair's centre differences as a help for
// the offset keys.
void list_pair(const GridSizes&, GridCounts& c, GridArrays& g) {
  using namespace pre;
  try {
    const Units u = face_units(c, g);
    const auto partner = [&](std::int32_t f) -> std::int32_t& { return g.lbface(2, f); };
    const auto offset_help = [](const Point3& a, const Point3& s) {
      runtime::units::list(control::log_unit, "    ###    The first CV OFFSET: ", " X_offset= ", std::abs(a[0] - s[0]),
                           " Y_offset= ", std::abs(a[1] - s[1]), " Z_offset= ", std::abs(a[2] - s[2]));
    };
    const TouchTally t = pair_touch_inlets(u, "list_pair", partner, offset_help);
    if (t.matched != t.examined) {
      write_counts(control::err_unit, " ERR: touch BC NOT matched in list_pair", t, true);
      runtime::units::list(control::err_unit, " Check offset value of touch-inlet BC in fort.1");
      touch_not_matched(u, partner);
    }
    write_counts(control::log_unit, "    ###    TOUCH-INLET BC FACE NUMBER : ", t, false);
    c.npair_touch = static_cast<std::int32_t>(t.matched);
  } catch (const std::bad_alloc&) {
    runtime::stop_text("stop at allocating LBC_SSF(:) in list_touch_inlet", 1);
  } catch (const std::length_error&) {
    runtime::stop_text("stop at allocating LBC_SSF(:) in list_touch_inlet", 1);
  }
}
