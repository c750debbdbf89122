#include "module_species.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "control/build.hpp"
#include "control/control_file.hpp"
#include "control/group_pass.hpp"
#include "control/error_stop.hpp"
#include "control/module_material.hpp"
#include "control/nml_check.hpp"
#include "control/table_alloc.hpp"
#include "control/units.hpp"
#include "runtime/format.hpp"
#include "runtime/namelist.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace module_species {
namespace {

using control::undef_d;
using runtime::units::list;
using Items = std::vector<runtime::fmt::Item>;

constexpr std::string_view modtext = "(module_species)    ";
constexpr std::string_view reading_error = "### reading error in \"species\"";
constexpr std::string_view stop_text = " Reading error in [&species]";

// The keys of a species group as read. A key that a pass does not reset
// keeps the value of the group read before it.
struct Keys {
  runtime::fstr<20> NAME;
  double WEIGHT = undef_d;
  std::array<double, 14> A{};  // A(c, s) at c - 1 + 7 (s - 1)
  std::array<double, 3> T{};
  std::array<double, 5> CP{};
  double HO = undef_d;
  double TREF = undef_d;
  double LEWIS = undef_d;
  double WEIGHT2 = 0.0;
  std::array<double, 5> CP2{};
  double HO2 = 0.0;
  double TREF2 = 0.0;
  std::int32_t FLAG_A7 = 0;
};

runtime::NamelistGroup group_keys(Keys& k) {
  runtime::NamelistGroup g("SPECIES");
  g.bind("NAME", k.NAME);
  g.bind("WEIGHT", k.WEIGHT);
  g.bind2("A", std::span<double>(k.A), 7, 2);
  g.bind("T", std::span<double>(k.T));
  g.bind("CP", std::span<double>(k.CP));
  g.bind("HO", k.HO);
  g.bind("TREF", k.TREF);
  g.bind("LEWIS", k.LEWIS);
  g.bind("WEIGHT2", k.WEIGHT2);
  g.bind("CP2", std::span<double>(k.CP2));
  g.bind("HO2", k.HO2);
  g.bind("TREF2", k.TREF2);
  g.bind("FLAG_A7", k.FLAG_A7);
  return g;
}

void put(int unit, std::string_view fmt, const Items& items) {
  runtime::units::write(unit, runtime::fmt::format(fmt, items));
}

// The run ends at once: a fault of the count or of the form.
[[noreturn]] void reading_stop() { error_stop(1, stop_text); }

// Storage for some tables (chk_alloc_species): a failure writes its line and
// the closing line and ends the program without a text.
template <class F>
void alloc_species(int eunit, int& ierr, F&& body) {
  if (control::allocate_tables(ncomp, body)) return;
  list(eunit, "### error : allocation failed in \"species\"");
  ++ierr;
  list(eunit, "total error : ", ierr, modtext, "(inputdata)");
  runtime::stop_plain(1);
}

// Counting pass. Reads: every species group. Writes: the number of groups
// and the first group's FLAG_A7; a bad group or FLAG_A7 ends the run.
int count_groups(runtime::NamelistFile& file, const runtime::NamelistGroup& g, Keys& k, int eunit,
                 std::int32_t& form) {
  k.TREF = undef_d;
  k.FLAG_A7 = 0;
  return control::group_pass({.file = file, .group = g}, [&](int count, int status) {
    if (status > 0) reading_stop();
    if (count == 1) form = k.FLAG_A7;
    if (k.FLAG_A7 != 0 && k.FLAG_A7 != 1) {
      list(eunit, "### ERR: all flag_a7 should be 1 or 0");
      reading_stop();
    }
    if (k.FLAG_A7 != form) {
      list(eunit, "### ERR: all flag_a7 should be 1 or 0");
      list(eunit, "### MSG: flag_a7=1 : NASA seven coefficient polynomial ");
      reading_stop();
    }
    return true;
  });
}

// The number of groups must be the expected count.
void check_count(int count, int eunit, int& ierr) {
  if (count == ncomp) return;
  list(eunit, "### ERR: ncomp /= nsno");
  list(eunit, "### MSG: ncomp= ", ncomp, " in fort.1 file");
  list(eunit, "### MSG: [&species] number : ", count);
  list(eunit, "### reading error in \"&species\"");
  ierr = 1;
  reading_stop();
}

// A pass after the count over the ncomp species groups: `reset` before each
// read, then the report of a group that is missing or cannot be read
// (counted in ierr), then `take` of species i.
void species_pass(runtime::NamelistFile& file, const runtime::NamelistGroup& g, int eunit, int& ierr,
                  const std::function<void()>& reset, const std::function<void(int i)>& take) {
  const control::GroupPass pass{
      .file = file, .group = g, .reset = reset, .limit = std::max(ncomp, 0), .step_at_end = true};
  control::group_pass(pass, [&](int i, int status) {
    if (status < 0 && i != ncomp) {
      list(eunit, reading_error);
      ++ierr;
    }
    int bad = 0;
    control::nml_errmsg0(eunit, status, "species", bad);
    ierr += bad;
    take(i);
    return true;
  });
}

// A value that must be given and above 0. True when it passed.
bool given_positive(std::string_view key, double value, int i, int eunit, int& ierr) {
  if (control::nml_lackdata(key, value, undef_d, i, eunit, ierr)) return false;
  return control::nml_chkgt(key, value, 0.0, i, eunit, ierr);
}

// Name pass. Reads: NAME and WEIGHT of every group. Writes: spec_name,
// spec_wm, spec_rwm, spec_r and the counted faults.
void read_names(runtime::NamelistFile& file, const runtime::NamelistGroup& g, Keys& k, int eunit, int& ierr) {
  const auto reset = [&] {
    k.NAME = "";
    k.WEIGHT = undef_d;
  };
  species_pass(file, g, eunit, ierr, reset, [&](int i) {
    if (k.NAME.is_blank()) {
      list(eunit, reading_error);
      list(eunit, "lack of data \"name\" in no.", i);
      ierr = 1;
    }
    spec_name(i) = k.NAME;
    for (int j = 1; j < i; ++j) {
      if (!(spec_name(i) == spec_name(j))) continue;
      list(eunit, reading_error);
      list(eunit, "duplicated data : name(i)=name(j)=", spec_name(j));
      list(eunit, "i,j =", j, i);
      ierr = 1;
    }
    if (!given_positive("weight", k.WEIGHT, i, eunit, ierr)) return;
    spec_wm(i) = k.WEIGHT;
    spec_rwm(i) = 1.0 / k.WEIGHT;
    spec_r(i) = gas_constant * spec_rwm(i);
  });
}

// chk_poly5 for species i. Reads: CP, TREF, HO. Writes: spec_cp5(0:5, i),
// the integrated coefficients c (kept from species to species), the counted
// faults.
void chk_poly5(const Keys& k, int i, std::array<double, 5>& c, int eunit, int& ierr) {
  if (given_positive("cp", k.CP[0], i, eunit, ierr))
    for (int n = 0; n < 5; ++n) c[static_cast<std::size_t>(n)] = k.CP[static_cast<std::size_t>(n)] / (n + 1);
  double tr = 0.0;
  if (!control::nml_lackdata("tref", k.TREF, undef_d, i, eunit, ierr) &&
      control::nml_chkgt("tref", k.TREF, 0.0, i, eunit, ierr))
    tr = k.TREF;
  if (control::nml_lackdata("ho", k.HO, undef_d, i, eunit, ierr)) return;
  spec_cp5(0, i) = k.HO - tr * (c[0] + tr * (c[1] + tr * (c[2] + tr * (c[3] + tr * c[4]))));
  for (int n = 1; n <= 5; ++n) spec_cp5(n, i) = k.CP[static_cast<std::size_t>(n - 1)];
}

// Five-coefficient form. Reads: CP, HO, TREF of every group (TREF reset
// before the first group only). Writes: spec_cp5, spec_ho.
void read_poly5(runtime::NamelistFile& file, const runtime::NamelistGroup& g, Keys& k, int eunit, int& ierr) {
  alloc_species(eunit, ierr, [] {
    spec_cp5.allocate(runtime::bounds(0, 5), runtime::bounds(ncomp));
    spec_ho.allocate(runtime::bounds(ncomp));
  });
  std::array<double, 5> c{};
  k.TREF = undef_d;
  const auto reset = [&] {
    k.CP = {undef_d, 0.0, 0.0, 0.0, 0.0};
    k.HO = undef_d;
  };
  species_pass(file, g, eunit, ierr, reset, [&](int i) {
    chk_poly5(k, i, c, eunit, ierr);
    spec_ho(i) = k.HO;
  });
}

// chk_poly7 for species i. Reads: A, T, TREF. Writes: spec_a7(:, :, i) up
// to the first value not given, spec_trange(:, i), the counted faults.
void chk_poly7(const Keys& k, int i, int eunit, int& ierr) {
  for (int n = 0; n < 14; ++n) {
    const double a = k.A[static_cast<std::size_t>(n)];
    if (a == undef_d) {
      list(eunit, "### error : data error");
      list(eunit, "lack of data '", "a", "' in no.", i);
      list(eunit, "\"a\" needs 14 values");
      ++ierr;
      break;
    }
    spec_a7(n % 7 + 1, n / 7 + 1, i) = a;
  }
  if (k.T[0] > k.T[1] && k.T[1] > k.T[2] && k.T[2] > 0.0) {
    for (int n = 1; n <= 3; ++n) spec_trange(n, i) = k.T[static_cast<std::size_t>(n - 1)];
  } else {
    list(eunit, reading_error);
    list(eunit, "check \"t\" of no.", i);
    ++ierr;
  }
  if (!control::nml_lackdata("tref", k.TREF, undef_d, i, eunit, ierr))
    control::nml_chkgt("tref", k.TREF, 0.0, i, eunit, ierr);
}

// Enthalpy over the gas constant at T from set s of species i; in the
// preprocessor's build less T times the heat capacity over the gas constant.
double reference_enthalpy(int i, double t) {
  const int s = poly_range(i, t);
  const auto a = [&](int c) { return spec_a7(c, s, i); };
  const double hr = ((((a(5) * 0.2 * t + a(4) * 0.25) * t + a(3) / 3.0) * t + a(2) * 0.5) * t + a(1)) * t + a(6);
  if (!control::pre_build()) return hr;
  return hr - t * (a(1) + t * (a(2) + t * (a(3) + t * (a(4) + t * a(5)))));
}

// Seven-coefficient form. Reads: A, T, TREF of every group. Writes:
// spec_a7, spec_trange, spec_hr, spec_tref, spec_ho, same_tmid.
void read_poly7(runtime::NamelistFile& file, const runtime::NamelistGroup& g, Keys& k, int eunit, int& ierr) {
  alloc_species(eunit, ierr, [] {
    spec_a7.allocate(runtime::bounds(7), runtime::bounds(2), runtime::bounds(ncomp));
    spec_trange.allocate(runtime::bounds(3), runtime::bounds(ncomp));
    spec_ho.allocate(runtime::bounds(ncomp));
    spec_hr.allocate(runtime::bounds(ncomp));
    spec_tref.allocate(runtime::bounds(ncomp));
  });
  const auto reset = [&] {
    k.A.fill(undef_d);
    k.T = {0.0, 0.0, 0.0};
    k.TREF = undef_d;
  };
  species_pass(file, g, eunit, ierr, reset, [&](int i) {
    chk_poly7(k, i, eunit, ierr);
    spec_hr(i) = reference_enthalpy(i, k.TREF);
    spec_tref(i) = k.TREF;
  });
  for (int i = 1; i <= ncomp; ++i) spec_ho(i) = spec_hr(i) * spec_r(i);
  same_tmid = true;
  for (int i = 2; i <= ncomp; ++i)
    if (spec_trange(2, i) != spec_trange(2, 1)) same_tmid = false;
}

// Lewis pass. Reads: LEWIS of every group. Writes: spec_le, spec_rle.
void read_lewis(runtime::NamelistFile& file, const runtime::NamelistGroup& g, Keys& k, int eunit, int& ierr) {
  alloc_species(eunit, ierr, [] {
    spec_le.allocate(runtime::bounds(ncomp));
    spec_rle.allocate(runtime::bounds(ncomp));
  });
  species_pass(file, g, eunit, ierr, [&] { k.LEWIS = undef_d; }, [&](int i) {
    if (!given_positive("Lewis", k.LEWIS, i, eunit, ierr)) return;
    spec_le(i) = k.LEWIS;
    spec_rle(i) = 1.0 / k.LEWIS;
  });
}

// Lewis numbers are needed when a fluid uses the "Simplified" model.
bool needs_lewis() {
  for (std::int32_t b = 1; b <= module_material::nflud; ++b)
    if (module_material::fluid_mat(b).muopt_code == 3) return true;
  return false;
}

// The first fields of a species line: number, name, weight, gas constant.
Items species_head(int i) {
  return {std::int64_t{i},      spec_name(i).str(), std::string("mi ="),       spec_wm(i),
          std::string(" [kg/mol]"), std::string("Ri ="), spec_r(i), std::string(" [J/(K kg)]")};
}
constexpr std::string_view head_fmt = "I3,1X,A8,1X,A,E13.5,A,3X,A,E13.5,A";

void print_count(int lunit) {
  put(lunit, "(1X,A,I3)", {std::string("number of chemical species  : "), std::int64_t{ncomp}});
}

// Five-coefficient report, on the log unit.
void print_poly5(int lunit) {
  const bool pre = control::pre_build();
  const std::string fmt = "(" + std::string(head_fmt) + "/13X,A,5E13.5" + (pre ? ")" : ",5X,A,E13.5)");
  print_count(lunit);
  for (int i = 1; i <= ncomp; ++i) {
    Items items = species_head(i);
    items.emplace_back(std::string("cp ="));
    for (int n = 1; n <= 5; ++n) items.emplace_back(spec_cp5(n, i));
    if (!pre) {
      items.emplace_back(std::string("Formation enthalpy : "));
      items.emplace_back(spec_ho(i));
    }
    put(lunit, fmt, items);
    runtime::units::write(lunit, "");
  }
}

// Seven-coefficient report (print_poly7), on the log unit.
void print_poly7(int lunit) {
  print_count(lunit);
  for (int i = 1; i <= ncomp; ++i) {
    Items head = species_head(i);
    head.emplace_back(std::string("T ="));
    for (int n = 1; n <= 3; ++n) head.emplace_back(spec_trange(n, i));
    head.emplace_back(std::string(" [K]"));
    put(lunit, "(" + std::string(head_fmt) + ",3X,A,3F8.1,A)", head);
    Items set1{std::string("a =")};
    Items set2;
    for (int c = 1; c <= 7; ++c) {
      set1.emplace_back(spec_a7(c, 1, i));
      set2.emplace_back(spec_a7(c, 2, i));
    }
    put(lunit, "(14X,A,7E13.5)", set1);
    put(lunit, "(17X,7E13.5)", set2);
    if (!control::pre_build()) put(lunit, "(5X,A,E13.5)", {std::string("Formation enthalpy : "), spec_ho(i)});
    runtime::units::write(lunit, "");
  }
  if (same_tmid) runtime::units::write(lunit, std::string(10, '-') + "every T[2] is same value!");
}

// Lewis report, on the log unit.
void print_lewis(int lunit) {
  runtime::units::write(lunit, "Lewis number of species");
  for (int i = 1; i <= ncomp; ++i) put(lunit, "(1X,A8)", {spec_name(i).str()});
  for (int i = 1; i <= ncomp; ++i) put(lunit, "(1X,F8.3)", {spec_le(i)});
}

}  // namespace

// The tables of the names, the count (which must match the expected count),
// the name pass, the pass of the run's polynomial form and, for a
// "Simplified" fluid, the Lewis pass; each pass prints its report. Counted
// faults are totalled at the end.
void inputdata(int ifli, int lunit, int eunit, int ncomp_in, int& ierr) {
  control::modutl_chkset('=', 1, counter, "(module_species)    (inputdata)");
  ncomp = ncomp_in;
  ierr = 0;
  const std::int64_t n = std::max(ncomp, 0);
  alloc_species(eunit, ierr, [n] {
    spec_name.allocate(runtime::bounds(n));
    spec_wm.allocate(runtime::bounds(n));
    spec_rwm.allocate(runtime::bounds(n));
    spec_r.allocate(runtime::bounds(n));
  });

  runtime::NamelistFile& file = control::control_file(ifli);
  Keys k;
  const runtime::NamelistGroup g = group_keys(k);
  std::int32_t form = 0;
  check_count(count_groups(file, g, k, eunit, form), eunit, ierr);
  nasa7 = form == 1;

  read_names(file, g, k, eunit, ierr);
  if (nasa7) {
    read_poly7(file, g, k, eunit, ierr);
    print_poly7(lunit);
  } else {
    read_poly5(file, g, k, eunit, ierr);
    print_poly5(lunit);
  }
  if (needs_lewis()) {
    read_lewis(file, g, k, eunit, ierr);
    print_lewis(lunit);
  }
  if (ierr != 0) list(eunit, "total error : ", ierr, modtext, "(inputdata)");
}

int poly_range(int i, double T) { return T > spec_trange(2, i) ? 1 : 2; }

void chkncomp(int n, std::string_view sbnm) {
  if (n == ncomp) return;
  control::modutl_chkset('>', 1, counter, "(module_species)    (chkncomp)");
  list(runtime::units::console, "### program error -1- ", modtext, "(chkncomp)");
  list(runtime::units::console, "sbnm=", sbnm);
  error_stop(1, "module_species/chkncomp");
}

void reset() {
  ncomp = 0;
  nasa7 = false;
  spec_name.deallocate();
  for (auto* t : {&spec_wm, &spec_rwm, &spec_r, &spec_ho, &spec_hr, &spec_tref, &spec_le, &spec_rle})
    t->deallocate();
  spec_cp5.deallocate();
  spec_a7.deallocate();
  spec_trange.deallocate();
  same_tmid = false;
  counter = 0;
}

}  // namespace module_species
