// The thermodynamic state of the control volumes from the species and
// solid data: specific heats, enthalpies and gas constant from temperature
// and mass fractions, and temperature from enthalpy. Each routine works on
// the domains whose MAT_ACTIVE entry holds (mat_cal), domain by domain: the
// vertex control volumes MAT_NCVIDX, then the dummies MAT_DCIDX. A domain
// with MAT_NO below 1 is a solid with CP and RHO of its solid group. The
// arrays are passed as columns (columns.hpp), so a caller may lend scratch
// for any of them; Y, h_s and cp_s hold species 1..NCOMP.
#pragma once

#include "src_main/fields/cv_fields.hpp"
#include "src_main/fields/field_sizes.hpp"
#include "src_main/fields/properties.hpp"
#include "src_main/transport/columns.hpp"

namespace solver {

// Five-coefficient family. Reads T, Y. Sets, on every control volume and
// dummy: fluid h_s, cp_s from the species polynomials, h = sum Y h_s, cp =
// sum Y cp_s, R = sum Y R_s; solid cp = CP, h = CP T, R = 1, and h_s = h,
// cp_s = cp for every species.
void init_thermo_state(const Geometry& g, const larr1& mat_cal, ccols T, ccols Y, cols h_s, cols cp_s, cols h,
                       cols cp, cols R);
// Seven-coefficient family. Reads T, Y. Sets cp_s, cp, R as above (solid cp
// = CP, R = 1, cp_s = cp).
void cal_t2cp(const Geometry& g, const larr1& mat_cal, ccols T, ccols Y, cols cp_s, cols cp, cols R);
// Seven-coefficient family. Reads T, Y. Sets fluid h_s and h = sum Y h_s;
// solid h = CP T (h_s left alone).
void cal_t2h(const Geometry& g, const larr1& mat_cal, ccols T, ccols Y, cols h_s, cols h);
// Both families. Reads h, Y and T as the start. Sets T on the vertex
// control volumes, and on the dummies when n > NCV: solid T = h / (CP +
// 1e-25); fluid by Newton from T^0 = T, at most 100 steps,
//   dT = (h - h(T^m)) / (cp(T^m) + 1e-25),  T^m+1 = max(T^m + dT, 0.5 T^m),
// converged when |dT| < 1e-10 T^m+1. After 100 steps without it the report
// of the family (seven: console, five: error unit) and the error stop,
// "cal_h2t MSG: dt too large" or "cal_h2t".
void cal_h2t(int n, const Geometry& g, const larr1& mat_cal, ccols h, ccols Y, cols T);

// The specific heats of the family from level 1 of TEMPERATURE and
// MASS_FRACTION: cal_t2cp into cv_spccp, cv_cp, cv_gasconst (seven), or
// init_thermo_state, which also sets cv_spcenth and the mixture enthalpy in
// cv_hw (five).
void refresh_cp(const Geometry& g, const larr1& mat_cal, const Fields& f, Properties& p);

}  // namespace solver
