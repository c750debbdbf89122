// The boundary groups: one boundary domain per group, in file order. The
// boundary kind table, the names, numbers, pairing data, offsets and
// rotation matrices of the domains, and the time tables of their values.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/farray.hpp"
#include "runtime/fstr.hpp"

namespace module_boundary {

using name80 = runtime::fstr<80>;

// Capacities: time points per domain, species, extra scalars.
inline constexpr int mbctim = 10;
inline constexpr int mcomp = 200;
inline constexpr int mrans = 50;

// Every element of the kind table starts as this: not given.
inline constexpr std::int32_t kind_unset = -999999;
// Row-0 codes of the kind table. "wall" and "firewall" keep kind_unset (the
// preprocessor's build stores kind_firewall_pre for "firewall").
inline constexpr std::int32_t kind_periodic = -1;
inline constexpr std::int32_t kind_symmetric = -2;
inline constexpr std::int32_t kind_interface = -3;
inline constexpr std::int32_t kind_inlet = -4;
inline constexpr std::int32_t kind_outlet = -5;
inline constexpr std::int32_t kind_touchinlet = -6;
inline constexpr std::int32_t kind_firewall_pre = -7;
inline constexpr std::int32_t kind_static = -8;
inline constexpr std::int32_t kind_stagnation = -9;

// Domains k = 1..bc_count.
inline std::int32_t bc_count = 0;
// Species and scalar counts taken at entry; entry of a value column just
// before the mass fractions (5) and just before the extra scalars
// (ncomp + 5); last entry of a value column, max(5 + ncomp + nrans, 9).
inline std::int32_t bc_ncomp = 0;
inline std::int32_t bc_nrans = 0;
inline std::int32_t bc_ys_base = 0;
inline std::int32_t bc_aks_base = 0;
inline std::int32_t bc_nval = 0;

inline runtime::farray<std::int32_t, 1> bc_no;         // (k): NO
inline runtime::farray<name80, 2> bc_name;              // (k, 2): NAME, NAME2 as read
inline runtime::farray<runtime::fstr<1>, 1> bc_axis;    // (k): AXIS
inline runtime::farray<double, 2> bc_offset;            // (k, 3): XOFFSET, YOFFSET, ZOFFSET
// (1, k): the domain that shares NO with k (0 when none); (2, k): SIDE (0
// when not given).
inline runtime::farray<std::int32_t, 2> bc_side;        // (2, k)
inline runtime::farray<std::int32_t, 1> bc_open_air;    // (k): 1 for an outlet open to the air
// (0:4, k): row 0 the kind code; rows 1 to 4 the codes of VEL ("no-slip" 1,
// "free-slip" 2, "log-law" 3), TEMP and CONC ("Dirichlet" 1, "Neumann" 2,
// "transfer" 3) and RANS ("Dirichlet" 1, "Neumann" 2, "log-law" 3), set for
// wall, firewall and interface domains only.
inline runtime::farray<std::int32_t, 2> bc_kind_table;
// (4, k), first and second phase: HTC, MTC, the two disturbance parameters
// (entry 3 is -1.0 when none is given).
inline runtime::farray<double, 2> bc_coef;
inline runtime::farray<double, 2> bc_coef2;
// (0:k): domain k owns time-table columns bc_time_idx(k-1)+1 .. bc_time_idx(k).
inline runtime::farray<std::int32_t, 1> bc_time_idx;
// (0:bc_nval, all time points): entry 0 the time, 1 pressure, 2 to 4
// velocity, 5 temperature, bc_ys_base+j the mass fractions, bc_aks_base+j
// the extra scalars. Entries 1 to 9 of the first column of a periodic or
// touch-inlet domain hold its rotation matrix, row after row.
inline runtime::farray<double, 2> bc_value_tab;
inline runtime::farray<double, 2> bc_value_tab2;
// (0:bc_nval, k): entry 0 the cycle (-1.0 when not given), then the current
// values in the layout of a time-table column.
inline runtime::farray<double, 2> bc_value_now;
inline runtime::farray<double, 2> bc_value_now2;
// Sub-face index (0:k) and material index (0:k, 2) of every domain:
// allocated here, filled by the solver's geometry input.
inline runtime::farray<std::int32_t, 1> bc_face_idx;
inline runtime::farray<std::int32_t, 2> bc_face_idx2;
// PROFILE of the last inlet read (0 uniform, 1 user-defined, 2 developed).
inline std::int32_t inlet_profile = 0;
// Calls of the reader (once-only guard).
inline int counter = 0;

// The same data under the names by which the solver's stages know it.
inline std::int32_t& NBCDOM = bc_count;
inline std::int32_t& NBCVAL = bc_nval;
inline std::int32_t& BC_NCOMP = bc_ncomp;
inline std::int32_t& BC_NRANS = bc_nrans;
inline runtime::farray<std::int32_t, 1>& BC_TIMEIDX = bc_time_idx;
inline runtime::farray<double, 2>& BC_TIMETBL = bc_value_tab;
inline runtime::farray<double, 2>& BC_VALNOW = bc_value_now;
inline runtime::farray<double, 2>& BC_COEF = bc_coef;
inline runtime::farray<std::int32_t, 1>& BC_SSFIDX = bc_face_idx;
inline runtime::farray<std::int32_t, 2>& BC_MATIDX = bc_face_idx2;

// Reads every boundary group from the control-file unit, checks it and fills
// the module data. ncomp, nrans: species and extra-scalar counts; scalar,
// two_phase: the scalar and two-phase switches; has_firewall: set true when
// a "firewall" group is read; ipalph1, ipalph2: positions of "alph1" and
// "alph2" in the scalar list (read with the two-phase switch). ierr 0, or 1
// after reported faults. Blank names, a missing or wrong PROFILE, every
// "stagnation" group and a phase-fraction sum other than 1 end the run; so
// does, in the solver's build, a last inlet PROFILE of 2 ("Not yet
// supported").
void inputdata(int ifli, int lunit, int eunit, int ncomp, int nrans, bool scalar, bool two_phase,
               bool& has_firewall, int ipalph1, int ipalph2, int& ierr);

// Brings the current values of every domain with two or more time points to
// time t (linear in its table; folded into its cycle when it has one).
void setnow(double t);
// Copies the rotation matrix of every periodic domain (and, in the solver's
// build, of every touch-inlet domain) into m(1:3, 1:3, b), column by column;
// other domains' matrices are left as they are. count must equal bc_count.
void set_rotmtrx(int count, runtime::farray<double, 3>& m);
// The species and scalar count checks of the boundary stages: a count other
// than the one the reader was given ends the run. sbnm names the caller.
void chkncomp(int n, std::string_view sbnm);
void chknrans(int n, std::string_view sbnm);

// Back to the state at program start (tests).
void reset();

}  // namespace module_boundary
