/*
 * Converts between temperature and enthalpy and mixes species data into cp, h and R per control
 * volume. The four column routines each build one ThermoPoly, then hand for_domain_cvs a lambda
 * that branches on mat_no: below 1 a solid with constant cp, otherwise a fluid summed over
 * species. cal_h2t inverts the fluid relation through newton(), which evaluates mixture() at every
 * step and stops the run if it does not converge. T and Y must already be filled wherever a
 * routine reads them, dummies included.
 */
#include "src_main/transport/thermo_state.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "control/error_stop.hpp"
#include "control/module_species.hpp"
#include "control/units.hpp"
#include "runtime/format.hpp"
#include "runtime/units.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/geometry/material_group.hpp"
#include "src_main/transport/thermo_poly.hpp"

namespace solver {

namespace {

using runtime::units::list;

// fn(i, mat_no) for the vertex control volumes of every computed domain,
// then (with_dummies) its dummies, domain by domain.
template <class Fn>
void for_domain_cvs(const Geometry& g, const larr1& mat_cal, bool with_dummies, Fn fn) {
  for (int d = 1; d <= g.NMAT; ++d) {
    if (!mat_cal(d)) continue;
    const int mat_no = g.MAT_NO(d);
    // The index arrays hold the last volume of each domain: with bounds 0, 4, 9 domain 2 covers 5
    // to 9, and equal bounds give an empty range.
    for (int i = g.MAT_NCVIDX(d - 1) + 1; i <= g.MAT_NCVIDX(d); ++i) fn(i, mat_no);
    if (!with_dummies) continue;
    for (int i = g.MAT_DCIDX(d - 1) + 1; i <= g.MAT_DCIDX(d); ++i) fn(i, mat_no);
  }
}

// The mixture at temperature t with the fractions y (species 1 at y[0]).
struct Mixture {
  double h = 0.0;
  double cp = 0.0;
};
// The fractions are used as given, without normalising: y = {0.25, 0.75} with cp 1000 and 2000
// gives 1750.
Mixture mixture(const ThermoPoly& poly, double t, const std::vector<double>& y) {
  Mixture m;
  for (int s = 1; s <= static_cast<int>(y.size()); ++s) {
    const double ys = y[static_cast<std::size_t>(s - 1)];
    m.h += ys * poly.h(s, t);
    m.cp += ys * poly.cp(s, t);
  }
  return m;
}

// The last Newton iterate of a control volume that did not converge.
struct Divergence {
  int cv;
  double dT, h, h0, cp, t, t_entry;
};

[[noreturn]] void report_a7(const Divergence& d) {
  const int con = runtime::units::console;
  list(con, "### program error -2- (cal_h2t: a7)");
  // The closing 101 is a constant, the value the step counter holds once its 100 steps are used
  // up.
  runtime::units::write(con, runtime::fmt::format("(A,I5,A,E10.3,A,E10.3,A,E10.3,A,E10.3,A,E10.3,I4)",
                                                  {std::string("ICVL ="), std::int64_t{d.cv}, std::string("  dt ="),
                                                   d.dT, std::string("  h ="), d.h, std::string("  h0 ="), d.h0,
                                                   std::string("  cp ="), d.cp + 1e-25, std::string("  tmp ="), d.t,
                                                   std::int64_t{101}}));
  error_stop(1, "cal_h2t MSG: dt too large");
}

[[noreturn]] void report_a5(const Divergence& d) {
  const int eu = control::err_unit;
  list(eu, "### program error -1- (cal_h2t: a5)");
  list(eu, "### MSG : ", d.cv, d.h0, d.h, d.cp, d.t, d.t_entry);
  error_stop(1, "cal_h2t");
}

// Newton iteration of one fluid control volume from t towards h0.
double newton(const ThermoPoly& poly, int cv, double h0, double t, const std::vector<double>& y) {
  const double t_entry = t;
  Mixture m;
  double dT = 0.0;
  for (int it = 1; it <= 100; ++it) {
    m = mixture(poly, t, y);
    // At fixed fractions cp is the slope dh/dT, so this is the Newton step; 1e-25 keeps a zero cp
    // from dividing by zero.
    dT = (h0 - m.h) / (m.cp + 1e-25);
    const double next = t + dT;
    // A step may at most halve t, which keeps a positive start positive: from t = 1000 with dT =
    // -700, next = 300 is below 500, so t becomes 500.
    t = next < 0.5 * t ? 0.5 * t : next;
    // The test uses the full dT, not the halved step, against the updated t: at 300 the limit is
    // 3e-8. A NaN never passes it and ends in the report.
    if (std::abs(dT) < 1e-10 * t) return t;
  }
  // Here h and cp belong to the temperature before the last step, while t already includes it.
  const Divergence d{cv, dT, m.h, h0, m.cp, t, t_entry};
  if (module_species::nasa7) report_a7(d);
  report_a5(d);
}

}  // namespace

void init_thermo_state(const Geometry& g, const larr1& mat_cal, ccols T, ccols Y, cols h_s, cols cp_s, cols h,
                       cols cp, cols R) {
  const int ncomp = module_dimension::NCOMP;
  const ThermoPoly poly;
  std::vector<double> rs(static_cast<std::size_t>(std::max(ncomp, 0)));
  for (int s = 1; s <= ncomp; ++s)
    rs[static_cast<std::size_t>(s - 1)] = module_species::gas_constant / module_species::spec_wm(s);
  for_domain_cvs(g, mat_cal, true, [&](int i, int mat_no) {
    const double t = T(i);
    if (mat_no < 1) {
      cp(i) = solid_cp(mat_no);
      // cp(i) has to be set before h(i), and both before the species loop copies them.
      h(i) = cp(i) * t;
      R(i) = 1.0;
      for (int s = 1; s <= ncomp; ++s) {
        cp_s(i, s) = cp(i);
        h_s(i, s) = h(i);
      }
      return;
    }
    double sh = 0.0, scp = 0.0, sr = 0.0;
    for (int s = 1; s <= ncomp; ++s) {
      h_s(i, s) = poly.h(s, t);
      cp_s(i, s) = poly.cp(s, t);
      sh += Y(i, s) * h_s(i, s);
      scp += Y(i, s) * cp_s(i, s);
      sr += Y(i, s) * rs[static_cast<std::size_t>(s - 1)];
    }
    h(i) = sh;
    cp(i) = scp;
    R(i) = sr;
  });
}

void cal_t2cp(const Geometry& g, const larr1& mat_cal, ccols T, ccols Y, cols cp_s, cols cp, cols R) {
  const int ncomp = module_dimension::NCOMP;
  const ThermoPoly poly;
  for_domain_cvs(g, mat_cal, true, [&](int i, int mat_no) {
    if (mat_no < 1) {
      cp(i) = solid_cp(mat_no);
      R(i) = 1.0;
      for (int s = 1; s <= ncomp; ++s) cp_s(i, s) = cp(i);
      return;
    }
    double scp = 0.0, sr = 0.0;
    for (int s = 1; s <= ncomp; ++s) {
      cp_s(i, s) = poly.cp(s, T(i));
      scp += Y(i, s) * cp_s(i, s);
      sr += Y(i, s) * module_species::spec_r(s);
    }
    cp(i) = scp;
    R(i) = sr;
  });
}

void cal_t2h(const Geometry& g, const larr1& mat_cal, ccols T, ccols Y, cols h_s, cols h) {
  const int ncomp = module_dimension::NCOMP;
  const ThermoPoly poly;
  for_domain_cvs(g, mat_cal, true, [&](int i, int mat_no) {
    if (mat_no < 1) {
      h(i) = solid_cp(mat_no) * T(i);
      return;
    }
    double sh = 0.0;
    for (int s = 1; s <= ncomp; ++s) {
      h_s(i, s) = poly.h(s, T(i));
      sh += Y(i, s) * h_s(i, s);
    }
    h(i) = sh;
  });
}

void cal_h2t(int n, const Geometry& g, const larr1& mat_cal, ccols h, ccols Y, cols T) {
  const int ncomp = module_dimension::NCOMP;
  const ThermoPoly poly;
  std::vector<double> y(static_cast<std::size_t>(std::max(ncomp, 0)));
  // With n not above NCV the dummies are skipped and keep their old T.
  for_domain_cvs(g, mat_cal, n > g.NCV, [&](int i, int mat_no) {
    if (mat_no < 1) {
      T(i) = h(i) / (solid_cp(mat_no) + 1e-25);
      return;
    }
    // One buffer serves all volumes, so every species entry is overwritten before newton() reads
    // it.
    for (int s = 1; s <= ncomp; ++s) y[static_cast<std::size_t>(s - 1)] = Y(i, s);
    T(i) = newton(poly, i, h(i), T(i), y);
  });
}

void refresh_cp(const Geometry& g, const larr1& mat_cal, const Fields& f, Properties& p) {
  const ccols T = level(f.TEMPERATURE);
  const ccols Y = level(f.MASS_FRACTION);
  // The seven-coefficient branch computes no enthalpy, so cv_spcenth and cv_hw keep their earlier
  // contents there.
  if (module_species::nasa7)
    cal_t2cp(g, mat_cal, T, Y, whole(p.cv_spccp), whole(p.cv_cp), whole(p.cv_gasconst));
  else
    init_thermo_state(g, mat_cal, T, Y, whole(p.cv_spcenth), whole(p.cv_spccp), whole(p.cv_hw), whole(p.cv_cp),
                      whole(p.cv_gasconst));
}

}  // namespace solver
