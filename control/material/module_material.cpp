#include "control/module_material.hpp"

#include <initializer_list>
#include <span>
#include <string>
#include <utility>

#include "control/build.hpp"
#include "control/control_file.hpp"
#include "control/group_pass.hpp"
#include "control/error_stop.hpp"
#include "control/nml_check.hpp"
#include "control/table_alloc.hpp"
#include "control/units.hpp"
#include "runtime/fstr.hpp"
#include "runtime/namelist.hpp"
#include "runtime/units.hpp"

namespace module_material {
namespace {

using control::undef_d;
using control::undef_i;
using runtime::units::list;
using word10 = runtime::fstr<10>;

constexpr std::string_view modtext = "(module_material) ";

constexpr std::string_view walldist_words[] = {"yes", "no"};
constexpr std::string_view scheme_words[] = {"1st", "2nd", "c2d", "3rd"};
constexpr std::string_view limiter_words[] = {"no", "Venkatak", "slope"};

int match(const word10& value, std::span<const std::string_view> words, std::size_t width) {
  return control::nml_keyword(value.view(), words, width);
}

// The keys of a fluid group as read. The member values are what every key
// gets before each read of the storing pass. The under-relaxation factors
// start from 1.0 for every group, so a group that omits one never takes
// another group's; RNCK starts not given, so the first group that gives it
// is known.
struct FluidKeys {
  std::int32_t IMAT_U = undef_i;
  double MU = undef_d;
  double T0 = undef_d;
  double C = undef_d;
  word10 MUOPT;
  double PRANDTL = 0.72;
  double SCHMIDT = 1.0;
  word10 WALL_DISTANCE = "no";
  std::int32_t POISSON_START = undef_i;
  word10 CNV_VV, CNV_TY, CNV_KE;
  word10 LIMITR_VV = "slope", LIMITR_TY = "slope", LIMITR_KE = "slope";
  double RNCK = undef_d;
  double BLDFCT = 0.8;
  runtime::logical4 VISC = true;
  runtime::logical4 DIFF_TY = true;
  runtime::logical4 DIFF_KE = true;
  double UNRELAX_P = 1.0;
  double UNRELAX_T = 1.0;
  double PRANDTL2 = 0.72;
  double SCHMIDT2 = 1.0;
  double MU2 = undef_d;
  double T02 = undef_d;
  double C2 = undef_d;
};

// The keys of a solid group as read, with the values of the reset before
// each read (UNRELAX_T as in the fluid groups).
struct SolidKeys {
  std::int32_t IMAT_U = undef_i;
  double RHO = undef_d;
  double CP = undef_d;
  double CNDCT = undef_d;
  std::int32_t POISSON_START = undef_i;
  double UNRELAX_T = 1.0;
};

runtime::NamelistGroup fluid_group(FluidKeys& k) {
  runtime::NamelistGroup g("FLUID");
  g.bind("IMAT_U", k.IMAT_U);
  g.bind("MU", k.MU);
  g.bind("T0", k.T0);
  g.bind("C", k.C);
  g.bind("MUOPT", k.MUOPT);
  g.bind("PRANDTL", k.PRANDTL);
  g.bind("SCHMIDT", k.SCHMIDT);
  g.bind("WALL_DISTANCE", k.WALL_DISTANCE);
  g.bind("POISSON_START", k.POISSON_START);
  g.bind("CNV_VV", k.CNV_VV);
  g.bind("CNV_TY", k.CNV_TY);
  g.bind("CNV_KE", k.CNV_KE);
  g.bind("LIMITR_VV", k.LIMITR_VV);
  g.bind("LIMITR_TY", k.LIMITR_TY);
  g.bind("LIMITR_KE", k.LIMITR_KE);
  g.bind("RNCK", k.RNCK);
  g.bind("BLDFCT", k.BLDFCT);
  g.bind("VISC", k.VISC);
  g.bind("DIFF_TY", k.DIFF_TY);
  g.bind("DIFF_KE", k.DIFF_KE);
  g.bind("UNRELAX_P", k.UNRELAX_P);
  g.bind("UNRELAX_T", k.UNRELAX_T);
  g.bind("PRANDTL2", k.PRANDTL2);
  g.bind("SCHMIDT2", k.SCHMIDT2);
  g.bind("MU2", k.MU2);
  g.bind("T02", k.T02);
  g.bind("C2", k.C2);
  return g;
}

runtime::NamelistGroup solid_group(SolidKeys& k) {
  runtime::NamelistGroup g("SOLID");
  g.bind("IMAT_U", k.IMAT_U);
  g.bind("RHO", k.RHO);
  g.bind("CP", k.CP);
  g.bind("CNDCT", k.CNDCT);
  g.bind("POISSON_START", k.POISSON_START);
  g.bind("UNRELAX_T", k.UNRELAX_T);
  return g;
}

void data_error(int eunit) { list(eunit, "### error : data error"); }

// Closing lines of a check that ends the reading.
void closing(int eunit, int& ierr) {
  control::nml_closing(eunit, modtext);
  ierr = 1;
}

// Counting pass of one group name. Reads: the file. Writes: count, and for a
// bad group the status report and its sequence line. False after a bad group.
bool count_groups(runtime::NamelistFile& file, const runtime::NamelistGroup& g, std::string_view name,
                  int eunit, int& count) {
  bool ok = true;
  count = control::group_pass({.file = file, .group = g}, [&](int k, int status) {
    int bad = 0;
    control::nml_errmsg0(eunit, status, name, bad);
    ok = bad == 0;
    if (ok) return true;
    if (control::pre_build())
      list(eunit, "sequence no. of the [&" + std::string(name) + "] =", k);
    else
      list(eunit, "sequence no. of the namelist =", k);
    return false;
  });
  return ok;
}

// Reads: IMAT_U of fluid group i and the rows before it. Writes: the lines
// of a number that is missing, not above 0, beyond the tables' capacity or
// given by an earlier fluid group.
bool check_fluid_number(std::int32_t imat, int i, int eunit) {
  if (imat == undef_i) {
    data_error(eunit);
    list(eunit, control::pre_build() ? "lack of data : IMAT_U in [&fluid]" : "lack of data : IMAT_U");
    return false;
  }
  if (imat <= 0 || imat > mmat) {
    data_error(eunit);
    list(eunit, "IMAT_U =", imat);
    list(eunit, imat <= 0 ? "it must be > 0" : "it must be <= 100");
    return false;
  }
  for (int j = 1; j < i; ++j) {
    if (fluid_mat(j).imat_u != imat) continue;
    data_error(eunit);
    list(eunit, "IMAT_U =", imat);
    list(eunit, "this IMAT_U already has been specified");
    list(eunit, "sequence no. of the line =", j);
    return false;
  }
  return true;
}

// Reads: the viscosity keys of group i and its model code. Writes: the
// counted errors of the model's checks (first phase, then with the
// two-phase switch the second) into ierr.
void check_viscosity(const FluidKeys& k, int code, int i, bool l2ph, int eunit, int& ierr) {
  const PhaseValues p1{k.MU, k.T0, k.C, k.PRANDTL, k.SCHMIDT};
  if (code == 1) chk_sutherland(p1, i, eunit, ierr);
  if (code == 2) chk_constant(p1, i, eunit, ierr);
  if (code == 3) chk_simplified(p1, i, eunit, ierr);
  if (!l2ph) return;
  const PhaseValues p2{k.MU2, k.T02, k.C2, k.PRANDTL2, k.SCHMIDT2};
  if (code == 1) chk_sutherland2(p2, i, eunit, ierr);
  if (code == 2) chk_constant2(p2, i, eunit, ierr);
  if (code == 3) chk_simplified2(p2, i, eunit, ierr);
}

// The word codes of a fluid group (positions in their lists).
struct Codes {
  int walldist, cnv_vv, cnv_ty, cnv_ke, limitr_vv, limitr_ty, limitr_ke;
};

struct Option {
  std::string_view name;
  const word10& value;
  int code;
};

// Reports every option that did not match, in order; true when all matched.
bool report_options(int eunit, std::initializer_list<Option> options) {
  bool all = true;
  for (const Option& o : options) {
    int bad = 0;
    control::nml_chkchr0(eunit, o.name, o.value.view(), o.code, bad);
    all = all && bad == 0;
  }
  return all;
}

// Reads: PRANDTL, PRANDTL2, BLDFCT, UNRELAX_P, UNRELAX_T, WALL_DISTANCE and
// POISSON_START of a fluid group. Writes: the WALL_DISTANCE code, the lines
// of the first value refused. The preprocessor's build checks none of the second-phase and
// under-relaxation keys and leaves PRANDTL to the viscosity-model check.
bool check_fluid_values(const FluidKeys& k, bool l2ph, int eunit, Codes& c) {
  const bool solver = !control::pre_build();
  if (solver && k.PRANDTL <= 0.0) {
    data_error(eunit);
    list(eunit, "Prandtl =", k.PRANDTL);
    list(eunit, "it must be > 0");
    return false;
  }
  if (solver && l2ph && k.PRANDTL2 <= 0.0) {
    data_error(eunit);
    list(eunit, "Prandtl2 =", k.PRANDTL2);
    list(eunit, "it must be > 0");
    return false;
  }
  if (k.BLDFCT > 1.0 || k.BLDFCT < 0.0) {
    data_error(eunit);
    list(eunit, "Blend Factor (bldfct) must between 1 and 0");
    return false;
  }
  if (solver && (k.UNRELAX_P > 1.0 || k.UNRELAX_P < 0.0)) {
    list(eunit, "### error : data error, unrelax_P= ", k.UNRELAX_P);
    list(eunit, "Under-relaxation faceor must between 1 and 0");
    return false;
  }
  if (solver && (k.UNRELAX_T > 1.0 || k.UNRELAX_T < 0.0)) {
    list(eunit, "### error : data error, unrelax_T=", k.UNRELAX_T);
    list(eunit, "Under-relaxation faceor must between 1 and 0");
    return false;
  }
  c.walldist = match(k.WALL_DISTANCE, walldist_words, 3);
  if (!report_options(eunit, {{"wall_distance", k.WALL_DISTANCE, c.walldist}})) return false;
  if (k.POISSON_START == undef_i) {
    data_error(eunit);
    list(eunit, control::pre_build() ? "lack of data : Poisson_start in [&fluid]"
                                     : "lack of data : Poisson_start in namelist/fluid");
    list(eunit, "Poisson_start is starting iter for Poisson");
    return false;
  }
  if (k.POISSON_START < 0) {
    data_error(eunit);
    list(eunit, "Poisson_start =", k.POISSON_START);
    list(eunit, "it must be >= 0");
    return false;
  }
  return true;
}

// Reads: the six scheme and limiter keys. Writes: their codes in c, the
// lines of every word refused. Without the scalar switch the extra-scalar
// pair is not matched and takes "1st" and "no".
bool check_schemes(const FluidKeys& k, bool lrans, int eunit, Codes& c) {
  c.cnv_vv = match(k.CNV_VV, scheme_words, 3);
  c.cnv_ty = match(k.CNV_TY, scheme_words, 3);
  c.limitr_vv = match(k.LIMITR_VV, limiter_words, 8);
  c.limitr_ty = match(k.LIMITR_TY, limiter_words, 8);
  if (!report_options(eunit, {{"cnv_vv", k.CNV_VV, c.cnv_vv},
                              {"cnv_ty", k.CNV_TY, c.cnv_ty},
                              {"limitr_vv", k.LIMITR_VV, c.limitr_vv},
                              {"limitr_ty", k.LIMITR_TY, c.limitr_ty}}))
    return false;
  if (!lrans) {
    c.cnv_ke = 1;
    c.limitr_ke = 1;
    return true;
  }
  c.cnv_ke = match(k.CNV_KE, scheme_words, 3);
  c.limitr_ke = match(k.LIMITR_KE, limiter_words, 8);
  return report_options(eunit, {{"cnv_ke", k.CNV_KE, c.cnv_ke}, {"limitr_ke", k.LIMITR_KE, c.limitr_ke}});
}

// Writes: row i of fluid_mat from the checked keys.
void store_fluid(int i, const FluidKeys& k, const Codes& s, bool lrans, bool l2ph) {
  FluidRow& r = fluid_mat(i);
  r.imat_u = k.IMAT_U;
  r.mu = k.MU;
  r.t0 = k.T0;
  r.c = k.C;
  r.prandtl = k.PRANDTL;
  r.schmidt = k.SCHMIDT;
  r.calc_walldist = s.walldist == 1;
  r.poisson_start = k.POISSON_START;
  r.cnv_vv = s.cnv_vv;
  r.cnv_ty = s.cnv_ty;
  r.cnv_ke = s.cnv_ke;
  r.limitr_vv = s.limitr_vv - 1;
  r.limitr_ty = s.limitr_ty - 1;
  r.limitr_ke = s.limitr_ke - 1;
  r.bldfct = k.BLDFCT;
  r.visc_on = logical_to_int(k.VISC);
  r.diff_ty_on = logical_to_int(k.DIFF_TY);
  r.diff_ke_on = lrans ? logical_to_int(k.DIFF_KE) : 0;
  if (control::pre_build()) return;
  r.unrelax_p = k.UNRELAX_P;
  r.unrelax_t = k.UNRELAX_T;
  if (!l2ph) return;
  r.mu2 = k.MU2;
  r.t02 = k.T02;
  r.c2 = k.C2;
  r.prandtl2 = k.PRANDTL2;
  r.schmidt2 = k.SCHMIDT2;
}

// Storing pass of the fluids. Reads: the fluid groups. Writes: fluid_mat,
// rnck, the counted errors into ierr. False when a check ended the reading
// (its lines written).
bool read_fluids(runtime::NamelistFile& file, bool lrans, bool l2ph, int eunit, int& ierr) {
  FluidKeys k;
  const runtime::NamelistGroup g = fluid_group(k);
  bool rnck_taken = false;
  bool ok = true;
  const auto reset = [&] { k = FluidKeys{}; };
  control::group_pass({.file = file, .group = g, .reset = reset, .limit = nflud}, [&](int i, int status) {
    int bad = 0;
    control::nml_errmsg0(eunit, status, "fluid", bad);
    ok = bad == 0;
    if (!ok) return false;
    if (!rnck_taken && k.RNCK != undef_d) {
      rnck = k.RNCK;
      rnck_taken = true;
    }
    ok = check_fluid_number(k.IMAT_U, i, eunit);
    if (!ok) return false;
    const int code = match(k.MUOPT, muopt_words, muopt_width);
    fluid_mat(i).muopt_code = code;
    control::nml_chkchr0(eunit, "muopt", k.MUOPT.view(), code, bad);
    ok = bad == 0;
    if (!ok) return false;
    check_viscosity(k, code, i, l2ph, eunit, ierr);
    Codes c{};
    ok = check_fluid_values(k, l2ph, eunit, c) && check_schemes(k, lrans, eunit, c);
    if (ok) store_fluid(i, k, c, lrans, l2ph);
    return ok;
  });
  return ok;
}

// Reads: IMAT_U of solid group j and the rows before it. Writes: the lines
// of a number that is missing, not below 0, beyond the tables' capacity or
// given by an earlier solid group.
bool check_solid_number(std::int32_t imat, int j, int eunit) {
  if (imat == undef_i) {
    data_error(eunit);
    list(eunit, control::pre_build() ? "lack of data : IMAT_U [&solid]" : "lack of data : IMAT_U");
    return false;
  }
  if (imat >= 0 || imat < -mmat) {
    data_error(eunit);
    list(eunit, "IMAT_U =", imat);
    list(eunit, imat >= 0 ? "it must be < 0" : "it must be >= -100");
    return false;
  }
  for (int k = 1; k < j; ++k) {
    if (solid_mat(k).imat_u != imat) continue;
    data_error(eunit);
    list(eunit, "IMAT_U =", imat);
    list(eunit, "this IMAT_U. already specified in previous line");
    list(eunit, "sequence no. of the line =", k);
    return false;
  }
  return true;
}

// Reads: POISSON_START and UNRELAX_T of a solid group (UNRELAX_T not in the
// preprocessor's build). Writes: the lines of the first value refused.
bool check_solid_values(const SolidKeys& k, int eunit) {
  if (k.POISSON_START == undef_i) {
    data_error(eunit);
    list(eunit, "lack of data : Poisson_start in [&solid]");
    list(eunit, "Poisson_start is starting iter for Poisson");
    return false;
  }
  if (k.POISSON_START < 0) {
    data_error(eunit);
    list(eunit, "Poisson_start =", k.POISSON_START);
    list(eunit, "it must be >= 0");
    return false;
  }
  if (!control::pre_build() && (k.UNRELAX_T > 1.0 || k.UNRELAX_T < 0.0)) {
    list(eunit, "### error : data error, unrelax_T=", k.UNRELAX_T);
    list(eunit, "Under-relaxation faceor must between 1 and 0");
    return false;
  }
  return true;
}

// Storing pass of the solids. Reads: the solid groups. Writes: solid_mat,
// the counted errors into ierr. False when a check ended the reading.
bool read_solids(runtime::NamelistFile& file, int eunit, int& ierr) {
  SolidKeys k;
  const runtime::NamelistGroup g = solid_group(k);
  bool ok = true;
  const auto reset = [&] { k = SolidKeys{}; };
  control::group_pass({.file = file, .group = g, .reset = reset, .limit = nsold}, [&](int j, int status) {
    int bad = 0;
    control::nml_errmsg0(eunit, status, "solid", bad);
    ok = bad == 0 && check_solid_number(k.IMAT_U, j, eunit);
    if (!ok) return false;
    const std::pair<std::string_view, double> props[] = {{"rho", k.RHO}, {"cp", k.CP}, {"cndct", k.CNDCT}};
    for (const auto& [name, value] : props)
      if (!mat_chk_given(name, value, j, eunit, ierr)) mat_chk_positive(name, value, j, eunit, ierr);
    ok = check_solid_values(k, eunit);
    if (!ok) return false;
    SolidRow& r = solid_mat(j);
    r.imat_u = k.IMAT_U;
    r.rho = k.RHO;
    r.cp = k.CP;
    r.cndct = k.CNDCT;
    if (control::pre_build()) return true;
    r.poisson_start = k.POISSON_START;
    r.unrelax_t = k.UNRELAX_T;
    return true;
  });
  return ok;
}

// Writes: mat_all, the fluids' numbers and then the solids'. False when the
// storage cannot be obtained.
bool build_mat_all() {
  if (!control::allocate_tables(nmat_all, [] { mat_all.allocate(runtime::bounds(nmat_all)); })) return false;
  for (int i = 1; i <= nflud; ++i) mat_all(i).imat_u = fluid_mat(i).imat_u;
  for (int j = 1; j <= nsold; ++j) mat_all(nflud + j).imat_u = solid_mat(j).imat_u;
  return true;
}

// A failed allocation: its line and the closing lines.
void allocation_failed(int eunit, std::string_view line, int& ierr) {
  list(eunit, line);
  closing(eunit, ierr);
}

}  // namespace

// The fluids (counting pass, table, storing pass), then the solids in the
// same way, the list of all materials and the report. A check that ends the
// reading returns 1 after the closing lines; counted errors are totalled at
// the end.
void inputdata(int ifli, int lunit, int eunit, bool lrans, bool l2ph_in, int& ierr) {
  control::modutl_chkset('=', 1, counter, "(module_material) (inputdata)");
  ierr = 0;
  const bool pre = control::pre_build();
  const bool l2ph = !pre && l2ph_in;
  runtime::NamelistFile& file = control::control_file(ifli);

  FluidKeys fk;
  int count = 0;
  if (!count_groups(file, fluid_group(fk), "fluid", eunit, count)) return closing(eunit, ierr);
  if (count == 0) {
    list(eunit, "### warning: no fluid specified");
    if (pre) return closing(eunit, ierr);
    error_stop(1, "module_material/inputdata");
  }
  nflud = count;
  if (!control::allocate_tables(nflud, [] { fluid_mat.allocate(runtime::bounds(nflud)); }))
    return allocation_failed(eunit, "### error-1 : allocation failed", ierr);
  if (!read_fluids(file, lrans, l2ph, eunit, ierr)) return closing(eunit, ierr);

  SolidKeys sk;
  if (!count_groups(file, solid_group(sk), "solid", eunit, count)) return closing(eunit, ierr);
  if (count > 0) {
    nsold = count;
    if (!control::allocate_tables(nsold, [] { solid_mat.allocate(runtime::bounds(nsold)); }))
      return allocation_failed(eunit, "### error-2 : allocation failed", ierr);
    if (!read_solids(file, eunit, ierr)) return closing(eunit, ierr);
  }

  nmat_all = nflud + nsold;
  if (!pre) {
    if (!build_mat_all()) return allocation_failed(eunit, "### error-3 : allocation failed", ierr);
    print_transport(lunit);
  }
  if (ierr != 0) list(eunit, "total error : ", ierr, modtext, "(inputdata)");
  list(lunit, std::string(80, '-'));
}

void reset() {
  nflud = 0;
  nsold = 0;
  nmat_all = 0;
  fluid_mat.deallocate();
  solid_mat.deallocate();
  mat_all.deallocate();
  rnck = 0.3;
  counter = 0;
}

}  // namespace module_material
