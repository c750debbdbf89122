// Inside the chemreac reader: the keys of one group, the state of the
// reaction being stored, the checks and the parser of its equation, and the
// summary print (shared by the reader's source files only).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "control/module_chemreac.hpp"
#include "control/units.hpp"
#include "runtime/fstr.hpp"
#include "runtime/namelist.hpp"

namespace module_chemreac::group {

using control::undef_d;
using control::undef_i;
using name20 = runtime::fstr<20>;

// The keys of a chemreac group as the read leaves them (MODEL and
// IGNITION_ITER are module data). Per-term keys at position j are held at
// index j - 1; use the accessors.
struct Keys {
  std::array<name20, nterm> NLEFT{};
  std::array<name20, nterm> NRIGHT{};
  std::array<std::int32_t, nterm> CLEFT{};
  std::array<std::int32_t, nterm> CRIGHT{};
  std::array<double, nterm> CREAC{};
  double A = undef_d, ALPHA = undef_d, BETA = undef_d, E = undef_d;
  double Y_SOOT = undef_d, C_FUEL = undef_d, NU_FUEL = undef_d, WM_FUEL = undef_d;
  double AF = undef_d, ALPHAF = undef_d, EF = undef_d;
  double AB = undef_d, ALPHAB = undef_d, EB = undef_d;
  std::array<double, mcomp> M{};
  double CR1 = undef_d, CR2 = undef_d, R = undef_d;

  Keys() { reset(); }
  // Every key but MODEL and IGNITION_ITER back to its value before a group.
  void reset();

  const name20& nleft(int j) const { return NLEFT[static_cast<std::size_t>(j - 1)]; }
  const name20& nright(int j) const { return NRIGHT[static_cast<std::size_t>(j - 1)]; }
  std::int32_t cleft(int j) const { return CLEFT[static_cast<std::size_t>(j - 1)]; }
  std::int32_t cright(int j) const { return CRIGHT[static_cast<std::size_t>(j - 1)]; }
  double creac(int j) const { return CREAC[static_cast<std::size_t>(j - 1)]; }
  double m(int k) const { return M[static_cast<std::size_t>(k - 1)]; }
};

// The group's item list, bound to the keys and to MODEL and IGNITION_ITER.
runtime::NamelistGroup bind_keys(Keys& key);

inline bool given(double v) { return v != undef_d; }
inline bool given(std::int32_t v) { return v != undef_i; }

// The reaction being stored: its number, its model, the units and the error
// flag of the reader.
struct Context {
  const Keys& key;
  int i;
  int model;
  int lunit;
  int eunit;
  int& ierr;
};

// The terms counted on each side. `left` holds the species number of each
// counted left term (0 for a name not identified) and `left_pos` its
// position in NLEFT; the third body "M" is never counted.
struct Sides {
  int nol = 0;
  int nor = 0;
  std::vector<int> left;
  std::vector<int> left_pos;
  // Species number of counted left term n (1-based), 0 when there is none.
  int left_species(int n) const {
    return n >= 1 && n <= nol ? left[static_cast<std::size_t>(n - 1)] : 0;
  }
};

// No name on both sides (positions 1..ncomp+1). A duplicate ends the program.
void chk_lr(const Context& c);
// No name twice on one side (positions 1..ncomp). A duplicate ends the program.
void chk_dup(const Context& c, std::span<const name20> names, std::string_view key);
// Species number of a name (ncomp + 1 for "M", 0 when not identified), with
// the checks of the name and of its coefficient.
int spc_index(const Context& c, const name20& name, std::string_view key, std::int32_t coef,
              std::string_view coef_name);
// Takes in both sides of reaction c.i: fills reac_coef, reac_third, reac_net,
// reac_dmole; checks the term counts against the model. An empty side ends
// the program.
Sides set_sides(const Context& c);

// The summary on the log unit, chosen by the last reaction's model.
void print_summary(int lunit);

}  // namespace module_chemreac::group
