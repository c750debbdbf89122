// The dummy control volumes and boundary-face mass fluxes by boundary kind,
// on one grid with a face or two of every kind, each on its own control
// volume, normal (0, 0, 1):
//   positions 1, 2  open-air outlet     7     periodic, partner face 11
//   positions 3, 4  inlet               8, 9  outlet
//   positions 5, 6  no-slip wall        10    static pressure
#include "boundary_harness.hpp"

namespace {

using namespace testing_boundary;

const std::string groups =
    bnd("NO=1, NAME='oa', KIND='outlet', OPEN_AIR=1, P=1.e5, U=0., V=0., W=0., T=300., YS=1.,1.") +
    bnd("NO=2, NAME='in', KIND='inlet', PROFILE=0, U=0., V=0., W=-1., T=300., YS=1.,3.") +
    bnd("NO=3, NAME='w', KIND='wall', VEL='no-slip', U=1., V=0., W=2., TEMP='Dirichlet', T=350., CONC='Neumann', "
        "YS=0.,0.") +
    bnd("NO=4, NAME='pa', NAME2='pb', KIND='periodic'") +
    bnd("NO=5, NAME='o', KIND='outlet', OPEN_AIR=0, P=2.e5, U=3., V=0., W=0., T=320., YS=1.,1.") +
    bnd("NO=6, NAME='st', KIND='static', P=1.e5, T=300., YS=1.,1.");

class Kinds : public BoundaryStages {
 protected:
  void SetUp() override {
    BoundaryStages::SetUp();
    Layout l;
    l.ncv = 11;
    const std::vector<int> per_domain{2, 2, 2, 1, 2, 1};
    int cv = 0;
    for (int n : per_domain) {
      l.domains.emplace_back();
      for (int i = 0; i < n; ++i) l.domains.back().push_back(SubFace{++cv});
    }
    l.domains[2][1].area = 2.0;
    l.domains[3][0].partner = 11;
    l.unlisted = {SubFace{11}};
    build(groups, l, {2});
    ASSERT_TRUE(pairs()) << out();
    species();
    // Inner control volume i: P = 10 + i, state 20 + i, T = 280 + i,
    // Y = (0.9, 0.1), density 1.2; every dummy density 1.5.
    for (int i = 1; i <= 11; ++i) {
      f_.PRESSURE(i, 1) = 10 + i;
      f_.STATE_PRESSURE(i, 1) = 20 + i;
      f_.TEMPERATURE(i, 1) = 280 + i;
      f_.MASS_FRACTION(i, 1, 1) = 0.9;
      f_.MASS_FRACTION(i, 2, 1) = 0.1;
      f_.DENSITY(i, 1) = 1.2;
      f_.DENSITY(dummy_of_face(i), 1) = 1.5;
    }
    setbnd();
  }
  // Two species of the five-coefficient form.
  static void species() {
    using namespace module_species;
    ncomp = 2;
    spec_wm.allocate(2);
    spec_r.allocate(2);
    spec_cp5.allocate(runtime::bounds(0, 5), runtime::bounds(2));
    spec_wm(1) = 0.028;
    spec_wm(2) = 0.032;
    spec_cp5(0, 1) = 10.0;
    spec_cp5(1, 1) = 1000.0;
    spec_cp5(1, 2) = 900.0;
    spec_cp5(2, 2) = 0.2;
  }
  double T(int cv) const { return f_.TEMPERATURE(cv, 1); }
  double Y(int cv, int s) const { return f_.MASS_FRACTION(cv, s, 1); }
  double& F(int face) { return faces_.FACE_MFLUX(face, 1); }
};

TEST_F(Kinds, Pressure) {
  set_velocity(dummy(1), {0, 0, 2});   // outflow
  set_velocity(dummy(2), {1, 0, -2});  // inflow
  f_.PRESSURE(dummy(10), 1) = -7.0;
  solver::bc_prsbnd(g_, mat_cal_, b_, f_, faces_);
  const auto P = [&](int cv) { return f_.PRESSURE(cv, 1); };
  const auto S = [&](int cv) { return f_.STATE_PRESSURE(cv, 1); };
  EXPECT_EQ(P(dummy(1)), 0.0);
  EXPECT_EQ(P(dummy(2)), -0.5 * 1.5 * 4.0);  // a total pressure of 0
  for (int j : {1, 2}) EXPECT_EQ(S(dummy(j)), S(inner(j))) << j;
  for (int j : {3, 4, 5, 8, 9}) {
    EXPECT_EQ(P(dummy(j)), P(inner(j))) << j;
    EXPECT_EQ(S(dummy(j)), S(inner(j))) << j;
  }
  EXPECT_EQ(P(dummy(7)), P(11));
  EXPECT_EQ(P(dummy_of_face(11)), P(inner(7)));
  EXPECT_EQ(S(dummy_of_face(11)), S(inner(7)));
  EXPECT_EQ(P(dummy(10)), -7.0);

  // Compressible: outlets take the prescribed pressure, and the state
  // pressure is the pressure everywhere, dummies included.
  module_model::flow_type = 2;
  solver::bc_prsbnd(g_, mat_cal_, b_, f_, faces_);
  EXPECT_EQ(P(dummy(1)), 1.e5);
  EXPECT_EQ(P(dummy(8)), 2.e5);
  EXPECT_EQ(P(dummy(10)), -7.0);
  for (int i = 1; i <= g_.NALLCV; ++i) EXPECT_EQ(S(i), P(i)) << i;
}

TEST_F(Kinds, TemperatureAndSpecies) {
  F(face(3)) = -1.0;  // inflow
  F(face(4)) = 0.0;   // no inflow
  F(face(8)) = -1.0;
  solver::bc_tysbnd(g_, mat_cal_, b_, f_, faces_);
  EXPECT_EQ(T(dummy(3)), 300.0);
  EXPECT_EQ(Y(dummy(3), 1), 0.25);
  EXPECT_EQ(Y(dummy(3), 2), 0.75);
  EXPECT_EQ(T(dummy(4)), T(inner(4)));
  EXPECT_EQ(Y(dummy(4), 2), 0.1);
  EXPECT_EQ(T(dummy(8)), 320.0);
  EXPECT_EQ(T(dummy(9)), T(inner(9)));
  for (int j : {5, 6}) {
    EXPECT_EQ(T(dummy(j)), 350.0) << j;   // Dirichlet
    EXPECT_EQ(Y(dummy(j), 1), 0.9) << j;  // Neumann
  }
  EXPECT_EQ(T(dummy(7)), T(11));
  EXPECT_EQ(T(dummy_of_face(11)), T(inner(7)));
  // A fixed temperature, then a fixed concentration, holds on outflow too.
  module_boundary::bc_kind_table(2, 2) = 3;
  module_boundary::bc_kind_table(3, 2) = 1;
  solver::bc_tysbnd(g_, mat_cal_, b_, f_, faces_);
  EXPECT_EQ(T(dummy(4)), 300.0);
  EXPECT_EQ(Y(dummy(4), 2), 0.75);
}

TEST_F(Kinds, Enthalpy) {
  const auto H = [&](int cv) { return f_.ENTHALPY(cv, 1); };
  solver::bc_tysbnd(g_, mat_cal_, b_, f_, faces_);
  const double t = T(dummy(5));
  EXPECT_DOUBLE_EQ(H(dummy(5)), 0.9 * (10.0 + 1000.0 * t) + 0.1 * (900.0 * t + 0.1 * t * t));
  EXPECT_DOUBLE_EQ(module_species::spec_r(2), 8.314 / 0.032);

  // Seven coefficients: a constant heat capacity 3.5 R_s above TREF 298.15.
  using namespace module_species;
  nasa7 = true;
  spec_a7.allocate(7, 2, 2);
  spec_trange.allocate(3, 2);
  spec_ho.allocate(2);
  for (int s = 1; s <= 2; ++s) {
    for (int k = 1; k <= 2; ++k) {
      spec_a7(1, k, s) = 3.5;
      spec_a7(6, k, s) = 100.0;
    }
    spec_trange(2, s) = 1000.0;
    spec_ho(s) = spec_r(s) * (3.5 * 298.15 + 100.0);
  }
  solver::bc_tysbnd(g_, mat_cal_, b_, f_, faces_);
  EXPECT_NEAR(H(dummy(5)), (0.9 * spec_r(1) + 0.1 * spec_r(2)) * 3.5 * (350.0 - 298.15), 1e-9);

  // A solid: its specific heat times the temperature, in both forms.
  g_.MAT_NO(1) = -1;
  module_material::nsold = 1;
  module_material::solid_mat.allocate(1);
  module_material::solid_mat(1).cp = 2.0;
  for (bool a7 : {true, false}) {
    nasa7 = a7;
    solver::bc_tysbnd(g_, mat_cal_, b_, f_, faces_);
    EXPECT_EQ(H(dummy(5)), 700.0);
  }
}

TEST_F(Kinds, VelocityAndMassFlux) {
  for (int i = 1; i <= 11; ++i) set_velocity(i, {0.5, 0.25, 0});
  set_velocity(inner(1), {1, 0, 2});
  set_velocity(inner(2), {1, 0, -2});
  set_velocity(11, {4, 5, 6});
  faces_.FACE_VFLUX(face(6)) = 1.0;
  F(face(5)) = 5.0;
  F(face(7)) = 3.0;
  F(11) = -1.0;
  F(face(8)) = -3.0;
  F(face(9)) = 1.0;
  solver::bc_velbnd(g_, mat_cal_, b_, f_, faces_);
  EXPECT_EQ(velocity(dummy(1)), (Vec{0, 0, 2}));
  EXPECT_EQ(velocity(dummy(2)), (Vec{0, 0, -2}));
  EXPECT_EQ(velocity(dummy(3)), (Vec{0, 0, -1}));
  // A wall keeps the tangential part of its velocity (1, 0, 2), with the
  // normal part of the grid's volume flux (area 2 at position 6).
  EXPECT_EQ(velocity(dummy(5)), (Vec{1, 0, 0}));
  EXPECT_EQ(velocity(dummy(6)), (Vec{1, 0, -0.5}));
  EXPECT_EQ(velocity(dummy(7)), (Vec{4, 5, 6}));
  // Outlet inflow: the normal part that the mass flux carries, -3 / 1.5.
  EXPECT_EQ(velocity(dummy(8)), (Vec{3, 0, -2}));
  EXPECT_EQ(velocity(dummy(9)), (Vec{0.5, 0.25, 0}));

  solver::bc_mfxbnd(g_, mat_cal_, b_, f_, faces_);
  EXPECT_DOUBLE_EQ(F(face(1)), 1.2 * 2.0);
  EXPECT_DOUBLE_EQ(F(face(2)), 1.5 * -2.0);
  EXPECT_DOUBLE_EQ(F(face(3)), 1.5 * -1.0);
  EXPECT_EQ(F(face(5)), 0.0);
  EXPECT_EQ(F(face(7)), 2.0);
  EXPECT_EQ(F(11), -2.0);
  EXPECT_EQ(F(face(8)), -3.0);
  EXPECT_EQ(F(face(9)), 1.0);
}

// An interface treats both of its sides: each dummy takes its own side's
// inner values, a no-slip interface gives both the tangential velocity
// and no flux, a prescribed concentration reaches both.
TEST_F(BoundaryStages, InterfaceSetsBothSides) {
  Layout l;
  l.ncv = 2;
  l.domains = {{SubFace{1, {0, 0, 1}, 1.0, {}, 2}}};
  l.unlisted = {SubFace{2, {0, 0, -1}, 2.0}};
  build(bnd("NO=1, NAME='i', NAME2='j', KIND='interface', VEL='no-slip', U=1., V=0., W=2., TEMP='Neumann', "
            "CONC='Dirichlet', YS=1.,3."),
        l, {2});
  ASSERT_TRUE(pairs()) << out();
  setbnd();
  module_species::spec_wm.allocate(2);
  module_species::spec_r.allocate(2);
  module_species::spec_cp5.allocate(runtime::bounds(0, 5), runtime::bounds(2));
  module_species::spec_wm(1) = module_species::spec_wm(2) = 0.03;
  for (int i : {1, 2}) {
    f_.PRESSURE(i, 1) = 10.0 * i;
    f_.TEMPERATURE(i, 1) = 300.0 + i;
  }
  faces_.FACE_MFLUX(1, 1) = faces_.FACE_MFLUX(2, 1) = 4.0;
  faces_.FACE_VFLUX(2) = 1.0;
  solver::bc_prsbnd(g_, mat_cal_, b_, f_, faces_);
  solver::bc_tysbnd(g_, mat_cal_, b_, f_, faces_);
  solver::bc_velbnd(g_, mat_cal_, b_, f_, faces_);
  solver::bc_mfxbnd(g_, mat_cal_, b_, f_, faces_);
  const int B = dummy(1);
  const int PB = dummy_of_face(2);
  EXPECT_EQ(f_.PRESSURE(B, 1), 10.0);
  EXPECT_EQ(f_.PRESSURE(PB, 1), 20.0);
  EXPECT_EQ(f_.TEMPERATURE(B, 1), 301.0);
  for (int cv : {B, PB}) EXPECT_EQ(f_.MASS_FRACTION(cv, 2, 1), 0.75) << cv;
  EXPECT_EQ(velocity(B), (Vec{1, 0, 0}));
  // The partner's normal (0, 0, -1) and area 2 with a volume flux of 1.
  EXPECT_EQ(velocity(PB), (Vec{1, 0, 0.5}));
  EXPECT_EQ(faces_.FACE_MFLUX(1, 1), 0.0);
  EXPECT_EQ(faces_.FACE_MFLUX(2, 1), 0.0);
}

// In all four routines a domain whose material is not computed keeps its
// dummies and fluxes.
TEST_F(Kinds, DomainsNotComputedKeepEverything) {
  mat_cal_(1) = false;
  for (int i = 1; i <= g_.NALLCV; ++i) set_velocity(i, {1, 2, 3});
  F(face(7)) = 3.0;
  const solver::Fields before = f_;
  solver::bc_prsbnd(g_, mat_cal_, b_, f_, faces_);
  solver::bc_tysbnd(g_, mat_cal_, b_, f_, faces_);
  solver::bc_velbnd(g_, mat_cal_, b_, f_, faces_);
  solver::bc_mfxbnd(g_, mat_cal_, b_, f_, faces_);
  const auto same = [](const auto& x, const auto& y) { return std::ranges::equal(x.span(), y.span()); };
  EXPECT_TRUE(same(f_.PRESSURE, before.PRESSURE));
  EXPECT_TRUE(same(f_.STATE_PRESSURE, before.STATE_PRESSURE));
  EXPECT_TRUE(same(f_.TEMPERATURE, before.TEMPERATURE));
  EXPECT_TRUE(same(f_.ENTHALPY, before.ENTHALPY));
  EXPECT_TRUE(same(f_.MASS_FRACTION, before.MASS_FRACTION));
  EXPECT_TRUE(same(f_.VELOCITY, before.VELOCITY));
  EXPECT_EQ(F(face(7)), 3.0);
}

}  // namespace
