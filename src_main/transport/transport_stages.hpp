// The transport and property stages that main01 calls: properties and
// thermodynamic state, turbulent viscosity, reaction sources, and the
// steps of one SIMPLE iteration. Each works on the computed materials
// (mat_cal(m) true; MAT_ACTIVE bit 0 in the transport steps' own words)
// and takes the records that hold its arrays: the geometry (LVEDGE,
// LBC_SSF, LCYCSF, SFAREA, SFCENT, CVCENT, CVVOLM, CVVOLM_OLD, the MAT_
// ranges, MAT_CV as the vertex number of each control volume), the metrics
// (FACE_WEIGHT, DISALL, WALL_NEAREST, BC_DISTANCE, INLET_WALLDIS), the
// field records, and the work arrays it may use or lend.
//
// Stages not built yet do nothing and leave ierr as it is (the README's
// limits name them).
#pragma once

#include "src_main/fields/boundary_values.hpp"
#include "src_main/fields/cv_fields.hpp"
#include "src_main/fields/face_fluxes.hpp"
#include "src_main/fields/properties.hpp"
#include "src_main/fields/solve_report.hpp"
#include "src_main/fields/work_arrays.hpp"
#include "src_main/geometry/domain_lists.hpp"
#include "src_main/geometry/geometry.hpp"
#include "src_main/geometry/metrics.hpp"
#include "src_main/transport/thermo_state.hpp"

namespace solver {

// Properties and thermodynamic state (the thermodynamic routines on
// columns: thermo_state.hpp).
// Reads TEMPERATURE, MASS_FRACTION (level 1). Sets cv_lamvisc,
// cv_thermcond, cv_diffus, cv_diffmax (the heat-diffusion coefficient that
// cal_dt reads) and cv_spccp, cv_cp, cv_gasconst (five coefficients: also
// cv_spcenth, with cv_hw as scratch); dummies as their inner or partner
// control volumes. A species count other than the species groups' stops
// the run. Top of every step.
void set_trnsprp(const Geometry& g, const larr1& mat_cal, const Fields& f, Properties& p);
// Flow types other than incompressible: DENSITY from STATE_PRESSURE,
// TEMPERATURE and MASS_FRACTION; cv_sound2, cv_cp, cv_gasconst,
// cv_spcenth, cv_spccp, cv_hw; n = NCV the vertex control volumes, n >
// NCV the fluids' dummies too (NCV at start-up, NALLCV in the loop).
void set_thermprp(int n, const Geometry& g, const larr1& mat_cal, Fields& f, Properties& p);

// Turbulence.
// Reads DENSITY, VELOCITY, cv_lamvisc, w.cv_k and w.cv_eps (main01's copies
// of the k and epsilon columns, zero when absent). Sets cv_turbvisc (all
// control volumes) and bf_ustar (wall positions); w.cv_grad is scratch.
void cal_tur_mu(const Geometry& g, const Metrics& m, const larr1& mat_cal, const Fields& f, Properties& p,
                WorkArrays& w);

// Reaction sources of equation e = 1..nreac: add to cv_spcsrc from
// cv_conc, reac_wm, MASS_FRACTION, TEMPERATURE, STATE_PRESSURE (and, for
// the eddy break-up, DENSITY, w.cv_k, w.cv_eps); cv_gasconst and cv_cp are
// lent as scratch. reac_elementary treats every elementary equation of the
// list in one call (reac_sources.hpp drives the three).
void reac_overall(int e, const Geometry& g, const larr1& mat_cal, const Fields& f, Properties& p,
                  const WorkArrays& w);
void reac_elementary(int e, int nreac, const Geometry& g, const larr1& mat_cal, const Fields& f, Properties& p,
                     const WorkArrays& w);
void reac_ebu(int e, const Geometry& g, const larr1& mat_cal, const Fields& f, Properties& p, const WorkArrays& w);

// One SIMPLE iteration.
// Enthalpy and species (iphase 1): updates ENTHALPY, MASS_FRACTION and
// TEMPERATURE (level 1); reports in ty (entry 0 the enthalpy, k species k).
// A failed solve: "(hys_admin)", ierr 1.
void hys_admin(int iphase, double dt, int istep, const Geometry& g, const Metrics& m, const larr1& mat_cal,
               Fields& f, const FaceFluxes& faces, Properties& p, const BoundaryValues& b, WorkArrays& w,
               SolveReport& ty, int& ierr);
// Face codes of the momentum and pressure equations: w.face_bckind_vel and
// w.face_bckind_prs (an outlet's pressure code by its domain's MAT_PFLAG).
void bc_kind_vel(const Geometry& g, const DomainLists& d, const larr1& mat_cal, WorkArrays& w);
// Momentum predictor (iphase 1): updates VELOCITY and cv_mom_hist (level
// 1); reports in vel. Clears ierr on entry; a failed solve sets it to 1
// ("(vel_admin)").
void vel_admin(int iphase, int istep, int iter, double dt, int ITER, const Geometry& g, const Metrics& m,
               const DomainLists& d, const larr1& mat_cal, Fields& f, const FaceFluxes& faces, Properties& p,
               WorkArrays& w, SolveReport& vel, int& ierr);
// Face velocities and FACE_MFLUX (level 1) from VELOCITY, DENSITY and the
// pressure gradient; w.RHOVEL and w.cv_grad are scratch. Leaves ierr alone.
void cal_facevel(int istep, int iter, double dt, int ITER, const Geometry& g, const Metrics& m,
                 const DomainLists& d, const larr1& mat_cal, Fields& f, FaceFluxes& faces, WorkArrays& w,
                 int& ierr);
// Pressure correction: corrects PRESSURE, DENSITY, VELOCITY, FACE_MFLUX
// (and STATE_PRESSURE where the flow type takes it); keeps w.prs_refcv and
// w.prs_refflag; reports in prs (change: the continuity residual). Does not
// clear ierr; a failed solve sets it to 1.
void prs_admin(int istep, int iter, double dt, int ITER, const Geometry& g, const Metrics& m,
               const DomainLists& d, const larr1& mat_cal, Fields& f, FaceFluxes& faces, Properties& p,
               WorkArrays& w, SolveReport& prs, int& ierr);
// Transported scalars (k-epsilon and the user's): updates SCALARS (level 1)
// with aksbnd at the boundaries; reports in rans. A failed solve sets ierr.
void rans_admin(double dt, int istep, const Geometry& g, const Metrics& m, const larr1& mat_cal, Fields& f,
                const FaceFluxes& faces, Properties& p, const BoundaryValues& b, WorkArrays& w, SolveReport& rans,
                int& ierr);

}  // namespace solver
