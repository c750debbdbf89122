// The preprocessor's check of the initial groups: one group per material,
// read and checked before any geometry file is written, then dropped (the
// solver reads them again at its own start).
#pragma once

#include <span>

#include "pre/grid_arrays.hpp"

// Capacities of the species and turbulence values of one initial group.
inline constexpr int nml_init_mcomp = 20;
inline constexpr int nml_init_mrans = 10;

// Checks the initial groups when the run starts from the control file
// (START below 0; START then becomes 0); a restart reads none. Reads
// c.NCOMP, c.NRANS. ierr 0, or 1 after nml_init's lines and "(read_initial)".
void read_initial(const pre::GridCounts& c, int& START, int& ierr);

// Reads every initial group until the end of the control file and checks
// it against the fluid and solid groups; the first fault ends the reading
// with "(nml_init)" (ierr 1). On return the out fields hold the values of
// the last accepted group: ys takes NCOMP values, aks NRANS values.
void nml_init(const int& NCOMP, const int& NRANS, double& t, std::span<double> ys, double& p,
              std::span<double, 3> uvw, std::span<double, 2> vsgm, std::span<double> aks, int& ierr);
