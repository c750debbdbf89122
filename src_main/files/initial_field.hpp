// The steps of read_initial: the starting modes and the final steps, each
// on the fields' level 1 (the time loop copies it into level 2), and the
// control-volume ranges they walk.
#pragma once

#include <span>

#include "src_main/fields/cv_fields.hpp"
#include "src_main/fields/face_fluxes.hpp"
#include "src_main/fields/second_phase.hpp"
#include "src_main/files/init_table.hpp"
#include "src_main/geometry/geometry.hpp"
#include "src_main/geometry/metrics.hpp"

namespace solver {

// fn(i) for the control volumes of domain d, then for its dummies.
template <class F>
void each_cv_of(const Geometry& g, int d, F fn) {
  for (int i = g.MAT_NCVIDX(d - 1) + 1; i <= g.MAT_NCVIDX(d); ++i) fn(i);
  for (int i = g.MAT_DCIDX(d - 1) + 1; i <= g.MAT_DCIDX(d); ++i) fn(i);
}
// The density of a solid domain: RHO of its solid group.
double solid_density(const Geometry& g, int d);
// Level 1 of a field as one column, entry i - 1 for control volume i.
inline std::span<double> column(rarr2& a) { return {&a(1, 1), static_cast<std::size_t>(a.extent(1))}; }
inline std::span<double> column(rarr3& a, int k) { return {&a(1, k, 1), static_cast<std::size_t>(a.extent(1))}; }

// Fresh start: every domain's control volumes and dummies from its initial
// values, with the velocity disturbance.
void fresh_start(const Geometry& g, const InitTable& t, Fields& f, SecondPhase& f2);
// User start: the fresh start's values, then usr_initial for every control
// volume (dummies excluded), the dummies' state copied from their inner or
// partner control volumes.
void user_start(const Geometry& g, const Metrics& m, const larr1& mat_cal, const InitTable& t, Fields& f,
                SecondPhase& f2);
// File start: the initial file of step START, its time into `time`. False
// after the failure's lines.
bool file_start(int START, double& time, const Geometry& g, const InitTable& t, Fields& f, FaceFluxes& faces,
                SecondPhase& f2);
// Every mode: the mass fractions clipped and normalised (START <= 0), the
// state pressure of compressible flow, the held velocity components, the
// lower bounds of k and epsilon (START <= 0).
void final_steps(int START, const Geometry& g, Fields& f, SecondPhase& f2);

}  // namespace solver
