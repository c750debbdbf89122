/*
 * Turns the stored dimension-file bounds into array extents and allocates the solver's records
 * with them. The sizes must have been loaded by n_size_serial first, because field_sizes and
 * geometry_sizes only read what is already there. The FieldSizes result then goes to one allocate
 * overload per record, so arrays that are used together get matching extents.
 */
#include "control/module_Euler2ph.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/fields/boundary_values.hpp"
#include "src_main/fields/cv_fields.hpp"
#include "src_main/fields/face_fluxes.hpp"
#include "src_main/fields/properties.hpp"
#include "src_main/fields/second_phase.hpp"
#include "src_main/fields/solve_report.hpp"
#include "src_main/fields/work_arrays.hpp"

namespace solver {

FieldSizes field_sizes() {
  const auto& mx = module_dimension::build_sizes.mx;
  FieldSizes s;
  // The indexes are rows of count_names: 6 is "CV", 7 "ALLCV", 8 "CVFAC", 9 "SSFBC", 10 "COMP", 11
  // "RANS" and 12 "MAT".
  s.MXCV = mx[6];
  s.MXALLCV = mx[7];
  s.MXCVFAC = mx[8];
  s.MXSSFBC = mx[9];
  s.MXCOMP = mx[10];
  s.MXRANS = mx[11];
  s.MXMAT = mx[12];
  if (module_Euler2ph::EULER2PH == 1) {
    s.MXCV2 = s.MXCV;
    s.MXALLCV2 = s.MXALLCV;
    s.MXCVFAC2 = s.MXCVFAC;
  }
  return s;
}

// Needs a previous n_size_serial(1): mode 0 loads the bounds but leaves the working counts used
// here unset.
GeometrySizes geometry_sizes() {
  using namespace module_dimension;
  const auto& mx = build_sizes.mx;
  // Filled by position: five counts, then the five bounds in the same order.
  return {NCV, NALLCV, NCVFAC, NSSFBC, NMAT, mx[6], mx[7], mx[8], mx[9], mx[12]};
}

void allocate(const FieldSizes& s, Fields& f) {
  for (rarr2* a : {&f.PRESSURE, &f.STATE_PRESSURE, &f.DENSITY, &f.TEMPERATURE, &f.ENTHALPY}) a->allocate(s.MXALLCV, 2);
  f.VELOCITY.allocate(s.MXALLCV, 3, 2);
  f.MASS_FRACTION.allocate(s.MXALLCV, s.MXCOMP, 2);
  f.SCALARS.allocate(s.MXALLCV, s.MXRANS, 2);
  // Sized by MXCV, unlike the fields above, so it has no room for the dummy control volumes.
  f.cv_mom_hist.allocate(s.MXCV, 3, 2);
}

void allocate(const FieldSizes& s, FaceFluxes& f) {
  f.FACE_MFLUX.allocate(s.MXCVFAC, 2);
  f.FACE_VFLUX.allocate(s.MXCVFAC);
}

// The species extent is the first phase's MXCOMP, so without a second phase MASS_FRACTION2 is
// still 1 by MXCOMP by 2.
void allocate(const FieldSizes& s, SecondPhase& f) {
  f.VELOCITY2.allocate(s.MXALLCV2, 3, 2);
  f.MASS_FRACTION2.allocate(s.MXALLCV2, s.MXCOMP, 2);
  f.FACE_MFLUX2.allocate(s.MXCVFAC2, 2);
  f.TEMPERATURE2.allocate(s.MXALLCV2, 2);
  f.DENSITY2.allocate(s.MXALLCV2, 2);
  f.cv_mom_hist2.allocate(s.MXCV2, 3, 2);
}

void allocate(const FieldSizes& s, Properties& p) {
  for (rarr1* a : {&p.cv_lamvisc, &p.cv_turbvisc, &p.cv_thermcond, &p.cv_diffmax, &p.cv_cp, &p.cv_gasconst,
                   &p.cv_sound2, &p.cv_hw})
    a->allocate(s.MXALLCV);
  for (rarr2* a : {&p.cv_diffus, &p.cv_spcenth, &p.cv_spccp, &p.cv_spcsrc, &p.cv_conc})
    a->allocate(s.MXALLCV, s.MXCOMP);
  // The lower bound 0 adds an entry in front of the boundary-face positions, giving MXSSFBC + 1 in
  // all.
  p.bf_ustar.allocate(runtime::bounds(0, s.MXSSFBC));
  p.reac_wm.allocate(runtime::bounds(0, s.MXCOMP));
}

void allocate(const FieldSizes& s, BoundaryValues& b) {
  for (rarr1* a : {&b.prsbnd, &b.tmpbnd, &b.htcbnd, &b.mtcbnd}) a->allocate(s.MXSSFBC);
  b.velbnd.allocate(s.MXSSFBC, 3);
  b.yysbnd.allocate(s.MXSSFBC, s.MXCOMP);
  b.aksbnd.allocate(s.MXSSFBC, s.MXRANS);
}

void allocate(const FieldSizes& s, WorkArrays& w) {
  w.cv_grad.allocate(s.MXALLCV, 3, 3);
  // Holds vertex control volumes only; a loop that runs on to NALLCV needs one of the arrays sized
  // by MXALLCV.
  w.cv_work.allocate(s.MXCV);
  w.cv_work3.allocate(s.MXALLCV, 3);
  w.face_work.allocate(s.MXCVFAC, 3);
  w.RHOVEL.allocate(s.MXALLCV, 3);
  w.face_bckind_vel.allocate(s.MXCVFAC);
  w.face_bckind_prs.allocate(s.MXCVFAC);
  w.prs_refcv.allocate(runtime::bounds(0, s.MXMAT));
  w.prs_refflag.allocate(runtime::bounds(0, s.MXMAT));
  w.cv_k.allocate(s.MXALLCV);
  w.cv_eps.allocate(s.MXALLCV);
}

// All four arrays share the bounds, so one index means the same equation in each of them.
void allocate(runtime::bounds b, SolveReport& r) {
  r.iter.allocate(b);
  r.reps.allocate(b);
  r.aeps.allocate(b);
  r.change.allocate(b);
}

void allocate(const FieldSizes& s, InnerResiduals& r) {
  // Starts at 0 because entry 0 is the energy equation and species follow from 1; write_monitor
  // reads both.
  allocate(runtime::bounds(0, s.MXCOMP), r.ty);
  allocate(runtime::bounds(s.MXRANS), r.rans);
  allocate(runtime::bounds(3), r.vel);
  allocate(runtime::bounds(1), r.prs);
}

// Uses the index layout of InnerResiduals, so the same K and EPS positions work for both, but has
// no pressure part.
void allocate(const FieldSizes& s, SteadyChanges& c) {
  c.ty.allocate(runtime::bounds(0, s.MXCOMP));
  c.rans.allocate(s.MXRANS);
  c.vel.allocate(3);
}

}  // namespace solver
