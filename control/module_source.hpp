// The source groups: one source domain per group, in file order, with its
// kind and the time table of its source values; and the control-volume
// lists of the domains, stored from the source-domain file.
#pragma once

#include <cstdint>
#include <span>

#include "runtime/farray.hpp"

namespace module_source {

// Capacities: time points per domain, species, extra scalars.
inline constexpr int msrtim = 10;
inline constexpr int mcomp = 200;
inline constexpr int mrans = 50;

// Kind codes: "pervolume" 1, "permass" 2, "mass" 3.
inline constexpr std::int32_t kind_pervolume = 1;
inline constexpr std::int32_t kind_permass = 2;
inline constexpr std::int32_t kind_mass = 3;

// Domains k = 1..src_count.
inline std::int32_t src_count = 0;
// Counts taken at entry; entry of a value column just before the mass
// fractions (5) and before the extra scalars (ncomp + 5); last entry of a
// value column (5 + ncomp + nrans).
inline std::int32_t src_ncomp = 0;
inline std::int32_t src_nrans = 0;
inline std::int32_t src_ys_base = 0;
inline std::int32_t src_aks_base = 0;
inline std::int32_t src_nval = 0;

inline runtime::farray<std::int32_t, 1> src_no;        // (k): NO
inline runtime::farray<std::int32_t, 1> src_kind;      // (k): kind code
// (0:k): domain k owns time-table columns src_time_idx(k-1)+1 .. src_time_idx(k).
inline runtime::farray<std::int32_t, 1> src_time_idx;
// (0:src_nval, all time points): entry 0 the time, 1 R, 2 to 4 U, V, W, 5 T,
// src_ys_base+j the species values, src_aks_base+j the extra scalars.
inline runtime::farray<double, 2> src_value_tab;
// (0:src_nval, k): entry 0 the cycle (-1.0 when not given), then the current
// values in the layout of a time-table column.
inline runtime::farray<double, 2> src_value_now;
// Control volumes of every domain, stored by strdomain: those of domain f
// are src_cvlist(src_cvidx(f-1)+1 .. src_cvidx(f)).
inline runtime::farray<std::int32_t, 1> src_cvidx;     // (0:src_count)
inline runtime::farray<std::int32_t, 1> src_cvlist;
// Calls of the reader and of strdomain (once-only guard).
inline int counter = 0;

// The same data under the names by which the solver's stages know it.
inline std::int32_t& NSRCDOM = src_count;
inline std::int32_t& NSRCVAL = src_nval;
inline runtime::farray<std::int32_t, 1>& SRC_TIMEIDX = src_time_idx;
inline runtime::farray<double, 2>& SRC_TIMETBL = src_value_tab;
inline runtime::farray<double, 2>& SRC_VALNOW = src_value_now;

// Reads every source group from the control-file unit, checks it and fills
// the module data. ncomp, nrans: species and extra-scalar counts; scalar:
// the scalar switch. ierr 0, or 1 after reported faults. Never stops.
void inputdata(int ifli, int lunit, int eunit, int ncomp, int nrans, bool scalar, int& ierr);

// Brings the current values of every domain with two or more time points to
// time t (linear in its table; folded into its cycle when it has one).
void setnow(double t);

// Stores the control volumes of the file domain whose number each source
// group names (the first such file domain; none: an empty list). nfile file
// domains: numbers(1..nfile), ends(0..nfile) with ends(0) = 0, and the
// control volumes cvs(1..total) of all of them in file order; ncv is the
// number of control volumes of the run. Runs once, after the reader.
// ierr 1 after a reported fault.
void strdomain(int eunit, int ncv, int nfile, int total, std::span<const std::int32_t> numbers,
               std::span<const std::int32_t> ends, std::span<const std::int32_t> cvs, int& ierr);

// Back to the state at program start (tests).
void reset();

}  // namespace module_source
