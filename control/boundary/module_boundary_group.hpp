// Inside the boundary reader: the keys of one boundary group, the state of
// the group being stored, and the steps that check and store it (shared by
// the reader's source files only).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "control/boundary/boundary_keys.hpp"
#include "control/units.hpp"
#include "runtime/fstr.hpp"
#include "runtime/namelist.hpp"

namespace module_boundary::group {

inline bool given(float v) { return v != undef_r; }
inline bool given(std::int32_t v) { return v != undef_i; }

// Positions (1-based) of the kind words in their list.
enum KindWord {
  w_symmetric = 1,
  w_periodic,
  w_interface,
  w_inlet,
  w_outlet,
  w_wall,
  w_touchinlet,
  w_firewall,
  w_static,
  w_stagnation
};
inline constexpr std::array<std::string_view, 10> kind_words = {
    "symmetric", "periodic", "interface", "inlet", "outlet", "wall", "touchinlet", "firewall",
    "static", "stagnation"};
inline constexpr std::size_t word_width = 10;

// Condition words, code = position.
inline constexpr std::array<std::string_view, 3> vel_words = {"no-slip", "free-slip", "log-law"};
inline constexpr std::array<std::string_view, 3> heat_words = {"Dirichlet", "Neumann", "transfer"};
inline constexpr std::array<std::string_view, 3> rans_words = {"Dirichlet", "Neumann", "log-law"};

// Time-table columns of a group: one for the kinds that carry no series
// (and for an NTIME below 1), else NTIME. The counting and storing passes
// both use it, so the table is exactly as long as its columns.
int columns(int kind_word, int ntime);

// Group k being stored, with what the reader was given.
struct Context {
  Keys& key;
  int kind_word;  // position of KIND in kind_words
  int k;
  int eunit;
  int ncomp;
  int nrans;
  bool scalar;
  bool two_phase;
  int ipalph1;
  int ipalph2;
  int& ierr;
};

// KIND without leading or trailing blanks, as the messages show it.
std::string kind_text(const Keys& key);

// The check family: each writes its message on the error unit and sets
// ierr to 1 at its first fault.
void chk_positive(Context& c, std::string_view name, float value);
void chk_series(Context& c, int mode, std::string_view name, const series& v);
void chk_noside(Context& c, std::string_view name, std::int32_t value);
void chk_time(Context& c);
void chk_absent(Context& c, std::string_view name, float first);
void chk_block(Context& c, int mode, int m, std::string_view name, const float* block);

// The plans of the kinds that carry values. Each returns false when the
// reader must end with its closing lines.
bool flow_plan(Context& c);
bool pressure_plan(Context& c);
bool wall_plan(Context& c);

// Kind processing of group k (after the common steps). False: the reader
// ends with its closing lines.
bool process_kind(Context& c, bool& has_firewall);

}  // namespace module_boundary::group
