// The equation of a chemreac group: the duplicate checks of its two sides,
// the species-name lookup and the parser that turns the sides into the
// stoichiometric tables of the reaction.
#include <algorithm>

#include "control/chemreac/module_chemreac_group.hpp"
#include "control/module_species.hpp"
#include "control/nml_check.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace module_chemreac::group {
namespace {

using runtime::units::list;

// Positions of a side read as terms: 1..ncomp (never beyond the keys).
int term_positions() { return std::clamp(ncomp, 0, mcomp); }

// The third body of reaction c.i: its efficiencies are M(1..ncomp), every
// one of which must be given. A missing one is stored as 0 so that the
// column still shows a third body.
void take_third_body(const Context& c) {
  for (int k = 1; k <= ncomp; ++k) {
    const double v = c.key.m(k);
    if (control::nml_lackdata("m(i)", v, undef_d, k, c.eunit, c.ierr)) {
      reac_third(k, c.i) = 0.0;
      continue;
    }
    reac_third(k, c.i) = v;
  }
}

// The term counts against the model; an empty side ends the program.
void check_counts(const Context& c, const Sides& s) {
  if (s.nol >= 1 && s.nor >= 1) {
    if (c.model == model_elementary && (s.nol > 3 || s.nor > 3)) {
      list(c.eunit, "### error-2 : data error");
      list(c.eunit, "too much data in equation ", c.i);
      list(c.eunit, "elementary model affords 3 species in side.");
      c.ierr = 1;
    } else if (c.model == model_eddybreakup && s.nol != 2) {
      list(c.eunit, "### error-3 : data error");
      list(c.eunit, "no. of elements of nleft =", s.nol);
      list(c.eunit, "it must be 2");
      list(c.eunit, "nleft(1) = name of fuel");
      list(c.eunit, "nleft(2) = name of oxidizing agent");
      c.ierr = 1;
    }
    return;
  }
  list(c.eunit, "### error-1 : data error");
  list(c.eunit, "lack of data in equation ", c.i);
  c.ierr = 1;
  list(c.eunit, "### error : nol & nor= ", s.nol, s.nor);
  runtime::stop_text("nol<1 or nor<1", 1);
}

}  // namespace

// Every filled left position against every filled right position, the first
// equal pair in this order reported.
void chk_lr(const Context& c) {
  const int n = std::min(ncomp + 1, nterm);
  for (int j = 1; j <= n; ++j) {
    if (c.key.nleft(j).is_blank()) continue;
    for (int k = 1; k <= n; ++k) {
      if (c.key.nright(k).is_blank() || !(c.key.nleft(j) == c.key.nright(k))) continue;
      list(c.eunit, "### error : data error");
      list(c.eunit, "duplicated data : nleft(i)=nright(j)=", c.key.nleft(j));
      list(c.eunit, "i,j =", j, k);
      c.ierr = 1;
      runtime::stop_text("stop at chk_lr", 1);
    }
  }
}

// Filled positions of one side compared pairwise.
void chk_dup(const Context& c, std::span<const name20> names, std::string_view key) {
  const int n = term_positions();
  const auto at = [&](int j) -> const name20& { return names[static_cast<std::size_t>(j - 1)]; };
  for (int j = 1; j < n; ++j) {
    if (at(j).is_blank()) continue;
    for (int k = j + 1; k <= n; ++k) {
      if (at(k).is_blank() || !(at(j) == at(k))) continue;
      list(c.eunit, "### error : data error");
      list(c.eunit, "duplicated data : ", key, "(i)=", key, "(j)=", at(j));
      list(c.eunit, "i,j =", j, k);
      c.ierr = 1;
      runtime::stop_text("stop at chk_dup", 1);
    }
  }
}

// Every species is visited and the last match stands, so a species named
// "M" is that species only when it is the last one. The coefficient is
// checked whether or not the name was found.
int spc_index(const Context& c, const name20& name, std::string_view key, std::int32_t coef,
              std::string_view coef_name) {
  int r = 0;
  for (int k = 1; k <= ncomp; ++k) {
    if (name == module_species::spec_name(k))
      r = k;
    else if (name == "M")
      r = ncomp + 1;
  }
  if (r < 1) {
    int bad = 0;
    control::nml_chkchr0(c.eunit, key, name.view(), 0, bad);
    list(c.eunit, "did not identify species name in equation", c.i);
    c.ierr = 1;
  }
  if (!given(coef)) {
    list(c.eunit, "### error : data error");
    list(c.eunit, "lack of data : ", coef_name, "(i)");
    list(c.eunit, "i =", r);
    c.ierr = 1;
  } else if (coef < 1) {
    list(c.eunit, "### error : data error");
    list(c.eunit, coef_name, "(i) = ", coef);
    list(c.eunit, "it must be > 0");
    list(c.eunit, "i =", r);
    c.ierr = 1;
  }
  return r;
}

// Left terms: a species or an unidentified name is counted (and enters the
// left-side list), "M" gives the third body. Right terms: counted the same
// way; "M" there changes nothing.
Sides set_sides(const Context& c) {
  Sides s;
  const int third = ncomp + 1;
  for (int j = 1; j <= term_positions(); ++j) {
    if (!c.key.nleft(j).is_blank()) {
      const int r = spc_index(c, c.key.nleft(j), "nleft", c.key.cleft(j), "cleft");
      if (r == third) {
        take_third_body(c);
      } else {
        ++s.nol;
        s.left.push_back(r);
        s.left_pos.push_back(j);
        if (r >= 1) reac_coef(r, 1, c.i) = c.key.cleft(j);
      }
    }
    if (!c.key.nright(j).is_blank()) {
      const int r = spc_index(c, c.key.nright(j), "nright", c.key.cright(j), "cright");
      if (r <= ncomp) {
        ++s.nor;
        if (r >= 1) reac_coef(r, 2, c.i) = c.key.cright(j);
      }
    }
  }
  for (int k = 1; k <= ncomp; ++k) {
    reac_net(k, c.i) = reac_coef(k, 2, c.i) - reac_coef(k, 1, c.i);
    reac_dmole(c.i) += reac_net(k, c.i);
  }
  check_counts(c, s);
  return s;
}

}  // namespace module_chemreac::group
