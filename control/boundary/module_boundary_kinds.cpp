// The boundary reader's processing of each kind: the kind codes, the partner
// names of paired kinds, rotation matrices, and the condition words of the
// wall-type kinds before their plan.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "control/boundary/module_boundary_group.hpp"
#include "control/build.hpp"
#include "control/error_stop.hpp"
#include "control/module_boundary.hpp"
#include "control/nml_check.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace module_boundary::group {
namespace {

using runtime::units::list;

constexpr std::string_view stop_name = "module_boundary/inputdata";

// A partner name that is missing: the solver's build ends the run, the
// preprocessor's build ends the reader (false).
bool missing_partner(std::string_view stop_text) {
  if (control::pre_build()) return false;
  error_stop(1, stop_text);
}

// Rotation by ROT(4) degrees about the axis ROT(1:3), row after row, into
// entries 1 to 9 of the domain's first time-table column; the identity when
// the angle or the axis is zero.
void rotation_matrix(const Context& c) {
  const double ax = c.key.ROT[0];
  const double ay = c.key.ROT[1];
  const double az = c.key.ROT[2];
  const double len = std::sqrt(ax * ax + ay * ay + az * az);
  const double theta = c.key.ROT[3] / 45.0 * std::numbers::pi / 4.0;
  double r[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  if (std::min(std::abs(theta), len) > 0.0) {
    const double ux = ax / len;
    const double uy = ay / len;
    const double uz = az / len;
    const double co = std::cos(theta);
    const double si = std::sin(theta);
    const double t = 1.0 - co;
    const double m[9] = {co + ux * ux * t,      ux * uy * t - uz * si, ux * uz * t + uy * si,
                         uy * ux * t + uz * si, co + uy * uy * t,      uy * uz * t - ux * si,
                         uz * ux * t - uy * si, uz * uy * t + ux * si, co + uz * uz * t};
    std::copy(std::begin(m), std::end(m), std::begin(r));
  }
  const int col = bc_time_idx(c.k - 1) + 1;
  for (int e = 1; e <= 9; ++e) bc_value_tab(e, col) = r[e - 1];
}

bool periodic(Context& c) {
  if (c.key.NAME2.is_blank()) {
    list(c.eunit, " EER: Boundary no. ", c.key.NO, " is periodic boundary", " its counter-BCs name must be defined");
    list(c.eunit, " Please input the name corresponding to grid file");
    if (!missing_partner(stop_name)) return false;
  }
  rotation_matrix(c);
  bc_kind_table(0, c.k) = kind_periodic;
  return true;
}

bool touchinlet(Context& c) {
  const bool pre = control::pre_build();
  if (c.key.NAME2.is_blank()) {
    list(c.eunit, " EER: Boundary no. ", c.key.NO, " is touch-inlet boundary",
         " its touching BC name must be specified by name2");
    list(c.eunit, pre ? " Input the name corresponding to grid file" : " Input the name corresponding to gridfile");
    if (!missing_partner(stop_name)) return false;
  }
  if (!pre) {
    if (c.key.NAME2.adjustl() == c.key.NAME.adjustl()) {
      list(c.eunit, " EER: Boundary name2: ", c.key.NAME2.adjustl());
      list(c.eunit, " BC can not touch itself ");
      error_stop(1, stop_name);
    }
    rotation_matrix(c);
  }
  bc_kind_table(0, c.k) = kind_touchinlet;
  return true;
}

// One condition word against its list. Writes: the full list word into the
// key and the code into row `row` of the kind table; the lines of a word
// that matches none or several. False after such a fault.
template <std::size_t N>
bool condition_word(Context& c, runtime::fstr<10>& word, std::string_view name,
                    const std::array<std::string_view, N>& words, int row) {
  const int code = control::nml_keyword(word.view(), words, word_width);
  int bad = 0;
  control::nml_chkchr0(c.eunit, name, word.view(), code, bad);
  if (bad != 0) return false;
  word = words[static_cast<std::size_t>(code - 1)];
  bc_kind_table(row, c.k) = code;
  return true;
}

// The firewall of the preprocessor's build: code -7, a "Neumann"
// temperature, and its own checks before the wall plan.
void firewall_pre(Context& c) {
  bc_kind_table(0, c.k) = kind_firewall_pre;
  if (!(c.key.TEMP == "Neumann")) {
    list(c.eunit, " ### EER: firewall must be use neumann condition");
    runtime::stop_text("Stop at module_boundary", 1);
  }
  chk_time(c);
  chk_series(c, 1, "t", c.key.T);
  chk_block(c, 1, c.ncomp, "ys", c.key.YS.data());
  chk_absent(c, "p(1)", c.key.P[0]);
}

bool wall_type(Context& c, bool& has_firewall) {
  const bool pre = control::pre_build();
  if (c.kind_word == w_firewall) {
    if (pre)
      firewall_pre(c);
    else
      has_firewall = true;
  }
  if (c.kind_word == w_interface) {
    bc_kind_table(0, c.k) = kind_interface;
    if (c.key.NAME2.is_blank()) {
      list(c.eunit, " EER: Boundary no. ", c.key.NO, " is [interface] boundary",
           " its pair BC name must be specified by [name2]");
      list(c.eunit, " Set [name2] in fort.1 , corresponding to grid file");
      if (!missing_partner("boundary/module")) return false;
    }
  }
  // Every word is matched and reported before the reader ends, so one run
  // shows every bad word of the group.
  if (!c.scalar) c.key.RANS = "";
  bool ok = condition_word(c, c.key.VEL, "vel", vel_words, 1);
  ok = condition_word(c, c.key.TEMP, "temp", heat_words, 2) && ok;
  ok = condition_word(c, c.key.CONC, "conc", heat_words, 3) && ok;
  if (c.scalar) ok = condition_word(c, c.key.RANS, "rans", rans_words, 4) && ok;
  if (!ok) return false;
  return wall_plan(c);
}

}  // namespace

bool process_kind(Context& c, bool& has_firewall) {
  switch (c.kind_word) {
    case w_symmetric:
      bc_kind_table(0, c.k) = kind_symmetric;
      return true;
    case w_periodic:
      return periodic(c);
    case w_touchinlet:
      return touchinlet(c);
    case w_inlet:
    case w_outlet:
      return flow_plan(c);
    case w_static:
    case w_stagnation:
      return pressure_plan(c);
    default:
      return wall_type(c, has_firewall);
  }
}

}  // namespace module_boundary::group
