// Thermodynamic functions over the seven-coefficient polynomials of the
// species table: heat capacity, enthalpy and entropy of one species and of
// a mixture, the mixture gas constant, and the free-enthalpy change and
// third-body sum of a reaction. Each species function evaluates the set
// poly_range(i, T) chooses. Species i runs 1..n; arrays indexed by species
// hold species i at position i - 1. A count below 1 gives 0. The functions
// read the tables and write nothing.
#pragma once

#include <cstdint>
#include <span>

#include "runtime/farray.hpp"

namespace module_species {

// Heat capacity of species i, J/(kg K): spec_r * (a1 + a2 T + ... + a5 T^4).
double spec_cp(double T, int i);
// Sum over the species of spec_cp(T, i) * Y(i).
double mix_cp(int n, double T, std::span<const double> Y);
// Enthalpy over the gas constant, K: a1 T + a2 T^2/2 + ... + a5 T^5/5 + a6.
double spec_h(int i, double T);
// Sum over the species of (spec_h * spec_r - spec_ho) * Y(i).
double mix_h(int n, double T, std::span<const double> Y);
// Entropy over the gas constant: a1 ln T + a2 T + a3 T^2/2 + 0.33333 a4 T^3
// + a5 T^4/4 + a7.
double spec_s(int i, double T);
// Sum over the species of spec_s * Y(i) * spec_r.
double mix_s(int n, double T, std::span<const double> Y);
// Mixture gas constant: sum of Y(i) * spec_r(i).
double mix_r(int n, std::span<const double> Y);

}  // namespace module_species

namespace module_chemreac {

// Free-enthalpy change of reaction r over the gas constant: the sum over the
// species whose net coefficient reac_net(i, r) is not 0 of
// (spec_h - T spec_s) * reac_net(i, r).
double reac_g(int n, double T, int r, const runtime::farray<double, 2>& reac_net);
// Third-body concentration of reaction r: sum of reac_third(i, r) * c(i).
double third_sum(int n, int r, std::span<const double> c, const runtime::farray<double, 2>& reac_third);

}  // namespace module_chemreac
