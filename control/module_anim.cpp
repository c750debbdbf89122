#include "module_anim.hpp"

#include <algorithm>
#include <span>

#include "control/build.hpp"
#include "control/control_file.hpp"
#include "control/error_stop.hpp"
#include "control/nml_check.hpp"
#include "runtime/namelist.hpp"
#include "runtime/stop.hpp"

namespace module_anim {
namespace {

runtime::NamelistGroup group_keys() {
  runtime::NamelistGroup g("ANIMATION");
  g.bind("ANIM", ANIM);
  g.bind("ANIM_UVW", ANIM_UVW);
  g.bind("ANIM_P", ANIM_P);
  g.bind("ANIM_R", ANIM_R);
  g.bind("ANIM_T", ANIM_T);
  g.bind("ANIM_RANS", std::span<std::int32_t>(ANIM_RANS));
  g.bind("ANIM_COMP", std::span<std::int32_t>(ANIM_COMP));
  return g;
}

// Writes: the tables sized by the counts and the switches, all 0.
void clear(int nransno, int ncomp) {
  anim_rans.allocate(runtime::bounds(std::max(nransno, 0)));
  anim_comp.allocate(runtime::bounds(std::max(ncomp, 0)));
  ANIM_RANS.fill(0);
  ANIM_COMP.fill(0);
  anim_on = anim_uvw = anim_p = anim_r = anim_t = 0;
}

// Reads: the keys. Writes: the switches; a table takes the first positions
// of its key, as many as it has and the key holds.
void copy() {
  anim_on = ANIM;
  anim_uvw = ANIM_UVW;
  anim_p = ANIM_P;
  anim_r = ANIM_R;
  anim_t = ANIM_T;
  const auto take = [](runtime::farray<std::int32_t, 1>& table, const std::array<std::int32_t, mkey>& key) {
    const std::int64_t n = std::min<std::int64_t>(table.size(), mkey);
    for (std::int64_t k = 1; k <= n; ++k) table(k) = key[static_cast<std::size_t>(k - 1)];
  };
  take(anim_rans, ANIM_RANS);
  take(anim_comp, ANIM_COMP);
}

}  // namespace

void inputdata(int ifli, int /*lunit*/, int eunit, int nransno, int ncomp, int& /*ierr*/) {
  clear(nransno, ncomp);
  runtime::NamelistFile& file = control::control_file(ifli);
  file.rewind();
  const int status = file.read(group_keys());
  if (status < 0) return;  // no group: every switch stays 0
  int ierr = 0;
  control::nml_errmsg0(eunit, status, "animation", ierr);
  if (ierr != 0) {
    if (control::pre_build()) runtime::stop_text("module_anim", 1);
    error_stop(1, "module_anim");
  }
  copy();
}

void reset() {
  ANIM = ANIM_UVW = ANIM_P = ANIM_R = ANIM_T = 0;
  ANIM_RANS.fill(0);
  ANIM_COMP.fill(0);
  anim_on = anim_uvw = anim_p = anim_r = anim_t = 0;
  anim_rans.deallocate();
  anim_comp.deallocate();
}

}  // namespace module_anim
