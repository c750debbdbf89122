// The linear systems of the transport steps: the convection-diffusion
// system that every transported quantity shares, and the
// pressure-correction system. Both assemble into one storage of the
// linear module, allocated once when main01 starts and assembled afresh at
// every call. Each solves over the control volumes of the computed
// materials (mat_cal) and reads the geometry's LVEDGE, LBC_SSF, LCYCSF,
// SFAREA, CVCENT and MAT_ ranges, and the boundary module's periodic
// domains for the row map.
#pragma once

#include <cstdint>
#include <span>

#include "src_main/fields/field_sizes.hpp"
#include "src_main/geometry/geometry.hpp"

namespace solver {

// The storage of the linear systems (linear_system.hpp), sized from the grid.
void allocate_linear_system(const Geometry& g);

// Convection-diffusion solve of nvar right-hand sides.
// solid: identity rows in solid domains; ncomp: columns of diffusivity;
// code: 'h' enthalpy, 'y' species, 'v' velocity (time-scheme weight), 'k'
// turbulence. face_mask (MXCVFAC): 0 inner or periodic face, 2 boundary
// face without diffusion, 99 or more skipped, else a boundary face.
// FACE_MFLUX (MXCVFAC, >= 1): level 1 is read. face_coef (MXCVFAC, 2):
// extra implicit couplings (zeros). diffusivity (MXALLCV, >= ncomp); diag,
// offdiag_weight, floor_coef (MXALLCV). rhs (MXALLCV, >= nvar): in the
// explicit right-hand sides, out the increments at the solved control
// volumes. iter, reps, aeps: nvar entries each, per component. ierr 0, or
// 1 when a component did not converge (its line "*** bicg/..." on the log
// unit, two lines on the error unit; later components are not solved).
// A row that refers to itself ends the run through the error stop.
void solve_cnvdif(bool solid, int ncomp, int nvar, char code, const Geometry& g, const larr1& mat_cal,
                  const iarr1& face_mask, const rarr2& FACE_MFLUX, const rarr2& face_coef, const rarr2& diffusivity,
                  const rarr1& diag, const rarr1& offdiag_weight, const rarr1& floor_coef, rarr2& rhs,
                  std::span<std::int32_t> iter, std::span<double> reps, std::span<double> aeps, int istep,
                  int& ierr);

// Pressure-correction solve: diag (MXALLCV) the compressibility diagonal;
// b (MXALLCV) the right-hand side in, p' on the inner control volumes of
// the computed materials out; prs_refcv, prs_refflag (0:MXMAT) the
// reference of each domain; face_bckind_prs (MXCVFAC) the face codes.
// iter, reps, aeps of the solve; ierr 0, or 1 when it did not converge
// (its line "*** iccg : ..." on the log unit, two lines on the error unit).
void solve_poisson(int istep, double dt, const Geometry& g, const larr1& mat_cal, const iarr1& prs_refcv,
                   const iarr1& prs_refflag, const iarr1& face_bckind_prs, const rarr1& diag, rarr1& b,
                   int& iter, double& reps, double& aeps, int& ierr);

}  // namespace solver
