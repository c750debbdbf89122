// The user hook routines: a user replaces these bodies to add an initial
// field, inlet profiles, sources and output of his own. The argument lists
// are fixed; arrays are passed as spans (a two-dimensional one column by
// column, n values per column), scalars by reference where the hook may
// change them. The usrsub group's switches select which hooks run.
//
// Delivered bodies: usr_initial (a channel-flow start from the profile
// table "dns1200.dat"), usr_velsrc (a driving force in proportion to the
// density) and usr_inlet (a 1/7-power profile); the others return at once
// and change nothing.
#pragma once

#include <cstdint>
#include <span>

namespace solver {

// Initial field of control volume `vertex` of material IMAT (user start):
// in the start values of the material's initial group, out the values to
// take; ys NCOMP values, aks NRANS values. Draws from utl_random.
void usr_initial(int vertex, int IMAT, int NCOMP, int NRANS, int START, double time, double x, double y, double z,
                 double walldist, double volume, double& u, double& v, double& w, double& p, double& rho,
                 std::span<double> ys, double& T, std::span<double> aks);
// The delivered usr_initial's profile table unloaded again (tests).
void reset_usr_initial();
// The second phase of the same control volume (two-phase user start).
void usr_initial0(int vertex, int IMAT, int NCOMP, int NRANS, int START, double time, double x, double y, double z,
                  double walldist, double volume, double& u2, double& v2, double& w2, double& rho2,
                  std::span<double> ys2, double& T2);
// Inlet profile of boundary face `face` of boundary NO: area (4) its unit
// normal and area, centre (3), d its distance to the nearest wall; vel (3),
// p, T and aks (NRANS) in/out; ys (NCOMP) in.
void usr_inlet(int face, int NO, int NRANS, int NCOMP, std::span<const double> area, std::span<const double> centre,
               double d, std::span<double> vel, double& p, double& T, std::span<double> aks,
               std::span<const double> ys);
// Momentum source per unit volume (su, sv, sw, preset 0) of control volume
// `vertex`; ustar the friction velocity of its nearest wall face (1.0 none).
void usr_velsrc(double dt, int istep, int vertex, int IMAT, int iphase, double u, double v, double w, double rho,
                double& su, double& sv, double& sw, double ustar);
// Mass source m per unit volume and time (preset 0) of control volume
// `vertex`, with the velocity (ub, vb, wb), temperature Tb and composition
// yb (NCOMP) of the added mass.
void usr_source(double dt, int istep, int vertex, int IMAT, int iphase, int NCOMP, double u, double v, double w,
                double T, double p, double rho, std::span<const double> ys, double V, double& m, double& ub,
                double& vb, double& wb, double& Tb, std::span<double> yb);
// Heat source q per unit volume (preset 0); T in/out, the temperature of
// the previous time level.
void usr_hyssrc(double dt, int istep, int vertex, int IMAT, int iphase, int NCOMP, double u, double v, double w,
                double rho, std::span<const double> ys, double& T, double& q);
// Output of one computed material after the last step: its n inner
// control volumes' centres (3, n), pressure, density, temperature (n),
// mass fractions (n, NCOMP), velocity (n, 3) and scalars (n, NRANS);
// cv_vertex the vertex number of every control volume. What the hook
// writes into the arrays is in the solver's arrays afterwards.
void usr_step(int istep, double time, double dt, int IMAT, int n, int NCOMP, int NRANS, int my_rank,
              std::span<const std::int32_t> cv_vertex, std::span<double> centres, std::span<double> pressure,
              std::span<double> density, std::span<double> temperature, std::span<double> massfrac,
              std::span<double> velocity, std::span<double> scalars);
// Output of the whole run after the last step (one, two: the integers 1
// and 2; nallcv the length of the arrays): every control volume's
// STATE_PRESSURE, PRESSURE, DENSITY, TEMPERATURE, species 1, VELOCITY
// (nallcv, 3), scalar 2 and turbulent viscosity.
void usr_final(int one, int two, int nallcv, int istep, double time, double dt,
               std::span<const std::int32_t> cv_of_vertex, std::span<double> back_p, std::span<double> pressure,
               std::span<double> density, std::span<double> temperature, std::span<double> ys1,
               std::span<double> velocity, std::span<double> scalar2, std::span<double> turbvisc);

}  // namespace solver
