// The boundary reader: the counting pass, the tables, the storing pass with
// the steps every group shares, and the end of the pass.
#include "control/module_boundary.hpp"

#include <algorithm>
#include <memory>

#include "control/boundary/module_boundary_group.hpp"
#include "control/build.hpp"
#include "control/control_file.hpp"
#include "control/group_pass.hpp"
#include "control/error_stop.hpp"
#include "control/nml_check.hpp"
#include "control/table_alloc.hpp"
#include "runtime/units.hpp"

namespace module_boundary {
namespace group {

int columns(int kind_word, int ntime) {
  if (kind_word == w_symmetric || kind_word == w_periodic || kind_word == w_touchinlet) return 1;
  return std::max(ntime, 1);
}

std::string kind_text(const Keys& key) { return std::string(key.KIND.adjustl().trim()); }

}  // namespace group

namespace {

using group::Keys;
using runtime::units::list;

constexpr std::string_view modtext = "(module_boundary)    ";
constexpr std::string_view routine_text = "(module_boundary)    (inputdata)";
constexpr std::string_view stop_name = "module_boundary/inputdata";

// The reader's end after a reported fault.
void closing(int eunit, int& ierr) {
  control::nml_closing(eunit, modtext);
  ierr = 1;
}

// Position of KIND in the kind list (0 or -1 when it matches none or several).
int kind_position(const Keys& key) {
  return control::nml_keyword(key.KIND.view(), group::kind_words, group::word_width);
}

// Counting pass. Reads: every boundary group (KIND carried over from group
// to group). Writes: bc_count, the number of time-table columns, the lines
// of an NTIME above mbctim or an unreadable group. False after such a fault.
bool count_groups(runtime::NamelistFile& file, int eunit, int& total) {
  auto key = std::make_unique<Keys>();
  const runtime::NamelistGroup g = group::bind_keys(*key);
  total = 0;
  bool ok = true;
  const auto reset = [&] { key->NTIME = 1; };
  bc_count = control::group_pass({.file = file, .group = g, .reset = reset}, [&](int k, int status) {
    int ierr1 = 0;
    int ierr2 = 0;
    control::nml_chksiz(eunit, "mbctim", mbctim, key->NTIME, routine_text, ierr1);
    control::nml_errmsg0(eunit, status, "boundary", ierr2);
    ok = ierr1 == 0 && ierr2 == 0;
    if (!ok) {
      list(eunit, "ierr1 , ierr2", ierr1, ierr2);
      list(eunit, "sequence no. of the namelist =", k);
      return false;
    }
    total += group::columns(kind_position(*key), key->NTIME);
    return true;
  });
  return ok;
}

// Writes: the sizes and every table, with its value at the start.
bool allocate(int ncomp, int nrans, int total) {
  bc_ys_base = 5;
  bc_aks_base = ncomp + 5;
  bc_nval = std::max(5 + ncomp + nrans, 9);
  const std::int64_t n = bc_count;
  const std::int64_t t = total;
  using runtime::bounds;
  return control::allocate_tables(std::max(n, t), [&] {
    bc_no.allocate(bounds(n));
    bc_face_idx.allocate(bounds(0, n));
    bc_face_idx2.allocate(bounds(0, n), bounds(2));
    bc_kind_table.allocate(bounds(0, 4), bounds(n));
    bc_open_air.allocate(bounds(n));
    bc_time_idx.allocate(bounds(0, n));
    bc_coef.allocate(bounds(4), bounds(n));
    bc_value_now.allocate(bounds(0, bc_nval), bounds(n));
    bc_value_tab.allocate(bounds(0, bc_nval), bounds(t));
    bc_name.allocate(bounds(n), bounds(2));
    bc_axis.allocate(bounds(n));
    bc_offset.allocate(bounds(n), bounds(3));
    bc_side.allocate(bounds(2), bounds(n));
    bc_coef2.allocate(bounds(4), bounds(n));
    bc_value_now2.allocate(bounds(0, bc_nval), bounds(n));
    bc_value_tab2.allocate(bounds(0, bc_nval), bounds(t));
    bc_kind_table.fill(kind_unset);
  });
}

// Step: NO given, and unique unless two groups pair it through SIDE 1 and 2.
// Reads: NO, SIDE, bc_no and bc_side of the earlier domains. Writes: the
// pairing in bc_side(1, ·) and the lines of a fault. False after a fault.
bool pair_number(const Keys& key, int k, int eunit) {
  if (!group::given(key.NO)) {
    list(eunit, "### error : data error");
    list(eunit, "lack of data : no");
    return false;
  }
  for (int j = 1; j < k; ++j) {
    if (bc_no(j) != key.NO) continue;
    if (group::given(key.SIDE) && bc_side(1, j) == 0) {
      bc_side(1, j) = k;
      bc_side(1, k) = j;
      continue;
    }
    list(eunit, control::pre_build() ? "  #### error : data error" : "### error : data error");
    list(eunit, "no =", key.NO);
    list(eunit, "this no. has been specified in previous line");
    list(eunit, "sequence no. of the line =", bc_side(1, j) > 0 ? bc_side(1, j) : j);
    return false;
  }
  return true;
}

// Writes: bc_no, bc_name, bc_axis, bc_offset of domain k. A blank NAME ends
// the run.
void store_names(const Keys& key, int k, int eunit) {
  bc_no(k) = key.NO;
  bc_name(k, 1) = key.NAME;
  if (key.NAME.is_blank()) {
    list(eunit, " EER: Boundary no. ", key.NO, " must be specified");
    list(eunit, " Please input the name corresponding to grid file");
    error_stop(1, stop_name);
  }
  bc_name(k, 2) = key.NAME2;
  bc_axis(k) = key.AXIS;
  bc_offset(k, 1) = key.XOFFSET;
  bc_offset(k, 2) = key.YOFFSET;
  bc_offset(k, 3) = key.ZOFFSET;
}

// Step: SIDE is 1 or 2, and the other side of a pair. Writes: bc_side(2, k)
// and the lines of a fault. False after a fault.
bool check_side(const Keys& key, int k, int eunit) {
  if (!group::given(key.SIDE)) return true;
  if (key.SIDE != 1 && key.SIDE != 2) {
    list(eunit, "### error : data error");
    list(eunit, "side =", key.SIDE);
    list(eunit, "it must be 1 or 2");
    return false;
  }
  const int p = bc_side(1, k);
  if (p > 0 && bc_side(2, p) + key.SIDE != 3) {
    list(eunit, "### error : data error");
    list(eunit, "side =", key.SIDE);
    list(eunit, key.SIDE == 1 ? "it must be 2" : "it must be 1");
    return false;
  }
  bc_side(2, k) = key.SIDE;
  return true;
}

// End of the storing pass: every SIDE has its other side; the current values
// start as those of each domain's first time point. False after a fault.
bool finish(bool two_phase, int eunit) {
  for (int k = 1; k <= bc_count; ++k) {
    if (bc_side(2, k) <= 0 || bc_side(1, k) != 0) continue;
    list(eunit, "### error : data error");
    list(eunit, "lack of namelist");
    list(eunit, "no =", bc_no(k));
    list(eunit, "side =", 3 - bc_side(2, k));
    return false;
  }
  for (int k = 1; k <= bc_count; ++k) {
    const int c = bc_time_idx(k - 1) + 1;
    for (int m = 1; m <= bc_nval; ++m) {
      bc_value_now(m, k) = bc_value_tab(m, c);
      if (two_phase) bc_value_now2(m, k) = bc_value_tab2(m, c);
    }
  }
  return true;
}

struct Inputs {
  int ncomp;
  int nrans;
  bool scalar;
  bool two_phase;
  int ipalph1;
  int ipalph2;
};

// Storing step of group k: its kind, its time-table columns (s counts them
// over the groups), the steps every group shares, then its kind's own.
// Writes: the module tables, has_firewall, ierr. False when the reader
// ends with its closing lines.
bool store_group(Keys& key, int k, const Inputs& in, int eunit, int& s, bool& has_firewall, int& ierr) {
  int bad = 0;
  const int word = kind_position(key);
  control::nml_chkchr0(eunit, "kind", key.KIND.view(), word, bad);
  if (bad != 0) return false;
  key.KIND = group::kind_words[static_cast<std::size_t>(word - 1)];
  if (word == group::w_periodic || word == group::w_symmetric || word == group::w_touchinlet) key.NTIME = 1;
  s += group::columns(word, key.NTIME);
  bc_time_idx(k) = s;

  group::Context c{key, word, k, eunit, in.ncomp, in.nrans, in.scalar, in.two_phase, in.ipalph1, in.ipalph2, ierr};
  if (word == group::w_periodic || word == group::w_interface) group::chk_noside(c, "side", key.SIDE);
  if (ierr != 0) return false;
  if (!pair_number(key, k, eunit)) return false;
  store_names(key, k, eunit);
  if (!check_side(key, k, eunit)) return false;
  return group::process_kind(c, has_firewall);
}

// Storing pass. Reads: every boundary group. Writes: what store_group
// writes. False when the reader ends with its closing lines.
bool store_groups(runtime::NamelistFile& file, const Inputs& in, int eunit, bool& has_firewall, int& ierr) {
  auto key = std::make_unique<Keys>();
  const runtime::NamelistGroup g = group::bind_keys(*key);
  int s = 0;
  bool ok = true;
  const auto reset = [&] { key->reset_group(); };
  control::group_pass({.file = file, .group = g, .reset = reset}, [&](int k, int status) {
    ok = control::group_to_store(eunit, status, "boundary", k, bc_count) &&
         store_group(*key, k, in, eunit, s, has_firewall, ierr);
    return ok;
  });
  return ok;
}

void read_groups(int ifli, int eunit, const Inputs& in, bool& has_firewall, int& ierr) {
  control::modutl_chkset('=', 1, counter, routine_text);
  ierr = 0;
  bc_ncomp = in.ncomp;
  bc_nrans = in.nrans;
  int bad1 = 0;
  int bad2 = 0;
  control::nml_chksiz(eunit, "mcomp", mcomp, in.ncomp, routine_text, bad1);
  control::nml_chksiz(eunit, "mrans", mrans, in.nrans, routine_text, bad2);
  if (bad1 != 0 || bad2 != 0) return closing(eunit, ierr);

  runtime::NamelistFile& file = control::control_file(ifli);
  int total = 0;
  if (!count_groups(file, eunit, total)) return closing(eunit, ierr);
  if (!allocate(in.ncomp, in.nrans, total)) {
    list(eunit, "### error : allocation failed");
    return closing(eunit, ierr);
  }
  if (!store_groups(file, in, eunit, has_firewall, ierr) || !finish(in.two_phase, eunit))
    return closing(eunit, ierr);
  // The developed inlet profile (PROFILE 2 of the last inlet) is refused
  // before the run starts.
  if (inlet_profile == 2 && !control::pre_build()) {
    list(runtime::units::console, "Not yet supported");
    error_stop(1, "module_boundary/inputdata");
  }
}

}  // namespace

void inputdata(int ifli, int /*lunit*/, int eunit, int ncomp, int nrans, bool scalar, bool two_phase,
               bool& has_firewall, int ipalph1, int ipalph2, int& ierr) {
  read_groups(ifli, eunit, {ncomp, nrans, scalar, two_phase, ipalph1, ipalph2}, has_firewall, ierr);
}

void reset() {
  bc_count = 0;
  bc_ncomp = bc_nrans = bc_ys_base = bc_aks_base = bc_nval = 0;
  for (auto* a : {&bc_no, &bc_open_air, &bc_time_idx, &bc_face_idx}) a->deallocate();
  for (auto* a : {&bc_side, &bc_kind_table, &bc_face_idx2}) a->deallocate();
  for (auto* a : {&bc_offset, &bc_coef, &bc_coef2, &bc_value_tab, &bc_value_tab2, &bc_value_now, &bc_value_now2})
    a->deallocate();
  bc_name.deallocate();
  bc_axis.deallocate();
  inlet_profile = 0;
  counter = 0;
}

}  // namespace module_boundary
