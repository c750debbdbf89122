#include "control/module_chemreac.hpp"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "control/build.hpp"
#include "control/chemreac/module_chemreac_group.hpp"
#include "control/control_file.hpp"
#include "control/group_pass.hpp"
#include "control/module_species.hpp"
#include "control/nml_check.hpp"
#include "control/table_alloc.hpp"
#include "runtime/namelist.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace module_chemreac {

namespace group {

void Keys::reset() {
  NLEFT.fill(name20());
  NRIGHT.fill(name20());
  CLEFT.fill(undef_i);
  CRIGHT.fill(undef_i);
  CREAC.fill(undef_d);
  for (double* v : {&A, &ALPHA, &BETA, &E, &Y_SOOT, &C_FUEL, &NU_FUEL, &WM_FUEL, &AF, &ALPHAF, &EF, &AB, &ALPHAB,
                    &EB, &CR1, &CR2, &R})
    *v = undef_d;
  M.fill(undef_d);
}

runtime::NamelistGroup bind_keys(Keys& k) {
  runtime::NamelistGroup g("CHEMREAC");
  g.bind("MODEL", MODEL);
  g.bind("NLEFT", std::span<name20>(k.NLEFT));
  g.bind("NRIGHT", std::span<name20>(k.NRIGHT));
  g.bind("CLEFT", std::span<std::int32_t>(k.CLEFT));
  g.bind("CRIGHT", std::span<std::int32_t>(k.CRIGHT));
  g.bind("CREAC", std::span<double>(k.CREAC));
  g.bind("A", k.A);
  g.bind("ALPHA", k.ALPHA);
  g.bind("BETA", k.BETA);
  g.bind("E", k.E);
  g.bind("Y_SOOT", k.Y_SOOT);
  g.bind("C_FUEL", k.C_FUEL);
  g.bind("NU_FUEL", k.NU_FUEL);
  g.bind("WM_FUEL", k.WM_FUEL);
  g.bind("AF", k.AF);
  g.bind("ALPHAF", k.ALPHAF);
  g.bind("EF", k.EF);
  g.bind("AB", k.AB);
  g.bind("ALPHAB", k.ALPHAB);
  g.bind("EB", k.EB);
  g.bind("M", std::span<double>(k.M));
  g.bind("CR1", k.CR1);
  g.bind("CR2", k.CR2);
  g.bind("R", k.R);
  g.bind("IGNITION_ITER", IGNITION_ITER);
  return g;
}

}  // namespace group

namespace {

using group::Context;
using group::given;
using group::undef_d;
using group::Keys;
using group::name20;
using group::Sides;
using runtime::units::list;

constexpr std::string_view modtext = "(module_chemreac)";
constexpr std::string_view routine = "inputdata  ";
const std::string sbnm = std::string(modtext) + std::string(routine);

// Closing of a reader with faults: the total and a stop with the module's
// name. The reader never returns a fault to its caller.
[[noreturn]] void closing(int eunit, int ierr) {
  list(eunit, "total error : ", ierr, modtext, routine);
  runtime::stop_text("module_chemreac", 1);
}

// Counting pass. Reads: every chemreac group (MODEL and IGNITION_ITER
// carry the last values read). Writes: nneq; each unreadable group is
// reported and counted in ierr.
void count_groups(runtime::NamelistFile& file, const runtime::NamelistGroup& g, int eunit, int& ierr) {
  nneq = control::group_pass({.file = file, .group = g}, [&](int k, int status) {
    int bad = 0;
    control::nml_errmsg0(eunit, status, "chemreac", bad);
    if (bad == 0) return true;
    list(eunit, " ### ERR: sequence no. of the namelist =", k);
    ++ierr;
    return true;
  });
}

// Species count: within the tables' limit and equal to the species group's.
void check_species_count(int eunit, int& ierr) {
  control::nml_chksiz(eunit, "mcomp", mcomp, ncomp, sbnm, ierr);
  if (ierr != 0) closing(eunit, ierr);
  module_species::chkncomp(ncomp, sbnm);
}

// The eight reaction tables with their initial values.
void allocate_tables(int eunit, int& ierr) {
  const bool ok = control::allocate_tables(std::max(nneq, ncomp), [] {
    reac_model.allocate(runtime::bounds(nneq));
    reac_coef.allocate(runtime::bounds(ncomp), runtime::bounds(2), runtime::bounds(nneq));
    reac_rate.allocate(runtime::bounds(6), runtime::bounds(2), runtime::bounds(nneq));
    reac_order.allocate(runtime::bounds(ncomp));
    reac_third.allocate(runtime::bounds(ncomp), runtime::bounds(nneq));
    reac_net.allocate(runtime::bounds(ncomp), runtime::bounds(nneq));
    reac_dmole.allocate(runtime::bounds(nneq));
    reac_dpoly.allocate(runtime::bounds(7), runtime::bounds(2), runtime::bounds(nneq));
  });
  if (ok) {
    reac_third.fill(-1.0);
    return;
  }
  list(eunit, "### error : allocation failed");
  ierr = 1;
  closing(eunit, ierr);
}

// A parameter that must be given. True when it was.
bool need(const Context& c, std::string_view name, double v, int number) {
  return !control::nml_lackdata(name, v, undef_d, number, c.eunit, c.ierr);
}
// A parameter that must be given and above 0. True when it passed.
bool need_positive(const Context& c, std::string_view name, double v, int number) {
  return need(c, name, v, number) && control::nml_chkgt(name, v, 0.0, number, c.eunit, c.ierr);
}

// Preprocessor's build, "fire" model: the fuel data and the stoichiometry
// corrected for soot and carbon monoxide, printed on the log unit. The four
// species must exist in the species group.
void fire_stoichiometry(const Context& c) {
  const Keys& k = c.key;
  bool all = true;
  const std::pair<std::string_view, double> fuel[] = {
      {"WM_fuel", k.WM_FUEL}, {"C_fuel", k.C_FUEL}, {"nu_fuel", k.NU_FUEL}, {"Y_SOOT", k.Y_SOOT}};
  for (const auto& [name, v] : fuel)
    if (!need(c, name, v, 1)) all = false;
  if (!all) return;
  const auto species = [&](std::string_view name) {
    for (int n = 1; n <= ncomp; ++n)
      if (module_species::spec_name(n) == name) return n;
    list(c.eunit, "### error : data error");
    list(c.eunit, "lack of species '", name, "' for the fire model in no.", c.i);
    ++c.ierr;
    return 0;
  };
  const int soot = species("SOOT"), co = species("CO"), o2 = species("O2"), co2 = species("CO2");
  if (soot == 0 || co == 0 || o2 == 0 || co2 == 0) return;
  const double c_soot = k.Y_SOOT * k.WM_FUEL * k.NU_FUEL / 0.012;
  const double y_co = 0.37 * k.Y_SOOT + 12.0 * 0.0014 * k.C_FUEL / (k.WM_FUEL * k.NU_FUEL);
  const double c_co = y_co * k.NU_FUEL * k.WM_FUEL / 0.028;
  reac_coef(soot, 2, c.i) = c_soot;
  reac_coef(co, 2, c.i) = c_co;
  reac_coef(o2, 1, c.i) -= c_soot + c_co;
  reac_coef(co2, 2, c.i) -= c_soot + c_co;
  list(c.lunit, " ==== stoichiometric coefficients ====");
  for (int n = 1; n <= ncomp; ++n)
    list(c.lunit, "Reac.= ", c.i, "   spec.no.=", n, module_species::spec_name(n), reac_coef(n, 1, c.i),
         reac_coef(n, 2, c.i));
}

// Overall step ("overall", "fire"). Reads: CREAC at the positions of the
// counted left terms, A, ALPHA, BETA, E. Writes: reac_order, reac_rate side
// 1 slots 1-4, the fire names. The parameters' messages carry number 1.
void overall_step(const Context& c, const Sides& s) {
  const Keys& k = c.key;
  if (c.model == model_fire) {
    fire_soot = "SOOT";
    fire_co = "CO";
    fire_o2 = "O2";
    fire_co2 = "CO2";
  }
  for (int j : s.left_pos) {
    if (control::nml_lackdata("creac(i)", k.creac(j), undef_d, j, c.eunit, c.ierr)) continue;
    if (!control::nml_chkge("creac(i)", k.creac(j), 0.0, j, c.eunit, c.ierr)) break;
  }
  for (int j : s.left_pos) {
    const int r = group::spc_index(c, k.nleft(j), "nleft", k.cleft(j), "cleft");
    if (r >= 1 && r <= ncomp) {
      reac_order(r) = k.creac(j);
    } else if (r < 1) {
      int bad = 0;
      control::nml_chkchr0(c.eunit, "nleft", k.nleft(j).view(), 0, bad);
      list(c.eunit, "'nleft' is not identified in equation", c.i);
      c.ierr = 1;
    }
  }
  if (need_positive(c, "a", k.A, 1)) reac_rate(1, 1, c.i) = k.A;
  if (need(c, "alpha", k.ALPHA, 1)) reac_rate(2, 1, c.i) = k.ALPHA;
  if (need(c, "beta", k.BETA, 1)) reac_rate(3, 1, c.i) = k.BETA;
  if (need_positive(c, "e", k.E, 1)) reac_rate(4, 1, c.i) = k.E;
  if (c.model == model_fire && control::pre_build()) fire_stoichiometry(c);
}

// Elementary step. Reads: AF, ALPHAF, EF, AB, ALPHAB, EB. Writes: reac_rate
// slots 1-3 of both sides, reac_dpoly from the seven-coefficient sets. A
// species table of the five-coefficient form has no sets: reac_dpoly stays
// 0, and an equation without AB (whose backward rate comes from them) is a
// data error.
void elementary_step(const Context& c) {
  const Keys& k = c.key;
  if (need_positive(c, "af", k.AF, c.i)) reac_rate(1, 1, c.i) = k.AF;
  if (need(c, "alphaf", k.ALPHAF, c.i)) reac_rate(2, 1, c.i) = k.ALPHAF;
  if (need(c, "ef", k.EF, c.i)) reac_rate(3, 1, c.i) = k.EF;
  reac_rate(1, 2, c.i) = k.AB;
  if (given(k.AB) && k.AB != 0.0) {
    reac_rate(2, 2, c.i) = k.ALPHAB;
    reac_rate(3, 2, c.i) = k.EB;
  }
  if (!module_species::nasa7) {
    if (given(k.AB)) return;
    list(c.eunit, "### error : data error");
    list(c.eunit, "lack of data 'ab': the equilibrium needs the seven-coefficient polynomials (flag_a7=1) in no.",
         c.i);
    ++c.ierr;
    return;
  }
  for (int side = 1; side <= 2; ++side)
    for (int n = 1; n <= 7; ++n) {
      double sum = 0.0;
      for (int sp = 1; sp <= ncomp; ++sp) sum += reac_net(sp, c.i) * module_species::spec_a7(n, side, sp);
      reac_dpoly(n, side, c.i) = sum;
    }
}

// Eddy-break-up step. Reads: the first two left-side species, CR1, CR2, R.
// Writes: reac_rate side 1 slots 1-6.
void eddybreakup_step(const Context& c, const Sides& s) {
  const Keys& k = c.key;
  reac_rate(1, 1, c.i) = s.left_species(1);
  reac_rate(2, 1, c.i) = s.left_species(2);
  if (need_positive(c, "cr1", k.CR1, c.i)) reac_rate(3, 1, c.i) = k.CR1;
  double cr2 = k.CR2;
  double slot6 = 0.0;
  if (!given(cr2)) {
    cr2 = 0.0;
    slot6 = 10.0;
  } else {
    control::nml_chkgt("cr2", cr2, 0.0, c.i, c.eunit, c.ierr);
  }
  reac_rate(4, 1, c.i) = cr2;
  if (need_positive(c, "r", k.R, c.i)) reac_rate(5, 1, c.i) = k.R;
  reac_rate(6, 1, c.i) = slot6;
}

// Storing pass. Reads: the chemreac groups again, in file order. Writes:
// row i of the reaction tables for group i. An unreadable group or a bad
// model word closes at once; the model steps' faults are counted.
void store_groups(runtime::NamelistFile& file, const runtime::NamelistGroup& g, Keys& k, int lunit, int eunit,
                  int& ierr) {
  const control::GroupPass pass{
      .file = file, .group = g, .reset = [&] { k.reset(); }, .limit = nneq, .step_at_end = true};
  control::group_pass(pass, [&](int i, int status) {
    int bad = 0;
    control::nml_errmsg0(eunit, status, "chemreac", bad);
    if (bad != 0) {
      list(eunit, "### error : reading namelist 'chemreac'");
      ierr = 1;
      closing(eunit, ierr);
    }
    const int code = control::nml_keyword(MODEL.view(), model_words, model_width);
    control::nml_chkchr0(eunit, "model", MODEL.view(), code, bad);
    if (bad != 0) {
      ierr = 1;
      closing(eunit, ierr);
    }
    reac_model(i) = code;
    const Context c{k, i, code, lunit, eunit, ierr};
    if (code != model_elementary) group::chk_lr(c);
    group::chk_dup(c, k.NLEFT, "nleft");
    group::chk_dup(c, k.NRIGHT, "nright");
    const Sides s = group::set_sides(c);
    if (code == model_overall || code == model_fire)
      overall_step(c, s);
    else if (code == model_elementary)
      elementary_step(c);
    else
      eddybreakup_step(c, s);
    return true;
  });
}

}  // namespace

// Count, warn, size and check, allocate, store, summarise; any fault found
// on the way ends the program at the closing.
void inputdata(int ifli, int lunit, int eunit, int ncomp_in, bool compressible, int& ierr) {
  control::modutl_chkset('=', 1, counter, sbnm);
  nneq = 0;
  nreac = 0;
  ierr = 0;
  runtime::NamelistFile& file = control::control_file(ifli);
  Keys k;
  const runtime::NamelistGroup g = group::bind_keys(k);
  count_groups(file, g, eunit, ierr);

  nreac = nneq;
  if (nneq >= 2 && !compressible)
    list(eunit, " ### Warning: Chemical reaction must use ", "compressible or low-Mach approximation");
  if (nneq == 0) return;
  if (!control::pre_build()) ignition_iter = std::max(IGNITION_ITER, 0);
  if (ierr != 0) closing(eunit, ierr);

  ncomp = ncomp_in;
  check_species_count(eunit, ierr);
  allocate_tables(eunit, ierr);
  // The storing pass starts without a model word: the counting pass's last
  // word must not stand in for a first group that gives none.
  MODEL = "";
  store_groups(file, g, k, lunit, eunit, ierr);

  group::print_summary(lunit);
  if (ierr != 0) closing(eunit, ierr);
}

void reset() {
  nneq = 0;
  nreac = 0;
  ignition_iter = 0;
  ncomp = 0;
  MODEL = "";
  IGNITION_ITER = 0;
  fire_soot = fire_co = fire_o2 = fire_co2 = "";
  reac_model.deallocate();
  reac_coef.deallocate();
  reac_rate.deallocate();
  reac_order.deallocate();
  reac_third.deallocate();
  reac_net.deallocate();
  reac_dmole.deallocate();
  reac_dpoly.deallocate();
  counter = 0;
}

}  // namespace module_chemreac
