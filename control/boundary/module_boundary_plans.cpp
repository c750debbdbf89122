// The value checks of the boundary groups that carry values, the three
// plans that order them (flow, pressure, wall), and the storing step that
// writes a group's values into the time tables.
#include <algorithm>
#include <cmath>
#include <vector>

#include "control/boundary/module_boundary_group.hpp"
#include "control/build.hpp"
#include "control/error_stop.hpp"
#include "control/module_boundary.hpp"
#include "control/time_table.hpp"
#include "runtime/units.hpp"

namespace module_boundary::group {
namespace {

using runtime::units::list;

// The three lines that open every fault of the check family.
void head(const Context& c, std::string_view first) {
  list(c.eunit, first);
  list(c.eunit, "BC no. =", c.key.NO);
  list(c.eunit, "BC kind :", kind_text(c.key));
}

void fault(Context& c) { c.ierr = 1; }

// The time-series checks, opened by the group's three lines.
control::SeriesChecks series_checks(Context& c) {
  return {c.eunit, c.key.NTIME, [&c](std::string_view first) { head(c, first); }, c.ierr};
}

}  // namespace

void chk_positive(Context& c, std::string_view name, float value) {
  if (!given(value)) {
    head(c, "### error : data error");
    list(c.eunit, "lack of data : ", name);
    return fault(c);
  }
  if (value > 0.0f) return;
  head(c, "### error : data error");
  list(c.eunit, name, " = ", value);
  list(c.eunit, "it must be > 0");
  fault(c);
}

void chk_series(Context& c, int mode, std::string_view name, const series& v) {
  control::chk_series(series_checks(c), mode, name, v.data());
}

void chk_noside(Context& c, std::string_view name, std::int32_t value) {
  if (!given(value)) return;
  head(c, "### error-2 : data error");
  list(c.eunit, name, " = ", value);
  list(c.eunit, "it can not be specified");
  fault(c);
}

void chk_time(Context& c) {
  // The solver's build opens an NTIME fault with its first line only.
  control::chk_times(series_checks(c), c.key.TIME.data(), c.key.CYCLE, control::pre_build());
}

void chk_absent(Context& c, std::string_view name, float first) {
  if (!given(first)) return;
  head(c, "### error-1 : data error");
  list(c.eunit, name, " = ", first);
  list(c.eunit, "it can not be specified");
  fault(c);
}

void chk_block(Context& c, int mode, int m, std::string_view name, const float* block) {
  control::chk_block(series_checks(c), mode, m, name, block);
}

namespace {

// What the storing step reads and writes for one phase.
struct Phase {
  runtime::farray<double, 2>& now;
  runtime::farray<double, 2>& coef;
  runtime::farray<double, 2>& tab;
  const series& u;
  const series& v;
  const series& w;
  const series& t;
  const float* ys;
  float htc;
  float mtc;
  const std::array<float, 2>& vsgm;
  std::string_view fault_head;
  std::string_view sum_label;
};

Phase first_phase(const Keys& k) {
  return {bc_value_now, bc_coef, bc_value_tab, k.U, k.V, k.W, k.T, k.YS.data(), k.HTC, k.MTC, k.VSGM,
          "### error : data error", "sum of ys(i-j) = "};
}

Phase second_phase(const Keys& k) {
  return {bc_value_now2, bc_coef2, bc_value_tab2, k.U2, k.V2, k.W2, k.T2, k.YS2.data(), k.HTC2, k.MTC2,
          k.VSGM2, "### error : data error in E2P model", "sum of ys2(i-j) = "};
}

// The mass fractions y of one time point: normalised to sum 1 (balance flag
// f >= 1) or balanced to sum 0 by the value of largest magnitude (f < 1).
// False, with the sum, when the sum does not allow it.
bool balance(std::vector<float>& y, int f, float& sum) {
  sum = 0.0f;
  for (float x : y) sum += x;
  if (f >= 1) {
    if (!(sum > 0.0f)) return false;
    for (float& x : y) x /= sum;
    return true;
  }
  if (!(std::abs(sum) <= 1.0e-4f)) return false;
  std::size_t big = 0;
  for (std::size_t j = 1; j < y.size(); ++j)
    if (std::abs(y[j]) > std::abs(y[big])) big = j;
  if (!y.empty()) y[big] -= sum;
  return true;
}

// Storing step of one phase for domain k with balance flag f. Writes: the
// cycle, the coefficients and the domain's time-table columns; the lines of
// a mass-fraction sum that cannot be balanced (the step ends there).
void store_values(Context& c, int f, const Phase& ph) {
  const Keys& key = c.key;
  const int k = c.k;
  ph.now(0, k) = given(key.CYCLE) ? key.CYCLE : -1.0;
  if (given(ph.htc)) ph.coef(1, k) = ph.htc;
  if (given(ph.mtc)) ph.coef(2, k) = ph.mtc;
  if (given(ph.vsgm[0])) {
    ph.coef(3, k) = ph.vsgm[0];
    ph.coef(4, k) = ph.vsgm[1];
  } else {
    ph.coef(3, k) = -1.0;
  }
  const series* values[5] = {&key.P, &ph.u, &ph.v, &ph.w, &ph.t};
  const auto nc = static_cast<std::size_t>(std::max(c.ncomp, 0));
  std::vector<float> y(nc);
  for (int n = 1; n <= key.NTIME; ++n) {
    const int col = bc_time_idx(k - 1) + n;
    const auto at = static_cast<std::size_t>(n - 1);
    ph.tab(0, col) = key.TIME[at];
    for (int e = 1; e <= 5; ++e)
      if (given((*values[e - 1])[0])) ph.tab(e, col) = (*values[e - 1])[at];
    if (given(ph.ys[0])) {
      std::copy_n(ph.ys + at * nc, nc, y.begin());
      float sum = 0.0f;
      if (!balance(y, f, sum)) {
        list(c.eunit, ph.fault_head);
        list(c.eunit, ph.sum_label, sum);
        list(c.eunit, "BC no. =", key.NO);
        list(c.eunit, "BC kind :", kind_text(key));
        list(c.eunit, f > 0 ? "it must be > 0" : "it must be = 0");
        list(c.eunit, "i,j =", (n - 1) * c.ncomp + 1, n * c.ncomp);
        return fault(c);
      }
      for (std::size_t j = 0; j < nc; ++j) ph.tab(bc_ys_base + 1 + static_cast<int>(j), col) = y[j];
    }
    if (given(key.AKS[0]))
      for (int j = 1; j <= c.nrans; ++j)
        ph.tab(bc_aks_base + j, col) = key.AKS[at * static_cast<std::size_t>(c.nrans) + static_cast<std::size_t>(j - 1)];
  }
}

// The store of both phases (the second with the two-phase switch, in the
// solver's build). False after a fault.
bool store_phases(Context& c, int f) {
  store_values(c, f, first_phase(c.key));
  if (c.ierr != 0) return false;
  if (!c.two_phase || control::pre_build()) return true;
  store_values(c, f, second_phase(c.key));
  return c.ierr == 0;
}

// PROFILE of an inlet: 0, 1 or 2, else the run ends.
void inlet_profile_check(const Context& c) {
  const std::int32_t p = c.key.PROFILE;
  if (!given(p)) {
    list(c.eunit, "### Inlet BC error : data error");
    list(c.eunit, "Define profile=0,1 ro 2  in Inlet BC");
    list(c.eunit, "profile=0: Uniform Vel. Profile");
    list(c.eunit, "profile=1: User defined Vel. Profile");
    list(c.eunit, "profile=2: Developed Vel. profile");
    error_stop(1, "module_boundary/inputdata");
  }
  if (p < 0 || p > 2) {
    list(c.eunit, "Must be profile=0,1 or 2");
    error_stop(1, "module_boundary/inputdata");
  }
  inlet_profile = p;
}

void velocity_series(Context& c, const series& u, const series& v, const series& w, std::string_view nu,
                     std::string_view nv, std::string_view nw) {
  chk_series(c, 0, nu, u);
  chk_series(c, 0, nv, v);
  chk_series(c, 0, nw, w);
}

// Condition flag of a TEMP or CONC word: 1 "Dirichlet" or "transfer", 0
// "Neumann", -1 otherwise.
int condition_flag(const runtime::fstr<10>& word) {
  if (word == "Dirichlet" || word == "transfer") return 1;
  if (word == "Neumann") return 0;
  return -1;
}

// With the two-phase switch, the first time point's phase fractions "alph1"
// and "alph2" of a "Dirichlet" scalar condition must sum to 1.
void phase_fraction_sum(const Context& c) {
  constexpr std::string_view stop_text = "module_boundary/namelist &boundary";
  const struct {
    std::string_view item;
    int place;
  } places[] = {{"position of alph1 =", c.ipalph1}, {"position of alph2 =", c.ipalph2}};
  for (const auto& p : places) {
    if (p.place >= 1 && p.place <= c.nrans) continue;
    list(c.eunit, "### error : data error");
    list(c.eunit, p.item, p.place, "it must be >= 1 and <= nrans =", c.nrans);
    error_stop(1, stop_text);
  }
  const float sum = c.key.AKS[static_cast<std::size_t>(c.ipalph1 - 1)] +
                    c.key.AKS[static_cast<std::size_t>(c.ipalph2 - 1)];
  if (std::abs(sum - 1.0f) <= 1.0e-4f) return;
  list(c.eunit, "### error : alph1+alph2 must be equal to 1.0 at BC");
  list(c.eunit, "  MSG : BC name :", c.key.NAME.adjustl().trim());
  list(c.eunit, "  alph1+alph2= ", sum);
  error_stop(1, stop_text);
}

}  // namespace

bool flow_plan(Context& c) {
  Keys& key = c.key;
  const bool inlet = c.kind_word == w_inlet;
  chk_time(c);
  velocity_series(c, key.U, key.V, key.W, "u", "v", "w");
  chk_series(c, 1, "t", key.T);
  chk_block(c, 1, c.ncomp, "ys", key.YS.data());
  if (c.two_phase) {
    velocity_series(c, key.U2, key.V2, key.W2, "u2", "v2", "w2");
    chk_series(c, 1, "t2", key.T2);
    chk_block(c, 1, c.ncomp, "ys2", key.YS2.data());
  }
  if (inlet) {
    bc_kind_table(0, c.k) = kind_inlet;
    chk_absent(c, "p(1)", key.P[0]);
    inlet_profile_check(c);
  } else {
    if (key.OPEN_AIR != 0) bc_open_air(c.k) = 1;
    bc_kind_table(0, c.k) = kind_outlet;
    chk_series(c, 1, "p", key.P);
  }
  if (c.scalar) chk_block(c, 1, c.nrans, "aks", key.AKS.data());
  if (inlet && given(key.VSGM[0])) {
    chk_positive(c, "vsgm(1)", key.VSGM[0]);
    chk_positive(c, "vsgm(2)", key.VSGM[1]);
  }
  if (c.two_phase && inlet && given(key.VSGM2[0])) {
    chk_positive(c, "vsgm2(1)", key.VSGM2[0]);
    chk_positive(c, "vsgm2(2)", key.VSGM2[1]);
  }
  return store_phases(c, 1);
}

bool pressure_plan(Context& c) {
  Keys& key = c.key;
  chk_time(c);
  chk_series(c, 1, "t", key.T);
  chk_block(c, 1, c.ncomp, "ys", key.YS.data());
  chk_series(c, 1, "p", key.P);
  if (c.kind_word == w_static) {
    bc_kind_table(0, c.k) = kind_static;
  } else {
    bc_kind_table(0, c.k) = kind_stagnation;
    if (!control::pre_build()) error_stop(1, "stagnation pressure BC not finished");
  }
  // A fault here ends the reader at the next group's common steps.
  store_values(c, 1, first_phase(key));
  return true;
}

bool wall_plan(Context& c) {
  Keys& key = c.key;
  const bool iface = c.kind_word == w_interface;
  const bool tp = c.two_phase;
  if (iface && key.TEMP == "Dirichlet") {
    using runtime::units::console;
    list(console, "### error : data error");
    list(console, "temp =", key.TEMP);
    list(console, "it can not be = ", key.TEMP);
    return false;
  }
  chk_time(c);
  if (!(key.VEL == "no-slip") && !(key.VEL == "log-law")) {
    chk_absent(c, "u(1)", key.U[0]);
    chk_absent(c, "v(1)", key.V[0]);
    chk_absent(c, "w(1)", key.W[0]);
  } else {
    velocity_series(c, key.U, key.V, key.W, "u", "v", "w");
    if (tp) {
      velocity_series(c, key.U2, key.V2, key.W2, "u2", "v2", "w2");
      chk_series(c, 1, "t2", key.T2);
      chk_block(c, 1, c.ncomp, "ys2", key.YS2.data());
    }
  }
  const int ft = iface ? -1 : condition_flag(key.TEMP);
  if (ft < 0) {
    chk_absent(c, "t(1)", key.T[0]);
    if (tp) chk_absent(c, "t2(1)", key.T2[0]);
  } else {
    chk_series(c, ft, "t", key.T);
    if (tp) chk_series(c, ft, "t2", key.T2);
  }
  const int fc = condition_flag(key.CONC);
  if (fc < 0) {
    chk_absent(c, "ys(1)", key.YS[0]);
    if (tp) chk_absent(c, "ys2(1)", key.YS2[0]);
  } else {
    chk_block(c, fc, c.ncomp, "ys", key.YS.data());
    if (tp) chk_block(c, fc, c.ncomp, "ys2", key.YS2.data());
  }
  if (key.RANS == "Dirichlet") {
    chk_block(c, 1, c.nrans, "aks", key.AKS.data());
    if (tp && !control::pre_build()) phase_fraction_sum(c);
  } else if (key.RANS == "Neumann") {
    chk_absent(c, "aks(1)", key.AKS[0]);
    key.AKS.fill(0.0f);
  } else if (key.RANS == "log-law") {
    chk_absent(c, "aks(1)", key.AKS[0]);
  }
  if (key.TEMP == "transfer") chk_positive(c, "htc", key.HTC);
  if (key.CONC == "transfer") chk_positive(c, "mtc", key.MTC);
  if (tp) {
    if (key.TEMP == "transfer") chk_positive(c, "htc2", key.HTC2);
    if (key.CONC == "transfer") chk_positive(c, "mtc2", key.MTC2);
  }
  return store_phases(c, fc);
}

}  // namespace module_boundary::group
