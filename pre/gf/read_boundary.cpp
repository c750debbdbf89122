// The boundary file in general-file layout: vertex lists by boundary kind,
// turned into numbered boundary domains and stored as the boundary-domain
// lists.
#include <array>
#include <new>
#include <string>
#include <vector>

#include "control/module_debug.hpp"
#include "control/module_io.hpp"
#include "control/units.hpp"
#include "pre/dbg_dump.hpp"
#include "gf_grid.hpp"
#include "gfall.hpp"
#include "runtime/format.hpp"
#include "runtime/units.hpp"

namespace gf {
namespace {

using runtime::units::list;
using I1 = runtime::farray<std::int32_t, 1>;

constexpr int nkind = 7;
constexpr int periodic = 7;  // the kind of vertex pairs
constexpr std::array<std::string_view, nkind> kind_name = {"INLET", "WALL", "MOVING WALL", "SYMMETRIC",
                                                           "FREE",  "BODY", "PERIODIC"};
constexpr std::string_view keyword_list = "*BC_INLT *BC_WALL *BC_MWAL            *BC_SYMT *BC_FREE *BC_BODY *BC_CYCL";
constexpr int console = runtime::units::console;

// The readers set none of the library's switches; one value serves for the
// byte reversal, the conversion permission, the empty-item and the
// completeness flag: a boundary file must hold a complete set.
constexpr int reader_flags = 1;

// The kind lists as read: kind k (1 to 7) holds count[k-1] vertices.
struct KindLists {
  std::array<std::vector<std::int32_t>, nkind + 1> list;  // the eighth: the periodic partners
  std::array<int, nkind> count{};
  std::array<comment30, nkind> comment{};
};

// The seven keyword lists of the first complete set, in one request.
void request(int unit, const module_io::name200& name, int mlist, KindLists& k, int& ierr) {
  const std::size_t cap = static_cast<std::size_t>(std::max(mlist, 0));
  for (auto& l : k.list) l.assign(cap, 0);
  auto a = [&k](int i) { return std::span<std::int32_t>(k.list[static_cast<std::size_t>(i)]); };
  auto c = [&k](int i) -> comment30& { return k.comment[static_cast<std::size_t>(i)]; };
  auto n = [&k](int i) -> int& { return k.count[static_cast<std::size_t>(i)]; };
  const std::array<Entry, nkind> entries = {
      list_entry(c(0), mlist, n(0), a(0)), list_entry(c(1), mlist, n(1), a(1)),
      list_entry(c(2), mlist, n(2), a(2)), list_entry(c(3), mlist, n(3), a(3)),
      list_entry(c(4), mlist, n(4), a(4)), list_entry(c(5), mlist, n(5), a(5)),
      list_entry(c(6), mlist, n(6), a(6), a(7))};
  int ireq = 1;
  GFALL(control::err_unit, console, unit, name.view(), ncomment, nfile_comment, file_comment, ncomment,
        nset_comment, set_comment, ireq, form_unformat, 1, reader_flags, reader_flags, reader_flags, reader_flags,
        ierr, keyword_list, entries, end_marker);
}

// The periodic partners joined after the first vertices of the pairs.
void join_pairs(KindLists& k) {
  const int n = k.count[periodic - 1];
  if (n <= 0) return;
  std::vector<std::int32_t>& first = k.list[periodic - 1];
  const std::vector<std::int32_t>& second = k.list[periodic];
  first.resize(static_cast<std::size_t>(n));
  first.insert(first.end(), second.begin(), second.begin() + n);
  k.count[periodic - 1] = 2 * n;
}

std::string listing_name(int kind) { return runtime::fmt::A(runtime::fstr<16>(kind_name[static_cast<std::size_t>(kind - 1)]).view(), 16); }

// The listing of the kinds as found in the file.
void list_kinds(const KindLists& k) {
  runtime::units::write(console, runtime::fmt::A("IN GF FORMAT", 16));
  for (int kind = 1; kind <= nkind; ++kind)
    if (const int n = k.count[static_cast<std::size_t>(kind - 1)]; n > 0)
      runtime::units::write(console,
                            runtime::fmt::I(kind, 3) + runtime::fmt::I(n, 6) + " :" + listing_name(kind));
}

// The listing of the domains, numbered in kind order.
void list_domains(const std::vector<int>& kinds) {
  runtime::units::write(console, "");
  runtime::units::write(console, "");
  runtime::units::write(console, runtime::fmt::A("IN TEBA FORMAT  ", 16));
  for (std::size_t n = 0; n < kinds.size(); ++n)
    runtime::units::write(console, runtime::fmt::I(static_cast<std::int64_t>(n + 1), 5) + " < " +
                                       runtime::fmt::I(kinds[n], 5) + " " + listing_name(kinds[n]));
}

// The domain form of the file's lists.
struct Domains {
  I1 nobdmn, ivbdmn, lvbdmn, icbdmn, lcbdmn;
};

void file_line(int eunit, const std::string& name) { list(eunit, "name of boundary file =", name); }

// The domains numbered and their lists copied; a domain needs 3 vertices.
bool build(const KindLists& k, const std::vector<int>& kinds, Domains& d, const std::string& name) {
  const int eunit = control::err_unit;
  std::int64_t at = 0;
  for (int n = 1; n <= static_cast<int>(kinds.size()); ++n) {
    const std::size_t kind = static_cast<std::size_t>(kinds[static_cast<std::size_t>(n - 1)] - 1);
    const int count = k.count[kind];
    d.nobdmn(n) = n;
    d.ivbdmn(n) = d.ivbdmn(n - 1) + count;
    if (count < 3) {
      list(eunit, " ### error : data error");
      list(eunit, "no. of vertices =", count);
      list(eunit, "it must be > 2");
      list(eunit, "boundary domain no. =", n);
      file_line(eunit, name);
      return false;
    }
    for (int i = 0; i < count; ++i) d.lvbdmn(++at) = k.list[kind][static_cast<std::size_t>(i)];
  }
  return true;
}

// Domain numbers unique, vertex numbers within the grid, side entries
// within the list capacity.
bool check(const Domains& d, int nd, int nvrtx, int mlist, const std::string& name) {
  const int eunit = control::err_unit;
  for (int n = 1; n <= nd; ++n) {
    for (int m = n + 1; m <= nd; ++m)
      if (d.nobdmn(m) == d.nobdmn(n)) {
        list(eunit, " ### error-1 : data error");
        list(eunit, "duplicated boundary domain no.");
        list(eunit, "boundary domain no. =", n);
        file_line(eunit, name);
        return false;
      }
    for (std::int64_t i = d.ivbdmn(n - 1) + 1; i <= d.ivbdmn(n); ++i)
      if (d.lvbdmn(i) < 1 || d.lvbdmn(i) > nvrtx) {
        list(eunit, " ### error-3 : data error");
        list(eunit, "vertex no. =", d.lvbdmn(i));
        list(eunit, "it must be > 0 and <=", nvrtx);
        list(eunit, "boundary domain no. =", n);
        file_line(eunit, name);
        return false;
      }
    for (std::int64_t i = d.icbdmn(n - 1) + 1; i <= d.icbdmn(n); ++i)
      if (d.lcbdmn(i) < 1 || d.lcbdmn(i) > mlist) {
        list(eunit, " ### error : data error");
        list(eunit, "cell no. =", d.lcbdmn(i));
        list(eunit, "it must be > 0 and <=", mlist);
        list(eunit, "boundary domain no. =", n);
        file_line(eunit, name);
        return false;
      }
  }
  return true;
}

void dump(const Domains& d, int nd, std::int64_t total) {
  dbg_dump_iary2("nobdmn/read_boundary", d.nobdmn.span(), 1, nd);
  dbg_dump_iary2("ivbdmn/read_boundary", d.ivbdmn.span(), 1, nd + 1);
  dbg_dump_iary2("lvbdmn/read_boundary", d.lvbdmn.span(), 1, total);
}

// Everything after a successful request: the lists joined, listed,
// numbered, checked and stored.
bool store(KindLists& k, int nvrtx, int mlist, const module_boundary::BoundaryGroups& groups,
           module_boundary::DomainLists& lists, const std::string& name) {
  join_pairs(k);
  list_kinds(k);

  std::vector<int> kinds;
  std::int64_t total = 0;
  for (int kind = 1; kind <= nkind; ++kind)
    if (const int n = k.count[static_cast<std::size_t>(kind - 1)]; n > 0) {
      kinds.push_back(kind);
      total += n;
    }
  const int nd = static_cast<int>(kinds.size());
  if (nd != groups.bc_count) {
    list(console, "Number of Boundary Condistions are different.");
    list(console, "Control  file   >>", groups.bc_count);
    list(console, "GF       file   >>", nd);
    return false;
  }

  Domains d;
  try {
    d.nobdmn.allocate(nd);
    d.ivbdmn.allocate(runtime::bounds(0, nd));
    d.lvbdmn.allocate(total);
    d.icbdmn.allocate(runtime::bounds(0, nd));
    d.lcbdmn.allocate(2 * total);
  } catch (const std::bad_alloc&) {
    list(control::err_unit, " ### error-1 : allocation failed");
    return false;
  }
  list_domains(kinds);
  if (!build(k, kinds, d, name) || !check(d, nd, nvrtx, mlist, name)) return false;

  int e = 0;
  module_boundary::strdomain(name, control::err_unit, nd, static_cast<int>(total), static_cast<int>(2 * total),
                             d.nobdmn, d.ivbdmn, d.lvbdmn, d.icbdmn, d.lcbdmn, 0, groups, lists, e);
  if (e != 0) return false;
  if (module_debug::debug_switch(1) == 1) dump(d, nd, total);
  return true;
}

}  // namespace

void read_boundary(int nvrtx, int mlist, const module_boundary::BoundaryGroups& groups,
                   module_boundary::DomainLists& lists, int& ierr) {
  ierr = 0;
  int unit = 0;
  module_io::name200 name;
  module_io::getfil(unit, name.field(), "boundary");
  KindLists k;
  int e = 0;
  request(unit, name, mlist, k, e);
  if (e != 0 || !store(k, nvrtx, mlist, groups, lists, std::string(name.trim()))) {
    list(control::err_unit, "(read_boundary)");
    ierr = 1;
  }
}

}  // namespace gf
