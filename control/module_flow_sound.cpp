/*
 * Turns the names listed in the sound group into a checked link between each name and a boundary
 * domain, with the result tables sized to match. A "no" ends the read early and leaves every table
 * unallocated. With "yes" the order matters: table sizes are checked before the names are
 * compared, names are tied to domains before a domain's kind is looked up, and the result tables
 * come last. All results are module variables, which reset clears so that the reader can run
 * again.
 */
#include "module_flow_sound.hpp"

#include <algorithm>
#include <initializer_list>
#include <span>

#include "control/build.hpp"
#include "control/control_file.hpp"
#include "control/error_stop.hpp"
#include "control/nml_check.hpp"
#include "control/table_alloc.hpp"
#include "runtime/namelist.hpp"
#include "runtime/units.hpp"

namespace module_flow_sound {
namespace {

using runtime::units::list;

constexpr std::string_view modtext = "(module_flow_sound) ";

// Callers report the cause first. Setting 1 here replaces whatever fault code the group or keyword
// check left in ierr.
void closing(int eunit, int& ierr) {
  control::nml_closing(eunit, modtext);
  ierr = 1;
}

// A bad sound name: the solver's build ends the run; the preprocessor's
// build ends the reader (false).
bool name_fault(int eunit, int& ierr) {
  if (!control::pre_build()) error_stop(1, "module_flow_sound/inputdata");
  closing(eunit, ierr);
  return false;
}

// The boundary tables must hold bc_count domains. Writes: the lines of a
// count beyond them.
bool tables_fit(int eunit, int bc_count, const runtime::farray<name80, 2>& bc_name,
                const runtime::farray<std::int32_t, 2>& kinds) {
  // The smaller table decides: with 4 names but 3 kind columns, a bc_count of 4 is refused, since
  // match_names and the kind lookup both index up to it.
  const std::int64_t held = std::min(bc_name.extent(1), kinds.extent(2));
  if (bc_count >= 0 && bc_count <= held) return true;
  list(eunit, "### error : data error");
  list(eunit, "number of boundary domains =", bc_count, "it must be >= 0 and <= domains given =",
       static_cast<int>(held));
  return false;
}

// No name may stand twice among the 50 entries.
bool unique_names(int eunit, int& ierr) {
  for (std::size_t i = 0; i < NAME.size(); ++i) {
    // Unused entries are blank, so without this skip two of them would count as a duplicate.
    if (NAME[i].is_blank()) continue;
    for (std::size_t j = i + 1; j < NAME.size(); ++j) {
      if (!(NAME[i] == NAME[j])) continue;
      list(eunit, "The name : ", NAME[i].trim(), " has been duplicated");
      return name_fault(eunit, ierr);
    }
  }
  return true;
}

// Writes: nsound, sound_name, bc_is_sound, sound_bc (a later equal domain
// overrides an earlier one). False when the tables cannot be had.
bool match_names(int bc_count, const runtime::farray<name80, 2>& bc_name) {
  nsound = 0;
  for (const name80& n : NAME)
    if (!n.is_blank()) ++nsound;
  const std::int64_t ns = nsound;
  if (!control::allocate_tables(std::max<std::int64_t>(ns, bc_count), [&] {
        sound_name.allocate(runtime::bounds(ns));
        bc_is_sound.allocate(runtime::bounds(bc_count));
        sound_bc.allocate(runtime::bounds(ns));
      }))
    return false;
  // Must skip exactly what the count above skipped. Entries "a", blank, "b" give nsound 2, with
  // "b" in sound_name(2).
  int k = 0;
  for (const name80& n : NAME)
    if (!n.is_blank()) sound_name(++k) = n;
  for (int s = 1; s <= nsound; ++s) {
    for (int j = 1; j <= bc_count; ++j) {
      // Exact: all 80 characters, leading blanks and case included.
      if (sound_name(s).view() != bc_name(j, 1).view()) continue;
      // Every matching domain is marked, but sound_bc keeps just the last: a name shared by
      // domains 2 and 5 marks both and stores 5.
      bc_is_sound(j) = 1;
      sound_bc(s) = j;
    }
  }
  return true;
}

void read_group(int ifli, int eunit, int bc_count, const runtime::farray<name80, 2>& bc_name,
                const runtime::farray<std::int32_t, 2>& kinds, std::span<const int> walls, int& ierr) {
  control::modutl_chkset('=', 1, counter, "(module_flow_sound) (inputdata)");
  ierr = 0;
  // Cleared first because a key that the group omits keeps its variable's value.
  FLOW_SOUND = "";
  NAME.fill(name80());
  runtime::NamelistGroup g("SOUND");
  g.bind("FLOW_SOUND", FLOW_SOUND);
  g.bind("NAME", std::span<name80>(NAME));
  runtime::NamelistFile& file = control::control_file(ifli);
  file.rewind();
  control::nml_errmsg0(eunit, file.read(g), "sound", ierr);
  if (ierr != 0) return closing(eunit, ierr);
  const int code = control::nml_keyword(FLOW_SOUND.view(), {"yes", "no"}, 3);
  control::nml_chkchr0(eunit, "flow_sound", FLOW_SOUND.view(), code, ierr);
  if (ierr != 0) return closing(eunit, ierr);
  sound_on = code == 1;
  if (!sound_on) return;

  if (!tables_fit(eunit, bc_count, bc_name, kinds)) return closing(eunit, ierr);
  // No closing call here, as name_fault has already made it.
  if (!unique_names(eunit, ierr)) return;
  if (!match_names(bc_count, bc_name)) {
    list(eunit, "### error : allocation failed");
    return closing(eunit, ierr);
  }
  for (int s = 1; s <= nsound; ++s) {
    // 0 means that no domain matched, which counts on sound_bc starting at 0.
    if (sound_bc(s) != 0) continue;
    list(eunit, "### error : namelist [sound]");
    list(eunit, sound_name(s).trim(), " not found in boundary namelist");
    if (!name_fault(eunit, ierr)) return;
  }
  for (int s = 1; s <= nsound; ++s) {
    // The loop above has ruled out 0, and tables_fit has shown that the column exists.
    const int kind = kinds(0, sound_bc(s));
    if (std::find(walls.begin(), walls.end(), kind) != walls.end()) continue;
    list(eunit, " ERR: The boundary : ", sound_name(s).trim(), " is NOT wall boundary");
    if (!name_fault(eunit, ierr)) return;
  }
  const std::int64_t ns = nsound;
  // One more than nsound, because these tables start at index 0.
  if (!control::allocate_tables(ns + 1, [&] {
        for (auto* t : {&sound_tab1, &sound_tab2, &sound_tab3}) t->allocate(runtime::bounds(0, ns));
      })) {
    list(eunit, "### error : allocation failed");
    closing(eunit, ierr);
  }
}

}  // namespace

void inputdata(int ifli, int /*lunit*/, int eunit, int bc_count, const runtime::farray<name80, 2>& bc_name,
               const runtime::farray<std::int32_t, 2>& bc_kind_table, std::initializer_list<int> walls,
               int& ierr) {
  // The span views the caller's list, so it must not be kept beyond this call.
  read_group(ifli, eunit, bc_count, bc_name, bc_kind_table, std::span<const int>(walls.begin(), walls.size()), ierr);
}

void reset() {
  FLOW_SOUND = "";
  NAME.fill(name80());
  sound_on = false;
  nsound = 0;
  sound_name.deallocate();
  for (auto* t : {&bc_is_sound, &sound_bc}) t->deallocate();
  for (auto* t : {&sound_tab1, &sound_tab2, &sound_tab3}) t->deallocate();
  counter = 0;
}

}  // namespace module_flow_sound
