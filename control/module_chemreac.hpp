// The chemreac group: the reactions of a run, one group per reaction, in
// the order of the groups in the file. Each group gives its model, its
// equation as lists of species names and coefficients, and the rate
// parameters the model needs; the reader builds the reaction tables that the
// reaction sources read and prints a summary of the reactions on the log
// unit. Every fault it finds ends the program from inside the reader.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "runtime/farray.hpp"
#include "runtime/fstr.hpp"

namespace module_chemreac {

// Species limit of the reaction tables, and the extent of the per-term keys
// (one more, so that the check across the sides sees position ncomp + 1).
inline constexpr std::int32_t mcomp = 200;
inline constexpr std::int32_t nterm = mcomp + 1;

// Model words; reac_model holds the position (1 "overall", 2 "elementary",
// 3 "eddybreakup", 4 "fire").
inline constexpr std::array<std::string_view, 4> model_words = {"overall", "elementary", "eddybreakup", "fire"};
inline constexpr std::size_t model_width = 11;
inline constexpr std::int32_t model_overall = 1;
inline constexpr std::int32_t model_elementary = 2;
inline constexpr std::int32_t model_eddybreakup = 3;
inline constexpr std::int32_t model_fire = 4;

// Number of chemreac groups, kept twice (the elementary source reads nneq,
// the time-marching driver nreac).
inline std::int32_t nneq = 0;
inline std::int32_t nreac = 0;
// Ignition iteration count: the larger of IGNITION_ITER and 0 (solver only).
inline std::int32_t ignition_iter = 0;
// Species count of the tables, as passed in.
inline std::int32_t ncomp = 0;
// The two keys that carry over from group to group. MODEL is blank before
// the first group that gives it.
inline runtime::fstr<20> MODEL;
inline std::int32_t IGNITION_ITER = 0;
// Names the "fire" model sets ("SOOT", "CO", "O2", "CO2").
inline runtime::fstr<20> fire_soot, fire_co, fire_o2, fire_co2;

// Reaction tables, i = reaction 1..nneq, k = species 1..ncomp, s = side
// (1 left or forward, 2 right or backward). Allocated only when there is at
// least one reaction.
inline runtime::farray<std::int32_t, 1> reac_model;  // (nneq) model code
inline runtime::farray<double, 3> reac_coef;         // (ncomp, 2, nneq) coefficients
inline runtime::farray<double, 3> reac_rate;         // (6, 2, nneq) rate parameters
inline runtime::farray<double, 1> reac_order;        // (ncomp) orders from CREAC, shared
inline runtime::farray<double, 2> reac_third;        // (ncomp, nneq) third-body efficiencies, -1 none
inline runtime::farray<double, 2> reac_net;          // (ncomp, nneq) right less left
inline runtime::farray<double, 1> reac_dmole;        // (nneq) sum of reac_net
inline runtime::farray<double, 3> reac_dpoly;        // (7, 2, nneq) elementary: net polynomial sums

// Calls of the reader (once-only guard).
inline int counter = 0;

// Reads the chemreac groups from the control-file unit for `ncomp_in`
// species; `compressible` is true unless the flow is incompressible.
// Returns with ierr 0; every fault ends the program (its lines on the error
// unit, then a stop with a text, or the error stop for a species count other
// than the species group's).
void inputdata(int ifli, int lunit, int eunit, int ncomp_in, bool compressible, int& ierr);

// Back to the state at program start (tests).
void reset();

}  // namespace module_chemreac
