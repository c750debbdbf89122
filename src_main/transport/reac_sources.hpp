// The reaction sources of one inner iteration, and the start-up test of
// what the reaction laws need.
#pragma once

#include "src_main/fields/cv_fields.hpp"
#include "src_main/fields/properties.hpp"
#include "src_main/fields/work_arrays.hpp"
#include "src_main/geometry/geometry.hpp"

namespace solver {

// Reads DENSITY, MASS_FRACTION (level 1) and what the laws read (w.cv_k
// and w.cv_eps: the k and epsilon columns of this iteration). Sets
// cv_spcsrc from zero, cv_conc = DENSITY Y / WEIGHT on the vertex control
// volumes of the computed domains, reac_wm (entry 0 the gas constant, entry
// s WEIGHT of species s); then every equation by its own law: "overall"
// and "fire" reac_overall, "eddybreakup" reac_ebu, and the elementary
// equations together in one call of reac_elementary. cv_gasconst and cv_cp
// are lent to the laws as scratch.
void reac_sources(const Geometry& g, const larr1& mat_cal, const Fields& f, Properties& p, const WorkArrays& w);

// With the reactions on (CAL_REAC), an "eddybreakup" equation needs the k
// and epsilon columns of the KE model: without them a data error naming
// each such equation, and false.
bool chk_reac_models();

}  // namespace solver
