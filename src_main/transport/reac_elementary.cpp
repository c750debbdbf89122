// The law of mass action of the "elementary" equations: reversible
// equations with Arrhenius forward and backward constants, the backward
// one from the equilibrium constant of the seven-coefficient polynomials
// when AB is not given, and an optional third body.
// Reads reac_model, reac_rate, reac_coef, reac_net, reac_dmole,
// reac_dpoly, reac_third, the species table, cv_conc and TEMPERATURE
// (level 1). Adds to cv_spcsrc; cv_gasconst (kf) and cv_cp (kb) are
// scratch, cleared first and left with the last equation's values. On the
// vertex control volumes of computed fluids, for each elementary equation:
//   kf = AF T^ALPHAF exp(-EF / (8.314 T))
//   kb = 0 (|AB| < 1e-20), kf (8.314 T / 101325)^dn exp(G) (AB not given),
//        AB T^ALPHAB exp(-EB / (8.314 T)) otherwise
//   cv_spcsrc(s) += (kf prod C^nu' - kb prod C^nu'') [M] W_s dnu_s
// with G = dG/(R T) of the equation and [M] = sum_j M_j C_j (1 without a
// third body).
#include <cmath>
#include <vector>

#include "control/module_chemreac.hpp"
#include "control/module_species.hpp"
#include "control/thermo_functions.hpp"
#include "control/units.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/transport/reac_law.hpp"
#include "src_main/transport/transport_stages.hpp"

namespace solver {

namespace {

namespace mc = module_chemreac;
namespace ms = module_species;

// 0.05 rounded to single precision: the factor of c5 T^4 in the exponent
// of the common switch temperature.
constexpr double q = 0.05000000074505806;
constexpr double standard_pressure = 101325.0;
constexpr double tiny = 1.0e-20;

// G with every species switching sets at species 1's switch temperature:
// the equation's combined coefficients c_j of the set at T,
//   G = c1 (1 - ln T) - c2 T/2 - c3 T^2/6 - c4 T^3/12 - q c5 T^4 + c6/T - c7.
double g_common(int e, double T) {
  const int r = ms::poly_range(1, T);
  const auto c = [&](int j) { return mc::reac_dpoly(j, r, e); };
  return ((1.0 - std::log(T)) * c(1) - c(7)) +
         T * (-0.5 * c(2) + T * (c(3) / -6.0 + T * (c(4) / -12.0 - q * c(5) * T))) + c(6) / T;
}

// G species by species, each with its own set: (1/T) sum_s dnu_s (H_s/R -
// T S_s/R).
double g_species(int ncomp, int e, double T) { return (1.0 / T) * mc::reac_g(ncomp, T, e, mc::reac_net); }

}  // namespace

void reac_elementary(int, int, const Geometry& g, const larr1& mat_cal, const Fields& f, Properties& p,
                     const WorkArrays&) {
  const int ncomp = module_dimension::NCOMP;
  rarr1& kf = p.cv_gasconst;
  rarr1& kb = p.cv_cp;
  for (int i = 1; i <= g.NALLCV; ++i) kf(i) = kb(i) = 0.0;
  std::vector<double> conc(static_cast<std::size_t>(ncomp));
  for_reacting_domains(g, mat_cal, [&](int first, int last) {
    for (int e = 1; e <= mc::nreac; ++e) {
      if (mc::reac_model(e) != mc::model_elementary) continue;
      const double AF = mc::reac_rate(1, 1, e), alphaf = mc::reac_rate(2, 1, e), EF = mc::reac_rate(3, 1, e);
      const double AB = mc::reac_rate(1, 2, e), alphab = mc::reac_rate(2, 2, e), EB = mc::reac_rate(3, 2, e);
      const double dn = mc::reac_dmole(e);
      for (int i = first; i <= last; ++i) {
        const double T = f.TEMPERATURE(i, 1);
        kf(i) = arrhenius(AF, alphaf, EF, T);
        if (std::abs(AB) < tiny) {
          kb(i) = 0.0;
        } else if (AB == control::undef_d) {
          const double G = ms::same_tmid ? g_common(e, T) : g_species(ncomp, e, T);
          kb(i) = kf(i) * std::pow(reac_gas_constant * T / standard_pressure, dn) * std::exp(G);
        } else {
          kb(i) = arrhenius(AB, alphab, EB, T);
        }
      }
      for (int s = 1; s <= ncomp; ++s) {
        const double nu = mc::reac_coef(s, 1, e);
        if (std::abs(nu) >= tiny)
          for (int i = first; i <= last; ++i) kf(i) *= std::pow(p.cv_conc(i, s), nu);
      }
      for (int s = 1; s <= ncomp; ++s) {
        const double nu = mc::reac_coef(s, 2, e);
        if (std::abs(nu) >= tiny)
          for (int i = first; i <= last; ++i) kb(i) *= std::pow(p.cv_conc(i, s), nu);
      }
      const bool third_body = mc::reac_third(1, e) != -1.0;
      for (int i = first; i <= last; ++i) {
        double M = 1.0;
        if (third_body) {
          for (int s = 1; s <= ncomp; ++s) conc[static_cast<std::size_t>(s - 1)] = p.cv_conc(i, s);
          M = mc::third_sum(ncomp, e, conc, mc::reac_third);
        }
        for (int s = 1; s <= ncomp; ++s) {
          const double dnu = mc::reac_net(s, e);
          if (std::abs(dnu) >= tiny) p.cv_spcsrc(i, s) += (kf(i) - kb(i)) * M * ms::spec_wm(s) * dnu;
        }
      }
    }
  });
}

}  // namespace solver
