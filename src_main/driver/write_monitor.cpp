/*
 * Prints the monitor table from the current fields and the solver reports. write_monitor looks up
 * the K and EPS positions, lets gather scan the control volumes for extremes and the Courant
 * number, and uses equations to pick the matching report entries for each row. All rows share one
 * column order, U, V, W, P, T, K, EPS, COMP_1, so a change to it must be made in Row, equations,
 * the heading and the steady-flow row together. The extremes come from the arrays of the calling
 * process, with no exchange between processes.
 */
#include "src_main/driver/write_monitor.hpp"

#include <array>
#include <cmath>
#include <string>

#include "control/module_scalar.hpp"
#include "control/module_simple.hpp"
#include "control/module_time.hpp"
#include "control/parallel_context.hpp"
#include "control/units.hpp"
#include "runtime/format.hpp"
#include "runtime/units.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/driver/scalar_positions.hpp"

namespace solver {

namespace {

using Row = std::array<double, 8>;  // U, V, W, P, T, K, EPS, COMP_1
using Counts = std::array<int, 8>;

std::string rule(char c) { return "  |" + std::string(108, c) + "|"; }
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string e10(double v) { return runtime::fmt::E(v, 10, 4); }

// The label must be six characters: 5 columns of border, 6 of label, 8 values of 12 columns, 4
// blanks and the bar make 112.
std::string row_line(const char* label, const Row& v) {
  std::string s = std::string("  |  ") + label;
  for (const double x : v) s += "  " + e10(x);
  return s + blanks(4) + "|";
}

std::string count_line(const Counts& v) {
  std::string s = "  |  ITER :";
  for (const int x : v) s += "  " + runtime::fmt::I(x, 10);
  return s + blanks(4) + "|";
}

// One per-equation row: velocity, pressure, energy, K, EPS, species 1.
template <class T, class Of>
std::array<T, 8> equations(const InnerResiduals& r, int kp, int ep, Of of) {
  // Position 0 means the scalar is absent; its column then shows zero and the report arrays, which
  // start at 1, are not read at 0.
  const auto scalar = [&](int pos) { return pos > 0 ? of(r.rans, pos) : T{}; };
  // Entry 0 of ty is the energy equation and entry 1 is species 1, hence the first and last uses
  // of one report in different columns.
  return {of(r.vel, 1), of(r.vel, 2), of(r.vel, 3), of(r.prs, 1), of(r.ty, 0), scalar(kp), scalar(ep), of(r.ty, 1)};
}

// Minima, maxima, monitor values and the largest Courant number.
struct Stats {
  Row moni{}, lo{}, hi{};
  double cmax = 0.0;
  int kmax = 1;
};

Stats gather(int j, double dt, const Geometry& g, const larr1& mat_cal, const Fields& f, int kp, int ep) {
  Stats st;
  // Starting limits that ordinary values replace at once. A column that is skipped below, such as
  // K without that scalar, keeps them in the MIN and MAX rows.
  st.lo.fill(1e25);
  st.hi.fill(-1e25);
  const int ncomp = module_dimension::NCOMP;
  // Column values of control volume k (K, EPS 0 when absent).
  const auto values = [&](int k) {
    return Row{f.VELOCITY(k, 1, 1), f.VELOCITY(k, 2, 1), f.VELOCITY(k, 3, 1), f.PRESSURE(k, 1), f.TEMPERATURE(k, 1),
          kp > 0 ? f.SCALARS(k, kp, 1) : 0.0, ep > 0 ? f.SCALARS(k, ep, 1) : 0.0, f.MASS_FRACTION(k, 1, 1)};
  };
  for (int m = 1; m <= g.NMAT; ++m) {
    if (!mat_cal(m)) continue;
    // MAT_CVIDX holds the last position of each material: with 0, 100, 250 the second material
    // covers 101 to 250.
    for (int k = g.MAT_CVIDX(m - 1) + 1; k <= g.MAT_CVIDX(m); ++k) {
      const Row v = values(k);
      for (std::size_t c = 0; c < 7; ++c) {
        if ((c == 5 && kp == 0) || (c == 6 && ep == 0)) continue;
        st.lo[c] = std::min(st.lo[c], v[c]);
        st.hi[c] = std::max(st.hi[c], v[c]);
      }
      if (ncomp >= 1) {  // species 1 is the one shown
        st.lo[7] = std::min(st.lo[7], v[7]);
        st.hi[7] = std::max(st.hi[7], v[7]);
      }
      const double u = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
      // The power of the volume serves as the cell length and the small term avoids division by
      // zero. A speed of 2, a dt of 0.001 and a volume of 1e-6 give a length near 0.01 and a
      // Courant number near 0.2.
      const double c = u * dt / (std::pow(g.CVVOLM(k), 0.3333) + 1e-25);
      // When nothing moves, cmax stays 0 and kmax keeps its initial 1.
      if (c > st.cmax) {
        st.cmax = c;
        st.kmax = k;
      }
    }
  }
  // With j = 0 the row keeps the zeros it was created with, and no field is read at position 0.
  if (j > 0) st.moni = values(j);
  return st;
}

}  // namespace

void write_monitor(int outer, int istep, int monitor_cv, const InnerResiduals& r, const SteadyChanges& c,
                   double time, double dt, const Geometry& g, const larr1& mat_cal, const Fields& f) {
  const int kp = k_position();
  const int ep = eps_position();
  const Stats st = gather(monitor_cv, dt, g, mat_cal, f, kp, ep);
  // Placed after gather, so every process does the scan although only the root uses the result.
  if (parallel_context::my_rank != parallel_context::root) return;

  const auto iter = equations<int>(r, kp, ep, [](const SolveReport& s, int i) { return static_cast<int>(s.iter(i)); });
  const auto res = equations<double>(r, kp, ep, [](const SolveReport& s, int i) { return s.reps(i); });
  const auto abs = equations<double>(r, kp, ep, [](const SolveReport& s, int i) { return s.aeps(i); });
  const auto err = equations<double>(r, kp, ep, [](const SolveReport& s, int i) { return s.change(i); });
  const int eu = control::err_unit;
  using runtime::fmt::I;
  using runtime::units::write;
  const bool flowcon = module_time::steady_stop;
  write(eu, "");
  write(eu, rule('='));
  write(eu, "  |  TIME STEP   : " + I(istep, 10) + blanks(82) + "|");
  // kmax is a position in the material-ordered loop; MAT_CV turns it into the number printed.
  write(eu, "  |  TIME : " + e10(time) + blanks(4) + "TIME INTERVAL: " + e10(dt) + blanks(4) + "MAX.COURANT : " +
                e10(st.cmax) + blanks(4) + "AT VERTEX   : " + I(g.MAT_CV(st.kmax), 10) + blanks(4) + "|");
  write(eu, rule('-'));
  // The blanks place the last letter of each heading over the last digit of its column: U in
  // column 23, V in 35, COMP_1 ending in 107.
  write(eu, "  |" + blanks(19) + "U" + blanks(11) + "V" + blanks(11) + "W" + blanks(11) + "P" + blanks(11) + "T" +
                blanks(11) + "K" + blanks(9) + "EPS" + blanks(6) + "COMP_1" + blanks(4) + "|");
  write(eu, rule('-'));
  write(eu, row_line("MONI :", st.moni));
  write(eu, row_line("MIN  :", st.lo));
  write(eu, row_line("MAX  :", st.hi));
  write(eu, rule('-'));
  write(eu, "  |  OUTER-ITER NO. : " + I(outer, 10) + blanks(79) + "|");
  write(eu, "  |" + blanks(108) + "|");
  write(eu, "  |  INNER-ITER :" + blanks(94) + "|");
  write(eu, count_line(iter));
  write(eu, row_line("RES  :", res));
  write(eu, row_line("ABS  :", abs));
  write(eu, rule('-'));
  write(eu, "  |  OUTER-ITER ERROR :" + blanks(20) + "CONVERGENCE TOLERANCE :" + blanks(4) +
                e10(module_simple::TOLSIMP) + blanks(32) + "|");
  // With ITER = 5 the line appears from outer iteration 5 on; with ITER below 2 it is never
  // written.
  if (outer >= module_simple::ITER && module_simple::ITER >= 2)
    write(eu, "  |   ???WARNING: OUTER-ITER GREAT THEN USER DEFINED ");
  write(eu, row_line("ERR  :", err));
  if (flowcon) {
    const auto sc = [&](int pos) { return pos > 0 ? c.rans(pos) : 0.0; };
    write(eu, rule('-'));
    write(eu, "  |  STEADY FLOW ERROR :" + blanks(19) + "CONVERGENCE TOLERANCE :" + blanks(4) +
                  e10(module_time::TOLTIME) + blanks(32) + "|");
    std::string s = "  |  ERR  :";
    for (int k = 1; k <= 3; ++k) s += "  " + e10(c.vel(k));
    // Pressure has no entry in SteadyChanges. These 3 + 6 + 3 characters fill exactly one
    // 12-column value, keeping T and the rest under their headings.
    s += blanks(3) + "------" + blanks(3);
    for (const double x : {c.ty(0), sc(kp), sc(ep), c.ty(1)}) s += "  " + e10(x);
    write(eu, s + blanks(4) + "|");
  }
  write(eu, rule('-'));
  write(eu, "");
}

}  // namespace solver
