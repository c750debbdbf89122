// The properties and sources that the transport steps compute and read,
// one value per control volume 1..NALLCV unless stated. Each is recomputed
// before its next regular use, so main01 may lend one to a step as scratch
// for a single call (the step names what it overwrites).
#pragma once

#include "src_main/fields/field_sizes.hpp"

namespace solver {

struct Properties {
  rarr1 cv_lamvisc;    // (MXALLCV) molecular viscosity
  rarr1 cv_turbvisc;   // (MXALLCV) turbulent viscosity ("tur_mu" of the result file)
  rarr1 cv_thermcond;  // (MXALLCV) conductivity
  rarr2 cv_diffus;     // (MXALLCV, MXCOMP) density times diffusion coefficient of each species
  rarr1 cv_diffmax;    // (MXALLCV) largest diffusion coefficient: the heat-diffusion coefficient of cal_dt
  rarr1 cv_cp;         // (MXALLCV) mixture specific heat
  rarr1 cv_gasconst;   // (MXALLCV) mixture gas constant
  rarr1 cv_sound2;     // (MXALLCV) squared speed of sound; starts at 1.0
  rarr1 cv_hw;         // (MXALLCV) mixture enthalpy of the five-coefficient property routines (scratch)
  rarr2 cv_spcenth;    // (MXALLCV, MXCOMP) specific enthalpy of each species
  rarr2 cv_spccp;      // (MXALLCV, MXCOMP) specific heat of each species
  // (0:MXSSFBC) friction velocity of each boundary-face position; starts
  // at 1.0, and entry 0 stays 1.0 (the value for "no wall face")
  rarr1 bf_ustar;
  // Reactions.
  rarr2 cv_spcsrc;  // (MXALLCV, MXCOMP) species mass source of the reactions; cleared every step
  rarr2 cv_conc;    // (MXALLCV, MXCOMP) molar concentrations DENSITY * Y / WEIGHT, filled for the reactions
  rarr1 reac_wm;    // (0:MXCOMP) entry 0 the gas constant 8.314, entry k WEIGHT of species k
};

void allocate(const FieldSizes& s, Properties& p);

}  // namespace solver
