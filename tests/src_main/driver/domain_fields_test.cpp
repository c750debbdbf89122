// Solid zeroing and the starting mass fluxes on the fluid/solid fixture
// (solid -1 numbered first, fluid 1 below it).
#include "src_main/driver/domain_fields.hpp"

#include <cmath>

#include "control/module_dimnsn.hpp"
#include "control/module_io.hpp"
#include "control/module_scalar.hpp"
#include "control/module_species.hpp"
#include "src_main/driver/main01.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/geometry/geometry_harness.hpp"
#include "src_main/geometry/read_geom.hpp"

namespace {

using namespace testing_geometry;
using namespace geom_fixture;

// Puts a grid of one solid and one fluid through renumber, write_geom and read_geom, so the tests
// run on the numbering a real run would read: material 1 is the solid -1, material 2 the fluid. On
// top of it lie fields for two species and one scalar, with both materials marked as computed.
// Tests switch materials or modules off from there.
class DomainFields : public GeometryTest {
 protected:
  void SetUp() override {
    GeometryTest::SetUp();
    const NewGeometry n = renumber(build_grid(fluid_solid_boxes(), 4));
    set_domains({inlet, outlet, wall, wall});
    set_materials({fluid(1)}, {solid(-1)});
    allocate(n, positions_of(n, {3, 4}));
    ASSERT_TRUE(write_geom("geom", n));
    read_geom(g_);
    // solid_cv and solid_face compare against the ends of material 1, so they hold only while the
    // solid is numbered first.
    ASSERT_EQ(g_.MAT_NO(1), -1);
    module_dimension::NCOMP = 2;
    module_dimension::NRANS = 1;
    module_scalar::scalar_on = true;
    solver::FieldSizes s;
    s.MXCV = g_.NCV;
    s.MXALLCV = g_.NALLCV;
    s.MXCVFAC = g_.NCVFAC;
    s.MXCOMP = 2;
    solver::allocate(s, f_);
    solver::allocate(s, faces_);
    solver::allocate(s, f2_);
    rhovel_.allocate(g_.NALLCV, 3);
    mat_cal_.allocate(runtime::bounds(0, 2));
    mat_cal_(1) = mat_cal_(2) = true;
  }
  void TearDown() override {
    // These module values are global and would otherwise carry over into the next test.
    module_species::reset();
    module_scalar::reset();
    module_dimnsn::reset();
    GeometryTest::TearDown();
  }
  // Every field at both levels, and every face flux, set to v.
  void fill(double v) {
    for (runtime::farray<double, 2>* a : {&f_.PRESSURE, &f_.STATE_PRESSURE, &f_.DENSITY, &f_.TEMPERATURE, &f_.ENTHALPY})
      a->fill(v);
    for (runtime::farray<double, 3>* a : {&f_.VELOCITY, &f_.MASS_FRACTION, &f_.SCALARS}) a->fill(v);
    faces_.FACE_MFLUX.fill(v);
  }
  // Gives false for each dummy, the solid's included, since dummies are numbered after all vertex
  // control volumes.
  bool solid_cv(int k) const { return k <= g_.MAT_NCVIDX(1); }
  // Faces are numbered material by material, so this covers the solid's boundary faces as well as
  // its inner ones.
  bool solid_face(int f) const { return f <= g_.MAT_CFIDX(1); }

  solver::Fields f_;
  solver::FaceFluxes faces_;
  solver::SecondPhase f2_;
  runtime::farray<double, 2> rhovel_;
  solver::larr1 mat_cal_;
};

TEST_F(DomainFields, SolidVertexControlVolumesTakeTheRestStateAtBothLevels) {
  // 7 differs from both rest values, 0 and 1, so an entry wrongly skipped and an entry wrongly
  // overwritten both show.
  fill(7.0);
  solver::zero_solid(g_, mat_cal_, faces_, f_, f2_);
  for (int t = 1; t <= 2; ++t) {
    for (int k = 1; k <= g_.NALLCV; ++k) {
      const bool rest = solid_cv(k);  // the solid's dummies lie past NCV
      SCOPED_TRACE(testing::Message() << "cv " << k << " level " << t);
      for (int c = 1; c <= 3; ++c) EXPECT_EQ(f_.VELOCITY(k, c, t), rest ? 0.0 : 7.0);
      // At rest the first species fills the whole mixture, which keeps the mass fractions summing
      // to 1.
      EXPECT_EQ(f_.MASS_FRACTION(k, 1, t), rest ? 1.0 : 7.0);
      EXPECT_EQ(f_.MASS_FRACTION(k, 2, t), rest ? 0.0 : 7.0);
      EXPECT_EQ(f_.PRESSURE(k, t), rest ? 1.0 : 7.0);
      EXPECT_EQ(f_.STATE_PRESSURE(k, t), rest ? 1.0 : 7.0);
      EXPECT_EQ(f_.SCALARS(k, 1, t), rest ? 0.0 : 7.0);
      // Temperature and enthalpy are not part of the rest state: the solid keeps its own.
      EXPECT_EQ(f_.TEMPERATURE(k, t), 7.0);
      EXPECT_EQ(f_.ENTHALPY(k, t), 7.0);
    }
    for (int f = 1; f <= g_.NCVFAC; ++f) EXPECT_EQ(faces_.FACE_MFLUX(f, t), solid_face(f) ? 0.0 : 7.0) << f;
  }
}

TEST_F(DomainFields, AnUncomputedSolidKeepsItsFluxesAndTheSwitchesZeroEveryEntry) {
  fill(7.0);
  // The computed flag guards the face fluxes only; the solid's control volumes still take the rest
  // state below.
  mat_cal_(1) = false;
  module_scalar::scalar_on = false;
  // Unlike the rest state, this switch clears the y component in fluid and dummies too, while x
  // keeps its 7 there.
  module_dimnsn::dim_off_y = true;
  solver::zero_solid(g_, mat_cal_, faces_, f_, f2_);
  for (int f = 1; f <= g_.NCVFAC; ++f) EXPECT_EQ(faces_.FACE_MFLUX(f, 1), 7.0);
  for (int k = 1; k <= g_.NALLCV; ++k)
    for (int t = 1; t <= 2; ++t) {
      EXPECT_EQ(f_.PRESSURE(k, t), solid_cv(k) ? 1.0 : 7.0);
      EXPECT_EQ(f_.SCALARS(k, 1, t), 7.0);
      EXPECT_EQ(f_.VELOCITY(k, 1, t), solid_cv(k) ? 0.0 : 7.0);
      EXPECT_EQ(f_.VELOCITY(k, 2, t), 0.0);
    }
}

TEST_F(DomainFields, UniformDensityTimesVelocityGivesRhoUDotNSThroughInnerFaces) {
  // Whatever the weights are.
  for (int f = 1; f <= g_.NCVFAC; ++f) m_.FACE_WEIGHT(f) = 0.1 + 0.8 * (f % 7) / 6.0;
  // The weights above run from 0.1 (f a multiple of 7) to 0.9 (f % 7 = 6). Interpolating between
  // two equal values returns that value for each of them, so the flux is known exactly: a unit
  // face with normal (0, 0, 1) carries 1.3 * 0.5 = 0.65.
  const double rho = 1.3, u[3] = {0.3, -0.2, 0.5};
  // Dummies are left out on purpose: cal_rhovel has to fill their density itself, as checked
  // below.
  for (int k = 1; k <= g_.NCV; ++k) {
    f_.DENSITY(k, 1) = rho;
    for (int c = 1; c <= 3; ++c) f_.VELOCITY(k, c, 1) = u[c - 1];
  }
  // A marker value: level 2 must still hold it after the call, which writes level 1.
  faces_.FACE_MFLUX.fill(9.0);
  solver::cal_rhovel(g_, m_, mat_cal_, f_, faces_, rhovel_);
  int inner = 0;
  for (int f = 1; f <= g_.NCVFAC; ++f) {
    EXPECT_EQ(faces_.FACE_MFLUX(f, 2), 9.0);
    const int a = g_.LVEDGE(1, f), b = g_.LVEDGE(2, f);
    EXPECT_EQ(f_.DENSITY(b, 1), rho);  // a dummy takes its inner density
    // A boundary face has a dummy on one side, whose velocity was not set here, so its flux is not
    // predicted.
    if (b > g_.NCV || a > g_.NCV) continue;
    ++inner;
    const double un = u[0] * g_.SFAREA(1, f) + u[1] * g_.SFAREA(2, f) + u[2] * g_.SFAREA(3, f);
    EXPECT_NEAR(faces_.FACE_MFLUX(f, 1), rho * un * g_.SFAREA(4, f), 1e-15) << f;
  }
  // Without an inner face the flux check above would pass without testing anything.
  EXPECT_GT(inner, 0);
}

TEST_F(DomainFields, VolumeFluxTakesTheUpwindDensityAndUncomputedMaterialsKeepTheirs) {
  // Each control volume gets its own density, so the two sides of a face can be told apart: 1.10
  // in number 10, 1.11 in number 11.
  for (int k = 1; k <= g_.NCV; ++k) f_.DENSITY(k, 1) = 1.0 + 0.01 * k;
  faces_.FACE_MFLUX.fill(9.0);
  // An inner face of the fluid, carrying phi = +0.5 and then -0.5.
  int f = g_.MAT_CFIDX(1) + 1;
  while (g_.LVEDGE(2, f) > g_.NCV) ++f;
  const int a = g_.LVEDGE(1, f), b = g_.LVEDGE(2, f);
  mat_cal_(1) = false;
  // The velocities were not set, so the volume flux is the only contribution. A positive phi
  // leaves side 1 and carries its density, a negative one carries that of side 2: 0.5 out of a
  // density of 1.10 gives 0.55.
  for (const double phi : {0.5, -0.5}) {
    faces_.FACE_VFLUX(f) = phi;
    solver::cal_rhovel(g_, m_, mat_cal_, f_, faces_, rhovel_);
    EXPECT_DOUBLE_EQ(faces_.FACE_MFLUX(f, 1), (phi > 0 ? f_.DENSITY(a, 1) : f_.DENSITY(b, 1)) * phi);
  }
  for (int s = 1; s <= g_.MAT_CFIDX(1); ++s) EXPECT_EQ(faces_.FACE_MFLUX(s, 1), 9.0);
  // The fluid's dummies hold their inner control volumes' densities.
  for (int j = module_boundary::BC_SSFIDX(0) + 1; j <= module_boundary::BC_SSFIDX(module_boundary::NBCDOM); ++j) {
    const int sf = g_.LBC_SSF(j);
    // Selects the fluid's positions by their inner control volume, because the solid is switched
    // off in this test.
    if (g_.LVEDGE(1, sf) > g_.MAT_NCVIDX(1)) {
      EXPECT_EQ(f_.DENSITY(g_.LVEDGE(2, sf), 1), f_.DENSITY(g_.LVEDGE(1, sf), 1)) << j;
    }
  }
}

// After main01's fresh start-up the solid holds the rest state at level 1,
// the fluid its initial group's values (an incompressible flow's pressure
// 0). Level 2 keeps the values it was allocated with until the first step.
TEST_F(DomainFields, StartUpLeavesTheSolidAtRest) {
  auto& mx = module_dimension::build_sizes.mx;
  // Sizes not assigned on the next line stay at 1.
  mx.fill(1);
  mx[6] = g_.NCV, mx[7] = g_.NALLCV, mx[8] = g_.NCVFAC, mx[9] = g_.NSSFBC, mx[10] = 2, mx[12] = g_.NMAT;
  // The start-up's thermodynamic state reads the species table: two
  // five-coefficient species of constant cp.
  module_species::ncomp = 2;
  module_species::spec_wm.allocate(2);
  module_species::spec_wm.fill(0.029);
  module_species::spec_cp5.allocate(runtime::bounds(0, 5), runtime::bounds(2));
  module_species::spec_cp5(1, 1) = module_species::spec_cp5(1, 2) = 1000.0;
  // The solid's group gives a temperature and nothing else, so its pressure and mass fractions
  // checked below cannot come from this file. The fluid's 0.25 and 0.75 differ from the rest
  // values 1 and 0, which keeps the two materials distinguishable.
  control_file(" &files /\n &initial IMAT_U=1, T=300., P=1.0e5, U=0., V=0., W=0.5, YS=0.25, 0.75, DENS=1.2, AKS=0. /\n"
               " &initial IMAT_U=-1, T=300. /\n");
  int ierr = 0;
  module_io::reset();
  module_io::inputdata(10, ierr);
  module_io::openfiles(ierr);
  module_time::START = -1;
  // The run works on the fixture's geometry and face fluxes but has fields of its own, so the
  // checks read r.f and not f_.
  solver::Run r(g_, d_, m_, faces_);
  solver::allocate_run(r);
  bool up = false;
  // The result is passed out through up because stop_status returns a status of its own; both are
  // needed to tell a completed start-up from a refused one.
  EXPECT_EQ(stop_status([&] { up = solver::start_up(r); }), -1) << out();
  ASSERT_TRUE(up) << out();
  for (int k = 1; k <= g_.NCV; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(r.f.MASS_FRACTION(k, 1, 1), solid_cv(k) ? 1.0 : 0.25);
    EXPECT_EQ(r.f.MASS_FRACTION(k, 2, 1), solid_cv(k) ? 0.0 : 0.75);
    EXPECT_EQ(r.f.PRESSURE(k, 1), solid_cv(k) ? 1.0 : 0.0);
    EXPECT_EQ(r.f.VELOCITY(k, 3, 1), solid_cv(k) ? 0.0 : 0.5);
  }
  EXPECT_TRUE(std::filesystem::exists("wall_dist"));
  // The fixture's own TearDown does not reset module_io, so the test that used it does.
  module_io::reset();
}

}  // namespace
