#include "src_main/driver/main01.hpp"

#include <algorithm>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "control/error_stop.hpp"
#include "control/module_boundary.hpp"
#include "control/module_chemreac.hpp"
#include "control/module_deltat.hpp"
#include "control/module_flags.hpp"
#include "control/module_flow_sound.hpp"
#include "control/module_material.hpp"
#include "control/module_model.hpp"
#include "control/module_scalar.hpp"
#include "control/module_simple.hpp"
#include "control/module_source.hpp"
#include "control/module_species.hpp"
#include "control/module_time.hpp"
#include "control/module_usersub.hpp"
#include "control/parallel_context.hpp"
#include "control/units.hpp"
#include "runtime/units.hpp"
#include "src_main/boundary/boundary_stages.hpp"
#include "src_main/driver/cal_dt.hpp"
#include "src_main/driver/convergence.hpp"
#include "src_main/driver/domain_fields.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/driver/scalar_positions.hpp"
#include "src_main/driver/wall_dist_file.hpp"
#include "src_main/driver/write_monitor.hpp"
#include "src_main/files/file_stages.hpp"
#include "src_main/geometry/find_index.hpp"
#include "src_main/geometry/material_group.hpp"
#include "src_main/geometry/metric_admin.hpp"
#include "src_main/linear/linear_solvers.hpp"
#include "src_main/transport/reac_sources.hpp"
#include "src_main/transport/transport_stages.hpp"
#include "src_main/user/user_hooks.hpp"

namespace solver {

namespace {

using runtime::units::list;
using runtime::units::write;

bool is_root() { return parallel_context::my_rank == parallel_context::root; }

// The failure road: "(main01)" from the root process.
bool fail() {
  if (is_root()) list(control::err_unit, "(main01)");
  return false;
}

// Level 1 of a field with two time levels: the first half of its storage.
template <class A>
std::span<double> level1(A& a) {
  return a.span().first(a.span().size() / 2);
}
// Level 2 = level 1 of a field with two time levels, the whole array.
template <class A>
void new_time_level(A& a) {
  const std::span<double> all = a.span();
  std::copy(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(all.size() / 2),
            all.begin() + static_cast<std::ptrdiff_t>(all.size() / 2));
}

// Entries s..s+n-1 of a column whose first entry is 1, or an empty span.
template <class T>
std::span<T> part(std::span<T> column, int s, int n) {
  return n > 0 ? column.subspan(static_cast<std::size_t>(s - 1), static_cast<std::size_t>(n)) : std::span<T>();
}

// Reads flow_type, NCOMP. Writes the refusal of a flow type other than
// incompressible without species (its equation of state divides by the
// species sum).
bool species_for_flow() {
  if (module_model::flow_type == 0 || module_dimension::NCOMP >= 1) return true;
  const char* word = module_model::flow_type == 1 ? "zero-Mach" : "compressible";
  list(control::err_unit, "### error : data error");
  list(control::err_unit, "FLOW = ", word, " needs at least one species group: NCOMP = ", module_dimension::NCOMP);
  return fail();
}

// The starting values: 1.0 for the fields of the state, the pressure,
// temperature and mass-fraction boundary values, the squared sound speed
// and the friction velocities; every other array keeps the 0 it was
// allocated with.
void starting_values(Run& r) {
  for (rarr2* a : {&r.f.DENSITY, &r.f.PRESSURE, &r.f.STATE_PRESSURE, &r.f.TEMPERATURE}) a->fill(1.0);
  r.f.MASS_FRACTION.fill(1.0);
  r.b.prsbnd.fill(1.0);
  r.b.tmpbnd.fill(1.0);
  r.b.yysbnd.fill(1.0);
  r.p.cv_sound2.fill(1.0);
  r.p.bf_ustar.fill(1.0);
}

// Reads integ_vv, flow_type, ITER. An incompressible run with an explicit
// kind of momentum integration runs one SIMPLE iteration per step: the
// warning, and ITER = 1.
void inner_iteration_limit(StepState& s) {
  const int v = module_flags::integ_vv;
  s.explicit_type = v == 0 || v == 2 || v == 5;
  if (!s.explicit_type || module_model::flow_type != 0 || module_simple::ITER <= 1) return;
  if (is_root()) {
    const int eu = control::err_unit;
    write(eu, "");
    write(eu, "      ??? WARNING ???");
    write(eu, "      SIMPLE iter must be 1 when using explicit time-integral");
    write(eu, "");
    list(eu, "    SIMPLE iter=1 has been reseted in fort.1 file");
  }
  module_simple::ITER = 1;
}

// The k and epsilon columns of SCALARS (level 1) into w.cv_k and w.cv_eps;
// zeros for a column the run does not have.
void turbulence_columns(Run& r) {
  const int kp = k_position();
  const int ep = eps_position();
  for (std::int64_t i = 1; i <= r.w.cv_k.ubound(1); ++i) {
    r.w.cv_k(i) = kp > 0 ? r.f.SCALARS(i, kp, 1) : 0.0;
    r.w.cv_eps(i) = ep > 0 ? r.f.SCALARS(i, ep, 1) : 0.0;
  }
}

// Zero-Mach flow: each computed fluid's thermodynamic pressure is its last
// vertex control volume's state pressure, replaced by the boundary
// pressure of the last face of each of its outlet domains; every vertex
// control volume of the fluid takes it.
void thermodynamic_pressure(Run& r) {
  using namespace module_boundary;
  const Geometry& g = r.g;
  const auto fluid = [&](int m) {
    return r.s.mat_cal(m) && g.MAT_NO(m) > 0 && g.MAT_NCVIDX(m) > g.MAT_NCVIDX(m - 1);
  };
  for (int m = 1; m <= g.NMAT; ++m)
    if (fluid(m)) r.s.thermo_p(m) = r.f.STATE_PRESSURE(g.MAT_NCVIDX(m), 1);
  for (int b = 1; b <= NBCDOM; ++b) {
    const int m = BC_MATIDX(b, 1);
    if (!r.s.mat_cal(m) || bc_kind_table(0, b) != kind_outlet) continue;
    if (BC_SSFIDX(b) > BC_SSFIDX(b - 1) && g.MAT_NO(m) > 0) r.s.thermo_p(m) = r.b.prsbnd(BC_SSFIDX(b));
  }
  for (int m = 1; m <= g.NMAT; ++m)
    if (fluid(m))
      for (int i = g.MAT_NCVIDX(m - 1) + 1; i <= g.MAT_NCVIDX(m); ++i) r.f.STATE_PRESSURE(i, 1) = r.s.thermo_p(m);
}

// Flow types other than incompressible: the temperature of every vertex
// control volume of the computed fluids from the equation of state,
// T = STATE_PRESSURE / (DENSITY 8.314 sum_k Y_k / WEIGHT_k).
void state_temperature(Run& r) {
  const Geometry& g = r.g;
  Fields& f = r.f;
  for (int m = 1; m <= g.NMAT; ++m) {
    if (!r.s.mat_cal(m) || g.MAT_NO(m) < 0) continue;
    for (int i = g.MAT_NCVIDX(m - 1) + 1; i <= g.MAT_NCVIDX(m); ++i) {
      double s = 0.0;
      for (int k = 1; k <= module_dimension::NCOMP; ++k) s += f.MASS_FRACTION(i, k, 1) / module_species::spec_wm(k);
      f.TEMPERATURE(i, 1) = f.STATE_PRESSURE(i, 1) / (f.DENSITY(i, 1) * module_species::gas_constant * s);
    }
  }
}

// The reaction sources of an ignited step: cleared, then every equation by
// its own law.
void reactions(Run& r) { reac_sources(r.g, r.s.mat_cal, r.f, r.p, r.w); }

// The boundary values of the dummy control volumes, with the state of the
// flow types other than incompressible (bc_prsbnd to bc_velbnd).
void boundary_state(Run& r) {
  bc_prsbnd(r.g, r.s.mat_cal, r.b, r.f, r.faces);
  bc_tysbnd(r.g, r.s.mat_cal, r.b, r.f, r.faces);
  if (module_model::flow_type != 0) set_thermprp(r.g.NALLCV, r.g, r.s.mat_cal, r.f, r.p);
  bc_velbnd(r.g, r.s.mat_cal, r.b, r.f, r.faces);
}

// The thermodynamic state of the start (level 1): a continued run's
// temperature from its enthalpy, else the enthalpy from the temperature
// (with the specific heats in the five-coefficient family); then the
// equation of state on the vertex control volumes for the flow types other
// than incompressible.
void starting_state(Run& r) {
  const Geometry& g = r.g;
  const larr1& mc = r.s.mat_cal;
  const ccols Y = level(r.f.MASS_FRACTION);
  const cols h = level(r.f.ENTHALPY);
  // A start from the initial file, at step 0 as at a later step, takes the
  // temperature from the stored enthalpy.
  const bool from_file = module_time::START > 0 || (module_time::START == 0 && module_usersub::usrsub_initial != 1);
  if (from_file) cal_h2t(g.NCV, g, mc, h, Y, level(r.f.TEMPERATURE));
  else if (module_species::nasa7) cal_t2h(g, mc, level(r.f.TEMPERATURE), Y, whole(r.p.cv_spcenth), h);
  else init_thermo_state(g, mc, level(r.f.TEMPERATURE), Y, whole(r.p.cv_spcenth), whole(r.p.cv_spccp), h,
                         whole(r.p.cv_cp), whole(r.p.cv_gasconst));
  if (module_model::flow_type != 0) set_thermprp(g.NCV, g, mc, r.f, r.p);
}

void monitor(Run& r) {
  write_monitor(r.s.iter_done, r.s.istep, r.s.monitor_cv, r.s.res, r.s.chg, r.s.time, r.s.dt, r.g, r.s.mat_cal, r.f);
}

// Up to ITER SIMPLE iterations, until chk_simpconv holds.
bool simple_iterations(Run& r) {
  StepState& s = r.s;
  const larr1& mc = s.mat_cal;
  s.iter_done = 0;
  int ierr = 0;
  for (int it = 1; it <= module_simple::ITER; ++it) {
    const int iter_limit = module_simple::ITER;
    turbulence_columns(r);
    cal_tur_mu(r.g, r.m, mc, r.f, r.p, r.w);
    if (s.ignition) reactions(r);
    if (module_model::tys_on == 1) {
      hys_admin(1, s.dt, s.istep, r.g, r.m, mc, r.f, r.faces, r.p, r.b, r.w, s.res.ty, ierr);
      if (ierr != 0) return fail();
    }
    bc_tysbnd(r.g, mc, r.b, r.f, r.faces);
    if (module_model::flow_type != 0) set_thermprp(r.g.NALLCV, r.g, mc, r.f, r.p);
    bc_kind_vel(r.g, r.d, mc, r.w);
    vel_admin(1, s.istep, it, s.dt, iter_limit, r.g, r.m, r.d, mc, r.f, r.faces, r.p, r.w, s.res.vel, ierr);
    if (ierr != 0) return fail();
    cal_facevel(s.istep, it, s.dt, iter_limit, r.g, r.m, r.d, mc, r.f, r.faces, r.w, ierr);
    prs_admin(s.istep, it, s.dt, iter_limit, r.g, r.m, r.d, mc, r.f, r.faces, r.p, r.w, s.res.prs, ierr);
    if (ierr != 0) return fail();
    if (module_model::flow_type != 0) state_temperature(r);
    boundary_state(r);
    bc_mfxbnd(r.g, mc, r.b, r.f, r.faces);
    if (module_scalar::scalar_on) {
      rans_admin(s.dt, s.istep, r.g, r.m, mc, r.f, r.faces, r.p, r.b, r.w, s.res.rans, ierr);
      if (ierr != 0) return fail();
    }
    zero_solid(r.g, mc, r.faces, r.f, r.f2);
    ++s.iter_done;
    if (!module_time::steady_stop) monitor(r);
    s.converged = chk_simpconv(module_dimension::NCOMP, module_dimension::NRANS, s.res);
    if (s.converged) break;
  }
  return true;
}

// The stop tests, the first that holds deciding: the last step, the end
// time, a steady state, a file named "STOP" in the working directory.
bool stop_test(const StepState& s) {
  if (s.istep >= module_time::END) return true;
  if (s.time >= module_time::END_TIME) return true;
  if (s.steady) return true;
  std::error_code ec;
  return std::filesystem::exists("STOP", ec);
}

// Column-by-column copy of n rows from entry s of ncol columns of a field
// (leading dimension ld, level 1) into buf, or back.
void gather(std::span<const double> field, std::int64_t ld, int s, int n, int ncol, std::vector<double>& buf) {
  buf.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(ncol), 0.0);
  for (int c = 0; c < ncol; ++c)
    for (int i = 0; i < n; ++i)
      buf[static_cast<std::size_t>(c * n + i)] = field[static_cast<std::size_t>(c * ld + s - 1 + i)];
}
void scatter(const std::vector<double>& buf, std::span<double> field, std::int64_t ld, int s, int n, int ncol) {
  for (int c = 0; c < ncol; ++c)
    for (int i = 0; i < n; ++i)
      field[static_cast<std::size_t>(c * ld + s - 1 + i)] = buf[static_cast<std::size_t>(c * n + i)];
}

// usr_step for every computed material, with its inner control volumes'
// parts of the arrays; what the hook changes is written back.
void user_step(Run& r) {
  Geometry& g = r.g;
  Fields& f = r.f;
  const int ncomp = module_dimension::NCOMP;
  const int nrans = module_dimension::NRANS;
  const std::int64_t ld = f.PRESSURE.extent(1);
  std::vector<double> ys, vel, aks;
  for (int m = 1; m <= g.NMAT; ++m) {
    if (!r.s.mat_cal(m)) continue;
    const int s = g.MAT_CVIDX(m - 1) + 1;
    const int n = g.MAT_CVIDX(m) - g.MAT_CVIDX(m - 1);
    gather(level1(f.MASS_FRACTION), ld, s, n, ncomp, ys);
    gather(level1(f.VELOCITY), ld, s, n, 3, vel);
    gather(level1(f.SCALARS), ld, s, n, nrans, aks);
    const std::span<double> centres = n > 0 ? g.CVCENT.span().subspan(static_cast<std::size_t>(3 * (s - 1)),
                                                                      static_cast<std::size_t>(3 * n))
                                            : std::span<double>();
    usr_step(r.s.istep, r.s.time, r.s.dt, group_imat(g.MAT_NO(m)), n, ncomp, nrans, parallel_context::my_rank,
             g.MAT_CV.span(), centres, part(level1(f.PRESSURE), s, n), part(level1(f.DENSITY), s, n),
             part(level1(f.TEMPERATURE), s, n), ys, vel, aks);
    scatter(ys, level1(f.MASS_FRACTION), ld, s, n, ncomp);
    scatter(vel, level1(f.VELOCITY), ld, s, n, 3);
    scatter(aks, level1(f.SCALARS), ld, s, n, nrans);
  }
}

// usr_final with every control volume's values; species 1, the velocity
// and scalar 2 (zeros when there is none) go as copies written back.
void user_final(Run& r) {
  Fields& f = r.f;
  const int n = r.g.NALLCV;
  const std::int64_t ld = f.PRESSURE.extent(1);
  std::vector<double> ys1, vel, aks2;
  gather(level1(f.MASS_FRACTION), ld, 1, n, 1, ys1);
  gather(level1(f.VELOCITY), ld, 1, n, 3, vel);
  const bool has2 = module_dimension::NRANS >= 2;
  if (has2) gather(level1(f.SCALARS).subspan(static_cast<std::size_t>(ld)), ld, 1, n, 1, aks2);
  else aks2.assign(static_cast<std::size_t>(n), 0.0);
  usr_final(1, 2, n, r.s.istep, r.s.time, r.s.dt, part(r.g.MAT_CVINV.span(), 1, n),
            part(level1(f.STATE_PRESSURE), 1, n), part(level1(f.PRESSURE), 1, n), part(level1(f.DENSITY), 1, n),
            part(level1(f.TEMPERATURE), 1, n), ys1, vel, aks2, part(r.p.cv_turbvisc.span(), 1, n));
  if (module_dimension::NCOMP >= 1) scatter(ys1, level1(f.MASS_FRACTION), ld, 1, n, 1);
  scatter(vel, level1(f.VELOCITY), ld, 1, n, 3);
  if (has2) scatter(aks2, level1(f.SCALARS).subspan(static_cast<std::size_t>(ld)), ld, 1, n, 1);
}

}  // namespace

void allocate_run(Run& r) {
  const FieldSizes s = field_sizes();
  try {
    allocate(s, r.f);
    allocate(s, r.f2);
    allocate(s, r.p);
    allocate(s, r.b);
    allocate(s, r.w);
    allocate(s, r.s.res);
    allocate(s, r.s.chg);
    r.s.mat_cal.allocate(runtime::bounds(0, s.MXMAT));
    r.s.thermo_p.allocate(runtime::bounds(0, s.MXMAT));
  } catch (const std::bad_alloc&) {
    list(control::err_unit, "### error : allocation failed of the field arrays");
    error_stop(1, "main01");
  }
  allocate_linear_system(r.g);
  r.s.mat_cal(0) = false;
  for (int m = 1; m <= r.g.NMAT; ++m) r.s.mat_cal(m) = true;
}

bool start_up(Run& r) {
  Geometry& g = r.g;
  StepState& s = r.s;
  if (!list_bcpair(g, r.pairs)) return fail();
  if (!species_for_flow()) return false;
  if (!chk_reac_models()) return fail();
  int ierr = 0;
  chk_output_settings(ierr);
  if (ierr != 0) return fail();
  starting_values(r);
  inner_iteration_limit(s);
  s.monitor_cv = find_index(g);
  using module_model::flow_type;
  if (flow_type == 1 || flow_type == 2 || (module_chemreac::nreac >= 1 && module_model::cal_reac == 1)) {
    module_model::cal_t = 1;
    module_model::t_on = true;
  }
  int start = module_time::START;
  double start_time = 0.0;
  read_initial(start, start_time, g, r.m, s.mat_cal, r.f, r.faces, r.f2, ierr);
  if (ierr != 0) return fail();
  bc_rotvec(1, g, s.mat_cal, level1(r.f.VELOCITY), 1);
  starting_state(r);
  if (module_time::START <= 0) cal_rhovel(g, r.m, s.mat_cal, r.f, r.faces, r.w.RHOVEL);
  zero_solid(g, s.mat_cal, r.faces, r.f, r.f2);
  if (parallel_context::NPE == 1) read_source(g.NCV, ierr);
  if (ierr != 0) return fail();
  if (!write_wall_dist(g, r.m)) return fail();
  s.time = start_time;
  return true;
}

bool time_step(Run& r) {
  Geometry& g = r.g;
  StepState& s = r.s;
  s.istep = s.first_step ? module_time::START + 1 : s.istep + 1;
  s.first_step = false;
  if (module_chemreac::nreac >= 1 && module_model::cal_reac == 1 && s.istep > module_chemreac::ignition_iter)
    s.ignition = true;
  s.mat_cal(0) = false;
  for (int m = 1; m <= g.NMAT; ++m) s.mat_cal(m) = s.istep >= r.d.MAT_POISSON_START(m) || s.istep == 0;

  set_trnsprp(g, s.mat_cal, r.f, r.p);
  if (!s.explicit_type && module_deltat::deltat_option != 1) {
    turbulence_columns(r);
    cal_tur_mu(g, r.m, s.mat_cal, r.f, r.p, r.w);
  }
  s.dt = cal_dt(g, s.mat_cal, r.faces.FACE_MFLUX, r.f.DENSITY, r.p.cv_diffmax, r.p.cv_turbvisc, r.w.cv_work3);
  s.time += s.dt;
  g.CVVOLM_OLD = g.CVVOLM;
  int ierr = 0;
  metric_admin(g, r.m, r.faces.FACE_VFLUX.span(), s.time, -1.0, ierr);
  if (ierr != 0) return fail();

  for (rarr2* a : {&r.f.TEMPERATURE, &r.f.ENTHALPY, &r.f.DENSITY, &r.f.PRESSURE, &r.f.STATE_PRESSURE,
                   &r.faces.FACE_MFLUX})
    new_time_level(*a);
  for (rarr3* a : {&r.f.MASS_FRACTION, &r.f.VELOCITY, &r.f.SCALARS, &r.f.cv_mom_hist}) new_time_level(*a);
  r.p.cv_spcsrc.fill(0.0);
  if (module_flow_sound::sound_on) {
    module_flow_sound::sound_tab1.fill(0.0);
    module_flow_sound::sound_tab2.fill(0.0);
    module_flow_sound::sound_tab3.fill(0.0);
  }
  module_source::setnow(s.time);
  module_boundary::setnow(s.time);
  bc_setbnd(g, r.m, r.pairs, s.mat_cal, r.b);
  if (module_model::flow_type == 1) thermodynamic_pressure(r);
  boundary_state(r);

  if (!simple_iterations(r)) return false;
  if (module_time::steady_stop) {
    s.steady = cal_resid(s.chg, g, s.mat_cal, r.f);
    monitor(r);
  } else {
    s.steady = false;
  }
  s.stop = stop_test(s);
  cal_statis(s.istep, r.f, r.w);
  write_restart(s.istep, s.time, s.dt, s.stop, r.f, r.faces, r.f2, ierr);
  if (ierr != 0) return fail();
  write_result(s.istep, s.time, s.dt, s.stop, g, r.f, r.p, r.faces, r.f2, r.w, ierr);
  if (ierr != 0) return fail();
  return true;
}

void after_loop(Run& r) {
  if (module_usersub::usrsub_output == 1) user_step(r);
  else if (module_usersub::usrsub_globle_output == 1) user_final(r);
}

void main01(Geometry& g, DomainLists& d, Metrics& m, FaceFluxes& faces, int& ierr) {
  Run r(g, d, m, faces);
  allocate_run(r);
  ierr = 1;
  if (!start_up(r)) return;
  do {
    if (!time_step(r)) return;
  } while (!r.s.stop);
  after_loop(r);
  ierr = 0;
}

}  // namespace solver
