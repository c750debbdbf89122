/*
 * Evaluates the species polynomials and sums them over a mixture or a reaction. Each species
 * function first fixes the coefficient set for its temperature, then evaluates the polynomial in
 * nested form. The mixture functions weight these results with Y and bring in spec_r, since spec_h
 * and spec_s are still divided by the gas constant. Beware the argument order: spec_cp takes (T,
 * i), spec_h and spec_s take (i, T), and a swapped call still compiles through implicit
 * conversion.
 */
#include "thermo_functions.hpp"

#include <cmath>

#include "control/module_species.hpp"

namespace module_species {
namespace {

// Coefficient c (1..7) of the set species i uses at T.
struct Coefficients {
  int i;
  int s;
  double operator()(int c) const { return spec_a7(c, s, i); }
};
// Looks the range up once, so the terms of one evaluation all come from the same set.
Coefficients coefficients(int i, double T) { return {i, poly_range(i, T)}; }

double y_of(std::span<const double> Y, int i) { return Y[static_cast<std::size_t>(i - 1)]; }

}  // namespace

double spec_cp(double T, int i) {
  const Coefficients a = coefficients(i, T);
  return spec_r(i) * (a(1) + T * (a(2) + T * (a(3) + T * (a(4) + T * a(5)))));
}

double mix_cp(int n, double T, std::span<const double> Y) {
  double sum = 0.0;
  for (int i = 1; i <= n; ++i) sum += spec_cp(T, i) * y_of(Y, i);
  return sum;
}

// Term by term the integral of the spec_cp polynomial over T, hence the factors 1/2, 1/3, 1/4 and
// 1/5, with a6 as the integration constant.
double spec_h(int i, double T) {
  const Coefficients a = coefficients(i, T);
  return ((((a(5) * 0.2 * T + a(4) * 0.25) * T + a(3) / 3.0) * T + a(2) * 0.5) * T + a(1)) * T + a(6);
}

double mix_h(int n, double T, std::span<const double> Y) {
  double sum = 0.0;
  // spec_ho is subtracted after the scaling by spec_r, so it must be in the units of that product.
  for (int i = 1; i <= n; ++i) sum += (spec_h(i, T) * spec_r(i) - spec_ho(i)) * y_of(Y, i);
  return sum;
}

// The factor of a4 is 0.33333, not 1/3.
double spec_s(int i, double T) {
  const Coefficients a = coefficients(i, T);
  return a(1) * std::log(T) + T * (a(2) + T * (a(3) * 0.5 + T * (a(4) * 0.33333 + T * a(5) * 0.25))) + a(7);
}

double mix_s(int n, double T, std::span<const double> Y) {
  double sum = 0.0;
  for (int i = 1; i <= n; ++i) sum += spec_s(i, T) * y_of(Y, i) * spec_r(i);
  return sum;
}

double mix_r(int n, std::span<const double> Y) {
  double sum = 0.0;
  for (int i = 1; i <= n; ++i) sum += y_of(Y, i) * spec_r(i);
  return sum;
}

}  // namespace module_species

namespace module_chemreac {

double reac_g(int n, double T, int r, const runtime::farray<double, 2>& reac_net) {
  double sum = 0.0;
  for (int i = 1; i <= n; ++i) {
    const double nu = reac_net(i, r);
    // A species that does not take part is skipped before its two polynomials are evaluated.
    if (nu == 0.0) continue;
    sum += (module_species::spec_h(i, T) - T * module_species::spec_s(i, T)) * nu;
  }
  return sum;
}

double third_sum(int n, int r, std::span<const double> c, const runtime::farray<double, 2>& reac_third) {
  double sum = 0.0;
  for (int i = 1; i <= n; ++i) sum += reac_third(i, r) * c[static_cast<std::size_t>(i - 1)];
  return sum;
}

}  // namespace module_chemreac
