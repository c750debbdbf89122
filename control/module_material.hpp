// The fluid and solid groups: the material table of a run (one row per
// fluid and per solid group, in file order, and the list of all materials),
// the value checks of each viscosity model and the transport report.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "runtime/farray.hpp"
#include "runtime/logical.hpp"

namespace module_material {

// Capacity of the material tables of the later stages: a material number
// must not exceed it in magnitude.
inline constexpr std::int32_t mmat = 100;

// Viscosity models, in list order (muopt_code is the position).
inline constexpr std::array<std::string_view, 3> muopt_words = {"Sutherland", "constant", "Simplified"};
inline constexpr std::size_t muopt_width = 10;

// One fluid group. The values are those a row holds when the table is
// created; its group then overwrites them. The second-phase columns are
// stored only in the solver's build with the two-phase switch, the
// under-relaxation columns only in the solver's build.
struct FluidRow {
  std::int32_t imat_u = 0;
  std::int32_t muopt_code = 0;
  double mu = 1.8e-5;
  double t0 = 293.15;
  double c = 117.0;
  double prandtl = 0.72;
  double schmidt = 1.0;
  runtime::logical4 calc_walldist = false;
  std::int32_t poisson_start = 0;
  // Convection schemes: 1 "1st", 2 "2nd", 3 "c2d", 4 "3rd".
  std::int32_t cnv_vv = 1;
  std::int32_t cnv_ty = 1;
  std::int32_t cnv_ke = 1;
  // Limiters: 0 "no", 1 "Venkatak", 2 "slope".
  std::int32_t limitr_vv = 0;
  std::int32_t limitr_ty = 0;
  std::int32_t limitr_ke = 0;
  double bldfct = 0.8;
  // Diffusion switches, 1 on and 0 off.
  std::int32_t visc_on = 1;
  std::int32_t diff_ty_on = 1;
  std::int32_t diff_ke_on = 1;
  double unrelax_p = 1.0;
  double unrelax_t = 1.0;
  // Second phase; created with the first phase's values.
  double mu2 = 1.8e-5;
  double t02 = 293.15;
  double c2 = 117.0;
  double prandtl2 = 0.72;
  double schmidt2 = 1.0;
};

// One solid group (poisson_start and unrelax_t stored in the solver's build).
struct SolidRow {
  std::int32_t imat_u = 0;
  double rho = 0.0;
  double cp = 0.0;
  double cndct = 0.0;
  std::int32_t poisson_start = 0;
  double unrelax_t = 1.0;
};

// One material of the run: fluids first, then solids. geom_index and the
// relaxation factors are filled by the solver's geometry stages.
struct MaterialRow {
  std::int32_t imat_u = 0;
  std::int32_t geom_index = 0;
  double relax_p = 1.0;
  double relax_t = 1.0;
};

// The material table.
inline std::int32_t nflud = 0;
inline std::int32_t nsold = 0;
inline std::int32_t nmat_all = 0;
inline runtime::farray<FluidRow, 1> fluid_mat;   // 1..nflud
inline runtime::farray<SolidRow, 1> solid_mat;   // 1..nsold; empty without solids
inline runtime::farray<MaterialRow, 1> mat_all;  // 1..nmat_all; the solver's build only
// Convection coefficient, one value for the run: from the first fluid group
// that gives RNCK.
inline double rnck = 0.3;
// Calls of the reader (once-only guard).
inline int counter = 0;

// Reads every fluid group and then every solid group from the control-file
// unit, checks them and fills the material table; prints the transport
// report on the log unit. lrans: the scalar switch; l2ph: the two-phase
// switch (not read in the preprocessor's build). ierr 0; 1 after a check
// that ended the reading; else the number of counted value errors. Without
// any fluid group the solver's build ends the run.
void inputdata(int ifli, int lunit, int eunit, bool lrans, bool l2ph, int& ierr);

// The values a viscosity-model check reads: one phase of the fluid group
// just read (row i).
struct PhaseValues {
  double mu;
  double t0;
  double c;
  double prandtl;
  double schmidt;
};

// Counted checks: each error writes its lines on the error unit and adds 1
// to ierr; the reading goes on. The number in the messages is the row i.
// True when the value was reported as not given.
bool mat_chk_given(std::string_view key, double value, int i, int eunit, int& ierr);
// True when the value is above 0.
bool mat_chk_positive(std::string_view key, double value, int i, int eunit, int& ierr);
// The checks of each viscosity model; the "2" forms check the second phase.
void chk_sutherland(const PhaseValues& v, int i, int eunit, int& ierr);
void chk_constant(const PhaseValues& v, int i, int eunit, int& ierr);
void chk_simplified(const PhaseValues& v, int i, int eunit, int& ierr);
void chk_sutherland2(const PhaseValues& v, int i, int eunit, int& ierr);
void chk_constant2(const PhaseValues& v, int i, int eunit, int& ierr);
void chk_simplified2(const PhaseValues& v, int i, int eunit, int& ierr);
// 1 for true, 0 for false.
std::int32_t logical_to_int(bool b);

// The transport model of every fluid row, on the log unit.
void print_transport(int lunit);
// The block of a "Sutherland" fluid in the report.
void print_sutherland(int lunit, const FluidRow& row);

// Back to the state at program start (tests).
void reset();

}  // namespace module_material
