// A "KE" run through main01 with two materials: a fluid cube driven by its
// moving bottom (310 K) under a solid slab cooled at its top (290 K), the
// two meeting at an interface listed from both sides, every fluid wall a
// log-law wall. After ten time steps no field holds a NaN or an infinity,
// inner or dummy; the fluid's k and epsilon stay at or above their floors,
// the solid's temperature between the bounding values, the solid keeps no
// velocity, k, epsilon or turbulent viscosity, and the inner iterations
// still converge (the solid's faces carry no flow into the continuity
// residual).
#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "runtime/stop.hpp"
#include "src_main/driver/run_harness.hpp"
#include "src_main/geometry/geom_fixture.hpp"

namespace {

constexpr double klow = 1e-8, epslow = 1e-9;
constexpr double t_lid = 310.0, t_top = 290.0;

// Domains: 1 fluid side walls, 2 the moving bottom, 3 the fluid's side of
// the interface, 4 the solid's side, 5 the solid's side walls, 6 its top.
constexpr int fluid_iface = 3, solid_iface = 4;

class KeFluidSolid : public testing_driver::CavityRun {
 protected:
  void write_grid(const std::vector<std::pair<std::string, std::string>>& /*dimen_edits*/) override {
    geom_fixture::OldGrid o =
        geom_fixture::build_grid({{1, {4, 4, 4}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1, 2, fluid_iface}},
                                  {-1, {4, 4, 2}, {0, 0, 1}, {1, 1, 0.5}, {5, 5, 5, 5, solid_iface, 6}}},
                                 6);
    // Each interface sub-face is the partner of the other side's at the same place.
    for (std::size_t a = 0; a < o.LBCSSF.size(); ++a)
      for (std::size_t b = 0; b < o.LBCSSF.size(); ++b) {
        const auto& ca = o.SFCENT[static_cast<std::size_t>(o.NEDGE) + a];
        const auto& cb = o.SFCENT[static_cast<std::size_t>(o.NEDGE) + b];
        if (o.LBCSSF[a] == fluid_iface && o.LBCSSF[b] == solid_iface &&
            std::abs(ca[0] - cb[0]) + std::abs(ca[1] - cb[1]) < 1e-12) {
          o.LCYCSF[a] = static_cast<int>(b) + 1;
          o.LCYCSF[b] = static_cast<int>(a) + 1;
        }
      }
    geom_fixture::NewGeometry g = geom_fixture::renumber(o);
    g.BC_MATIDX[fluid_iface][1] = g.BC_MATIDX[solid_iface][0];
    g.BC_MATIDX[solid_iface][1] = g.BC_MATIDX[fluid_iface][0];
    ASSERT_TRUE(geom_fixture::write_geom("geom", g));
    write_file("dimen.h_serial",
               edited(geom_fixture::dimen_text(g, g.NSSFBC),
                      {{"MXRANS  =         1, NNRANS =         0", "MXRANS  =         2, NNRANS =         2"}}));
  }

  void start_case() {
    const std::string text = read_file((testing_driver::cavity_dir() / "fort.1").string());
    const std::size_t from = text.find(" &boundary NO=1"), to = text.find(" &hpc");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    auto wall = [](int no, const std::string& name, const std::string& u, const std::string& temp,
                   const std::string& rans) {
      return " &boundary NO=" + std::to_string(no) + ", NAME='" + name + "', KIND='wall', VEL='no-slip', U=" + u +
             ", V=0., W=0.,\n   " + temp + ", CONC='Neumann', YS=0., RANS=" + rans + " /\n";
    };
    auto interface = [](int no, const std::string& name, const std::string& name2) {
      return " &boundary NO=" + std::to_string(no) + ", NAME='" + name + "', NAME2='" + name2 +
             "', KIND='interface', VEL='no-slip', U=0., V=0., W=0.,\n   TEMP='Neumann', CONC='Neumann', YS=0., "
             "RANS='log-law' /\n";
    };
    const std::string groups =
        wall(1, "walls", "0.", "TEMP='Neumann', T=0.", "'log-law'") +
        wall(2, "lid", "1.", "TEMP='Dirichlet', T=310.", "'log-law'") + interface(3, "ifluid", "isolid") +
        interface(4, "isolid", "ifluid") + wall(5, "sides", "0.", "TEMP='Neumann', T=0.", "'Neumann'") +
        wall(6, "top", "0.", "TEMP='Dirichlet', T=290.", "'Neumann'") +
        " &initial IMAT_U=1, T=300., P=1.01325e5, U=0., V=0., W=0., YS=1.0, DENS=1.2, AKS=1e-4, 1e-5 /\n"
        " &initial IMAT_U=-1, T=300. /\n &kemodel KLOW=1e-8, EPSLOW=1e-9 /\n";
    try {
      ASSERT_TRUE(start({{"TRBMDL='no'", "TRBMDL='KE'"},
                         {"END=100", "END=9"},
                         {"CNV_TY='1st' /",
                          "CNV_TY='1st', CNV_KE='1st' /\n &solid IMAT_U=-1, RHO=2700.0, CP=900.0, CNDCT=200.0, "
                          "POISSON_START=0 /"},
                         {text.substr(from, to - from), groups}}))
          << out();
    } catch (const runtime::StopRequest& e) {
      FAIL() << "stop " << e.status << "\n" << out();
    }
  }
};

bool finite(std::span<const double> v) {
  for (const double x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

TEST_F(KeFluidSolid, TenStepsLeaveEveryFieldFiniteAndEachMaterialInItsBounds) {
  ASSERT_NO_FATAL_FAILURE(start_case());
  EXPECT_EQ(march(20).size(), 10u);  // steps 0 to END
  const solver::Run& r = run();
  const solver::Geometry& g = r.g;
  const solver::Fields& f = r.f;
  ASSERT_EQ(g.NMAT, 2);
  // Column col of level 1, the control volumes and the dummies.
  const auto level1 = [&](const auto& a, int col) {
    return std::span<const double>(a.span()).subspan(static_cast<std::size_t>((col - 1) * a.extent(1)),
                                                     static_cast<std::size_t>(g.NALLCV));
  };
  const std::vector<std::pair<const char*, std::span<const double>>> fields{
      {"u", level1(f.VELOCITY, 1)},        {"v", level1(f.VELOCITY, 2)},      {"w", level1(f.VELOCITY, 3)},
      {"pressure", level1(f.PRESSURE, 1)}, {"density", level1(f.DENSITY, 1)}, {"temperature", level1(f.TEMPERATURE, 1)},
      {"enthalpy", level1(f.ENTHALPY, 1)}, {"k", level1(f.SCALARS, 1)},       {"eps", level1(f.SCALARS, 2)},
      {"mu_t", level1(r.p.cv_turbvisc, 1)}};
  for (const auto& [name, v] : fields) EXPECT_TRUE(finite(v)) << name;
  // The last step's inner iterations met the convergence test: every
  // residual is a number below TOLSIMP (the solid's faces carry no flow).
  const solver::InnerResiduals& res = r.s.res;
  EXPECT_TRUE(r.s.converged) << "after " << r.s.iter_done << " iterations: continuity " << res.prs.change(1) << ", k "
                             << res.rans.change(1) << ", eps " << res.rans.change(2) << ", enthalpy "
                             << res.ty.change(0);

  double solid_low = t_lid, fluid_high = t_top, turbulent = 0.0;
  for (int m = 1; m <= g.NMAT; ++m) {
    const bool solid = g.MAT_NO(m) < 0;
    for (int i = g.MAT_CVIDX(m - 1) + 1; i <= g.MAT_CVIDX(m); ++i) {
      const double T = f.TEMPERATURE(i, 1);
      if (solid) {
        ASSERT_GE(T, t_top) << i;
        ASSERT_LE(T, t_lid) << i;
        solid_low = std::min(solid_low, T);
        for (int c = 1; c <= 3; ++c) ASSERT_EQ(f.VELOCITY(i, c, 1), 0.0) << i;
        ASSERT_EQ(f.SCALARS(i, 1, 1), 0.0) << i;
        ASSERT_EQ(f.SCALARS(i, 2, 1), 0.0) << i;
        ASSERT_EQ(r.p.cv_turbvisc(i), 0.0) << i;
      } else {
        ASSERT_GE(f.SCALARS(i, 1, 1), klow) << i;
        ASSERT_GE(f.SCALARS(i, 2, 1), epslow) << i;
        fluid_high = std::max(fluid_high, T);
        turbulent = std::max(turbulent, r.p.cv_turbvisc(i));
      }
    }
  }
  // Heat has gone in at the moving bottom and out at the solid's top, and
  // the moving bottom has made the fluid turbulent.
  EXPECT_GT(fluid_high, 300.0);
  EXPECT_LT(solid_low, 300.0);
  EXPECT_GT(turbulent, 0.0);
}

}  // namespace
