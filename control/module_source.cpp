// The source reader: the counting pass, the tables, the storing pass with
// the checks of each kind, and the routines the source stages call later.
#include "module_source.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "control/control_file.hpp"
#include "control/group_pass.hpp"
#include "control/nml_check.hpp"
#include "control/table_alloc.hpp"
#include "control/time_table.hpp"
#include "control/units.hpp"
#include "runtime/fstr.hpp"
#include "runtime/namelist.hpp"
#include "runtime/units.hpp"

namespace module_source {
namespace {

using control::undef_i;
using control::undef_r;
using runtime::units::list;
using series = std::array<float, 10>;

constexpr std::string_view modtext = "(module_source)    ";
constexpr std::string_view routine_text = "(module_source)    (inputdata)";

// Kind words in list order, and the code each one stores.
constexpr std::array<std::string_view, 3> kind_words = {"mass", "pervolume", "permass"};
constexpr std::array<std::int32_t, 3> kind_codes = {kind_mass, kind_pervolume, kind_permass};

struct Keys {
  std::int32_t NO = undef_i;
  runtime::fstr<10> KIND = "pervolume";
  std::int32_t NTIME = 1;
  series TIME{};
  series R{}, U{}, V{}, W{}, T{};
  std::array<float, 2000> YS{};
  std::array<float, 500> AKS{};
  float CYCLE = undef_r;

  // Every key but KIND back to its value before a group.
  void reset_group() {
    NO = undef_i;
    NTIME = 1;
    TIME.fill(0.0f);
    for (series* s : {&R, &U, &V, &W, &T}) s->fill(undef_r);
    YS.fill(undef_r);
    AKS.fill(undef_r);
    CYCLE = undef_r;
  }
};

runtime::NamelistGroup bind_keys(Keys& k) {
  runtime::NamelistGroup g("SOURCE");
  g.bind("NO", k.NO);
  g.bind("KIND", k.KIND);
  g.bind("NTIME", k.NTIME);
  g.bind("TIME", std::span<float>(k.TIME));
  g.bind("R", std::span<float>(k.R));
  g.bind("U", std::span<float>(k.U));
  g.bind("V", std::span<float>(k.V));
  g.bind("W", std::span<float>(k.W));
  g.bind("T", std::span<float>(k.T));
  g.bind("YS", std::span<float>(k.YS));
  g.bind("AKS", std::span<float>(k.AKS));
  g.bind("CYCLE", k.CYCLE);
  return g;
}

bool given(float v) { return v != undef_r; }

void closing(int eunit, int& ierr) {
  control::nml_closing(eunit, modtext);
  ierr = 1;
}

// The group being stored and the reader's counts.
struct Context {
  Keys& key;
  int eunit;
  int ncomp;
  int nrans;
  int& ierr;
};

// The time-series checks, opened by the data-error line alone.
control::SeriesChecks series_checks(Context& c) {
  return {c.eunit, c.key.NTIME, [&c](std::string_view first) { list(c.eunit, first); }, c.ierr};
}

void chk_series(Context& c, int mode, std::string_view name, const series& v) {
  control::chk_series(series_checks(c), mode, name, v.data());
}

// m values per time point, each given, then each >= 0.
void chk_block(Context& c, int m, std::string_view name, const float* block) {
  control::chk_block(series_checks(c), 1, m, name, block);
}

// Optional values: when the first is given every one must be; else all are
// 0.0. Form 1 names a single series ("(i)", "i =" with the time point),
// form 2 a block ("(i,j)").
void chk_optional(Context& c, int form, int m, std::string_view name, float* block) {
  const int n = c.key.NTIME;
  if (!given(block[0])) {
    std::fill(block, block + std::max(m * n, 0), 0.0f);
    return;
  }
  for (int i = 1; i <= m; ++i) {
    for (int j = 1; j <= n; ++j) {
      if (given(block[(j - 1) * m + i - 1])) continue;
      list(c.eunit, "### error : data error");
      if (form == 1) {
        list(c.eunit, "lack of data : ", name, "(i)");
        list(c.eunit, "i =", j);
      } else {
        list(c.eunit, "lack of data : ", name, "(i,j)");
        list(c.eunit, "i,j =", i, j);
      }
      c.ierr = 1;
      return;
    }
  }
}

// Counting pass. Reads: every source group. Writes: src_count, the number
// of time-table columns, the lines of a fault. False after a fault.
bool count_groups(runtime::NamelistFile& file, int eunit, int& total) {
  auto key = std::make_unique<Keys>();
  const runtime::NamelistGroup g = bind_keys(*key);
  total = 0;
  bool ok = true;
  const auto reset = [&] { key->NTIME = 1; };
  src_count = control::group_pass({.file = file, .group = g, .reset = reset}, [&](int k, int status) {
    int bad1 = 0;
    int bad2 = 0;
    control::nml_chksiz(eunit, "msrtim", msrtim, key->NTIME, routine_text, bad1);
    control::nml_errmsg0(eunit, status, "source", bad2);
    ok = bad1 == 0 && bad2 == 0;
    if (ok) total += std::max(key->NTIME, 1);
    else list(eunit, "sequence no. of the namelist =", k);
    return ok;
  });
  return ok;
}

bool allocate(int ncomp, int nrans, int total) {
  src_ys_base = 5;
  src_aks_base = ncomp + 5;
  src_nval = 5 + ncomp + nrans;
  const std::int64_t n = src_count;
  const std::int64_t t = total;
  using runtime::bounds;
  return control::allocate_tables(std::max(n, t), [&] {
    src_no.allocate(bounds(n));
    src_kind.allocate(bounds(n));
    src_time_idx.allocate(bounds(0, n));
    src_value_now.allocate(bounds(0, src_nval), bounds(n));
    src_value_tab.allocate(bounds(0, src_nval), bounds(t));
  });
}

// Step: NO given and unique. False after a fault.
bool check_number(const Keys& key, int k, int eunit) {
  if (key.NO == undef_i) {
    list(eunit, "### error : data error");
    list(eunit, "lack of data : no");
    return false;
  }
  for (int j = 1; j < k; ++j) {
    if (src_no(j) != key.NO) continue;
    list(eunit, "### error : data error");
    list(eunit, "no =", key.NO);
    list(eunit, "this no. already specified in previous line");
    list(eunit, "sequence no. of the line =", j);
    return false;
  }
  src_no(k) = key.NO;
  return true;
}

// NTIME, the order of the times and the cycle. False after a fault.
bool check_time(const Keys& key, int eunit) {
  int ierr = 0;
  const control::SeriesChecks checks{eunit, key.NTIME, [eunit](std::string_view first) { list(eunit, first); }, ierr};
  return control::chk_times(checks, key.TIME.data(), key.CYCLE, true);
}

// The values of each kind. Writes: src_kind(k), the keys made 0.0 where
// they are optional and not given. False when the reader must end.
bool check_values(Context& c, int code, int k) {
  Keys& key = c.key;
  if (code == kind_mass) {
    chk_series(c, 0, "r", key.R);
    chk_series(c, 0, "u", key.U);
    chk_series(c, 0, "v", key.V);
    chk_series(c, 0, "w", key.W);
    chk_series(c, 1, "t", key.T);
    chk_block(c, c.ncomp, "ys", key.YS.data());
    chk_block(c, c.nrans, "aks", key.AKS.data());
    if (c.ierr != 0) return false;
    src_kind(k) = kind_mass;
    return true;
  }
  if (given(key.R[0])) {
    list(c.eunit, "### error : data error");
    list(c.eunit, "r(1) can not be specified");
    c.ierr = 1;
    return false;
  }
  key.R.fill(0.0f);
  // A fault here is reported and the reading goes on.
  chk_optional(c, 1, 1, "u", key.U.data());
  chk_optional(c, 1, 1, "v", key.V.data());
  chk_optional(c, 1, 1, "w", key.W.data());
  chk_optional(c, 1, 1, "t", key.T.data());
  chk_optional(c, 2, c.ncomp, "ys", key.YS.data());
  chk_optional(c, 2, c.nrans, "aks", key.AKS.data());
  src_kind(k) = code;
  return true;
}

// Storing step of domain k. Writes: the cycle and the domain's time-table
// columns; "mass" fractions are normalised to sum 1. False after a fault.
bool store_values(Context& c, int k) {
  const Keys& key = c.key;
  src_value_now(0, k) = given(key.CYCLE) ? key.CYCLE : -1.0;
  const series* values[6] = {&key.TIME, &key.R, &key.U, &key.V, &key.W, &key.T};
  const auto nc = static_cast<std::size_t>(std::max(c.ncomp, 0));
  const auto nr = static_cast<std::size_t>(std::max(c.nrans, 0));
  std::vector<float> y(nc);
  for (int n = 1; n <= key.NTIME; ++n) {
    const int col = src_time_idx(k - 1) + n;
    const auto at = static_cast<std::size_t>(n - 1);
    for (int e = 0; e <= 5; ++e) src_value_tab(e, col) = (*values[e])[at];
    std::copy_n(key.YS.data() + at * nc, nc, y.begin());
    if (src_kind(k) == kind_mass) {
      float sum = 0.0f;
      for (float& x : y) {
        x = std::max(x, 0.0f);
        sum += x;
      }
      if (!(sum > 0.0f)) {
        list(c.eunit, "### error : data error");
        list(c.eunit, "sum of ys(i-j) = ", sum);
        list(c.eunit, "it must be > 0");
        list(c.eunit, "i,j =", (n - 1) * c.ncomp + 1, n * c.ncomp);
        c.ierr = 1;
        return false;
      }
      for (float& x : y) x /= sum;
    }
    for (std::size_t j = 0; j < nc; ++j) src_value_tab(src_ys_base + 1 + static_cast<int>(j), col) = y[j];
    for (std::size_t j = 0; j < nr; ++j)
      src_value_tab(src_aks_base + 1 + static_cast<int>(j), col) = key.AKS[at * nr + j];
  }
  return true;
}

// Storing step of group k: its number, kind and times, its time-table
// columns (s counts them over the groups), its values. False after a fault.
bool store_group(Keys& key, int k, int ncomp, int nrans, bool scalar, int eunit, int& s, int& ierr) {
  int bad = 0;
  if (!check_number(key, k, eunit)) return false;
  const int word = control::nml_keyword(key.KIND.view(), kind_words, 10);
  control::nml_chkchr0(eunit, "kind", key.KIND.view(), word, bad);
  if (bad != 0) return false;
  key.KIND = kind_words[static_cast<std::size_t>(word - 1)];
  if (!check_time(key, eunit)) return false;
  s += key.NTIME;
  src_time_idx(k) = s;
  if (!scalar) key.AKS.fill(0.0f);
  Context c{key, eunit, ncomp, nrans, ierr};
  return check_values(c, kind_codes[static_cast<std::size_t>(word - 1)], k) && store_values(c, k);
}

// Storing pass. Reads: every source group. Writes: the module tables and
// ierr. False when the reader ends with its closing lines.
bool store_groups(runtime::NamelistFile& file, int ncomp, int nrans, bool scalar, int eunit, int& ierr) {
  auto key = std::make_unique<Keys>();
  const runtime::NamelistGroup g = bind_keys(*key);
  int s = 0;
  bool ok = true;
  const auto reset = [&] { key->reset_group(); };
  control::group_pass({.file = file, .group = g, .reset = reset}, [&](int k, int status) {
    ok = control::group_to_store(eunit, status, "source", k, src_count) &&
         store_group(*key, k, ncomp, nrans, scalar, eunit, s, ierr);
    return ok;
  });
  return ok;
}

}  // namespace

void inputdata(int ifli, int /*lunit*/, int eunit, int ncomp, int nrans, bool scalar, int& ierr) {
  control::modutl_chkset('=', 1, counter, routine_text);
  ierr = 0;
  src_ncomp = ncomp;
  src_nrans = nrans;
  int bad1 = 0;
  int bad2 = 0;
  control::nml_chksiz(eunit, "mcomp", mcomp, ncomp, routine_text, bad1);
  control::nml_chksiz(eunit, "mrans", mrans, nrans, routine_text, bad2);
  if (bad1 != 0 || bad2 != 0) return closing(eunit, ierr);

  runtime::NamelistFile& file = control::control_file(ifli);
  int total = 0;
  if (!count_groups(file, eunit, total)) return closing(eunit, ierr);
  if (!allocate(ncomp, nrans, total)) {
    list(eunit, "### error : allocation faild");
    return closing(eunit, ierr);
  }
  if (!store_groups(file, ncomp, nrans, scalar, eunit, ierr)) return closing(eunit, ierr);
  for (int k = 1; k <= src_count; ++k)
    for (int m = 1; m <= src_nval; ++m) src_value_now(m, k) = src_value_tab(m, src_time_idx(k - 1) + 1);
}

void setnow(double t) {
  if (src_count < 1) return;
  control::modutl_chkset('>', 1, counter, "(module_source)    (setnow)");
  control::time_table_step(src_count, src_nval, src_time_idx, src_value_tab, src_value_now, t);
}

namespace {

// The file domains' index arrays must describe `total` control volumes in
// order. Writes: the lines of the first entry that does not.
bool file_domains_fit(int eunit, int nfile, int total, std::span<const std::int32_t> numbers,
                      std::span<const std::int32_t> ends, std::span<const std::int32_t> cvs) {
  const auto fault = [&](std::string_view item, std::int64_t value, std::string_view rule, std::int64_t bound) {
    list(eunit, "### error : data error");
    list(eunit, item, static_cast<int>(value), rule, static_cast<int>(bound));
    return false;
  };
  if (nfile < 0) return fault("number of source domains =", nfile, "it must be >=", 0);
  if (numbers.size() < static_cast<std::size_t>(nfile) || ends.size() < static_cast<std::size_t>(nfile) + 1)
    return fault("number of source domains =", nfile, "it must be <= entries given =",
                 static_cast<std::int64_t>(std::min(numbers.size(), ends.empty() ? 0 : ends.size() - 1)));
  if (total < 0 || cvs.size() < static_cast<std::size_t>(total))
    return fault("number of cells in source domains =", total, "it must be >= 0 and <=",
                 static_cast<std::int64_t>(cvs.size()));
  for (int l = 1; l <= nfile; ++l) {
    const std::int32_t lo = ends[static_cast<std::size_t>(l - 1)];
    const std::int32_t hi = ends[static_cast<std::size_t>(l)];
    if (lo < 0 || hi < lo || hi > total)
      return fault("end index of source domain no. =", l, "it must be in order and <=", total);
  }
  return true;
}

}  // namespace

void strdomain(int eunit, int /*ncv*/, int nfile, int total, std::span<const std::int32_t> numbers,
               std::span<const std::int32_t> ends, std::span<const std::int32_t> cvs, int& ierr) {
  control::modutl_chkset('=', 2, counter, "(module_source)    (strdomain)");
  ierr = 0;
  if (!file_domains_fit(eunit, nfile, total, numbers, ends, cvs)) {
    list(eunit, modtext, "(strdomain)");
    ierr = 1;
    return;
  }
  const std::int64_t n = src_count;
  const std::int64_t t = total;
  if (!control::allocate_tables(std::max(n, t), [&] {
        src_cvidx.allocate(runtime::bounds(0, n));
        src_cvlist.allocate(runtime::bounds(std::max<std::int64_t>(t, 0)));
      })) {
    list(eunit, "### error : allocation failed");
    list(eunit, modtext, "(strdomain)");
    ierr = 1;
    return;
  }
  int used = 0;
  for (int f = 1; f <= src_count; ++f) {
    for (int l = 1; l <= nfile; ++l) {
      if (numbers[static_cast<std::size_t>(l - 1)] != src_no(f)) continue;
      const std::int32_t lo = ends[static_cast<std::size_t>(l - 1)];
      const std::int32_t hi = ends[static_cast<std::size_t>(l)];
      for (std::int32_t i = lo + 1; i <= hi; ++i) {
        // Group numbers are unique, so no file domain is stored twice and
        // the list holds every one; the test only guards the list's end.
        if (used >= src_cvlist.size()) break;
        src_cvlist(++used) = cvs[static_cast<std::size_t>(i - 1)];
      }
      break;
    }
    src_cvidx(f) = used;
  }
}

void reset() {
  src_count = 0;
  src_ncomp = src_nrans = src_ys_base = src_aks_base = src_nval = 0;
  for (auto* a : {&src_no, &src_kind, &src_time_idx, &src_cvidx, &src_cvlist}) a->deallocate();
  src_value_tab.deallocate();
  src_value_now.deallocate();
  counter = 0;
}

}  // namespace module_source
