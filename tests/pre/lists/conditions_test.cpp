// The boundary-condition check on fluid and solid faces, the material
// numbers against the fluid and solid groups, the fluid list with its
// outlet flags and the material store.
#include <gtest/gtest.h>

#include "control/module_hpc.hpp"
#include "pre/fixture_grids.hpp"

namespace {

using namespace module_boundary;
using testing_pre::FixtureGrid;
using testing_pre::ListTest;
using testing_pre::rec;

// Tetrahedra apart from one another, one per material, walls everywhere.
FixtureGrid separate_tetrahedra(const std::vector<std::int32_t>& materials) {
  // Tetrahedron i starts at x = 3i and is one unit wide, so neighbours share no vertex and no
  // face. Each therefore has boundary faces only, and its material can be tested by itself.
  FixtureGrid f;
  for (std::size_t i = 0; i < materials.size(); ++i) {
    const double x = 3.0 * static_cast<double>(i);
    // Taken before the new points go in, because vertices are numbered from 1 across the whole
    // grid: for the second tetrahedron b is 4 and its vertices are 5 to 8.
    const auto b = static_cast<std::int32_t>(f.points.size());
    f.points.insert(f.points.end(), {{x, 0, 0}, {x + 1, 0, 0}, {x, 1, 0}, {x, 0, 1}});
    f.add_cell({b + 1, b + 2, b + 3, b + 4}, materials[i]);
  }
  f.wall_everywhere();
  return f;
}

// Checks the steps that tie boundary domains to materials: bc_check on the conditions of a face,
// list_solid on the material numbers, list_fluid with the store behind it, and set_face_bctype.
// The tests install a small grid, build the lists up to the stage they need with run_lists, and
// then call the routine under test themselves. Several routines have a serial and a per-CPU pass
// whose rules and message texts differ, so both are run and compared separately.
class Conditions : public ListTest {};

// The report of one condition on face 1 (vertices 1 3 2) of a tetrahedron.
std::string missing(const std::string& q, const std::string& side) {
  // The texts follow the serial pass, which puts brackets round the names. The cell is always 1
  // because the grid has a single tetrahedron.
  return rec("### error : data error") +
         rec("boundary condition for [", q, "] is not ", "specified on [", side, "] face") + rec("cell no. =", 1);
}
std::string forbidden(const std::string& q, const std::string& side) {
  return rec("### error : data error") +
         rec("boundary condition for [", q, "] can not ", "be specified on [", side, "] face") + rec("cell no. =", 1);
}
// Written once per face, after all the condition faults of that face.
const std::string closing =
    rec("vertices of the face 1=", 1, 3, 2) + rec("boundary condition no. =", 1) + rec("(bc_check)");

TEST_F(Conditions, BoundaryConditionsFitTheMaterialBehindTheFace) {
  const std::int32_t u = kind_unset;
  // A positive material stands for a fluid, a negative one for a solid, and 0 for none. In rows,
  // kind_unset means that no condition was given. The fluid wall with four unset rows reports
  // three quantities, not four, because turbulence is required only when ke is true.
  struct Case {
    const char* what;
    std::int32_t kind;
    std::array<std::int32_t, 4> rows;  // velocity, temperature, concentration, turbulence
    std::int32_t material;
    bool ke;
    std::string lines;
  } cases[] = {
      {"a fluid wall without temperature", u, {1, u, 2, u}, 1, false, missing("temperature", "fluid") + closing},
      {"a fluid wall without anything",
       u,
       {u, u, u, u},
       1,
       false,
       missing("velocity", "fluid") + missing("temperature", "fluid") + missing("mass fraction", "fluid") + closing},
      {"a fluid wall without turbulence, no RANS model", u, {1, 2, 2, u}, 1, false, ""},
      {"a fluid wall without turbulence, KE", u, {1, 2, 2, u}, 1, true, missing("RANS", "fluid") + closing},
      {"a fluid interface without temperature",
       kind_interface,
       {1, u, 2, 2},
       1,
       false,
       missing("temperature", "fluid") + closing},
      {"a fluid inlet without temperature", kind_inlet, {u, u, u, u}, 1, false, ""},
      {"a fluid outlet", kind_outlet, {u, u, u, u}, 1, true, ""},
      {"a fluid static boundary", kind_static, {u, u, u, u}, 1, true, ""},
      {"a fluid stagnation boundary", kind_stagnation, {u, u, u, u}, 1, true, ""},
      {"a symmetric boundary is never tested", kind_symmetric, {u, u, u, u}, -1, true, ""},
      {"a touch-inlet is never tested", kind_touchinlet, {u, u, u, u}, 1, true, ""},
      {"a solid wall with no-slip", u, {1, 2, u, u}, -1, false, forbidden("velocity", "solid") + closing},
      {"a solid wall without temperature", u, {u, u, u, u}, -1, false, missing("temperature", "solid") + closing},
      {"a solid inlet", kind_inlet, {u, 1, u, u}, -1, false, forbidden("velocity", "solid") + closing},
      {"a solid outlet", kind_outlet, {u, 1, u, u}, -1, false, forbidden("pressure", "solid") + closing},
      {"a solid wall with concentration and turbulence",
       u,
       {u, 1, 2, 2},
       -1,
       true,
       forbidden("mass fraction", "solid") + forbidden("RANS", "solid") + closing},
      {"a solid interface needs only temperature", kind_interface, {1, 1, 2, 2}, -1, true, ""},
      {"no material: nothing tested", u, {u, u, u, u}, 0, true, ""},
  };
  // All faces carry the same domain, yet the expected text names face 1 alone: the check ends with
  // the first faulty face.
  for (const Case& x : cases) {
    SCOPED_TRACE(x.what);
    FixtureGrid f = testing_pre::one_tetrahedron();
    f.materials = {x.material};
    f.domains[0].kind = x.kind;
    f.domains[0].rows = x.rows;
    install(f);
    module_model::ke_or_rsm = x.ke;
    ASSERT_EQ(run_lists(face), 0);
    // The domain is set by hand instead of through the facebc stage, because a serial run gives
    // boundary faces no interface domain and the interface cases would then test nothing.
    for (std::int32_t k = 1; k <= c.NFACE; ++k) g.lbface(1, k) = 1;
    clear_output();
    int ierr = -1;
    ::bc_check(s, c, g, ierr);
    EXPECT_EQ(ierr, x.lines.empty() ? 0 : 1);
    EXPECT_EQ(err(), x.lines);
  }
}

TEST_F(Conditions, PerCpuCheckTestsStaticBoundariesAndWritesNoBrackets) {
  FixtureGrid f = testing_pre::one_tetrahedron();
  f.domains[0].kind = kind_static;
  // Velocity and temperature are given, concentration is not, so the pass that tests a static
  // boundary has exactly one quantity to report.
  f.domains[0].rows = {1, 2, kind_unset, kind_unset};
  install(f);
  ASSERT_EQ(run_lists(facebc), 0);
  int ierr = -1;
  // The serial pass accepts this kind without looking at its rows. It must also write nothing,
  // since the output is not cleared before the text is compared below.
  pre::bc_check(s, c, g, pre::Pass::serial, ierr);
  EXPECT_EQ(ierr, 0);
  pre::bc_check(s, c, g, pre::Pass::per_cpu, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(err(), rec("### error : data error") +
                       rec("boundary condition for ", "mass fraction", " is not ", "specified on ", "fluid", " face") +
                       rec("cell no. =", 1) + rec("vertices of the face 1=", 1, 3, 2) +
                       rec("boundary condition no. =", 1) + rec("(bc_check_hpc)"));
}

TEST_F(Conditions, MaterialNumbersBecomeGroupPositions) {
  // Fluid groups 7 and 5, one solid group -3.
  install(separate_tetrahedra({5, 7, -3}));
  set_materials({7, 5}, {-3});
  ASSERT_EQ(run_lists(facechk), 0) << err();
  // list_solid overwrites the material numbers in place, so each pass below has to start again
  // from this copy.
  const pre::iarr1 given = g.lacell;
  // Material 5 is the second fluid group and becomes 2, material 7 is the first and becomes 1, and
  // the solid -3 becomes -1, keeping its sign. With two CPUs the serial pass leaves the numbers as
  // given and the per-CPU pass converts them.
  for (const auto& [ncpu, pass, want] :
       {std::tuple{1, pre::Pass::serial, std::array{2, 1, -1}}, std::tuple{2, pre::Pass::serial, std::array{5, 7, -3}},
        std::tuple{2, pre::Pass::per_cpu, std::array{2, 1, -1}}}) {
    module_hpc::ncpu = ncpu;
    g.lacell = given;
    int ierr = -1;
    pre::list_solid(s, c, g, pass, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ((std::array{g.lacell(1), g.lacell(2), g.lacell(3)}), want);
    // The dummy cell behind each face must be converted together with the cell it belongs to.
    for (std::int32_t k = 1; k <= c.NFACE; ++k) EXPECT_EQ(g.lacell(g.lcface(2, k)), g.lacell(g.lcface(1, k)));
  }
}

TEST_F(Conditions, MaterialsWithoutAGroup) {
  // One case for each way to fail: no material at all, a fluid number without a group, and a solid
  // number without a group.
  struct Case {
    std::int32_t material;
    std::string lines;
  } cases[] = {
      {0, rec("Element IC= ", 1, " is lack of Material NO.")},
      {9, rec("lack of control data for fluid part") + rec("fluid no. =", 9)},
      {-4, rec("lack of control data for solid part") + rec("solid no. =", -4)},
  };
  for (const Case& x : cases) {
    SCOPED_TRACE(x.material);
    install(separate_tetrahedra({x.material}));
    set_materials({1}, {-1});
    ASSERT_EQ(run_lists(facechk), 0);
    // The second pass works on the numbers left by the first, so a refused pass must leave them
    // unconverted for the same report to appear.
    for (const pre::Pass pass : {pre::Pass::serial, pre::Pass::per_cpu}) {
      const bool serial = pass == pre::Pass::serial;
      clear_output();
      int ierr = -1;
      pre::list_solid(s, c, g, pass, ierr);
      EXPECT_EQ(ierr, 1);
      EXPECT_EQ(err(), rec(serial ? " ### error : data error" : "### error : data error") + x.lines +
                           rec(serial ? "(list_solid)" : "(list_solid_hpc)"));
    }
  }
}

TEST_F(Conditions, FluidListWithOutletFlags) {
  // Materials -1, 1, 2 (positions 1, 2, 3); an outlet over the material-2
  // tetrahedron only.
  FixtureGrid f = separate_tetrahedra({2, 1, -1});
  // Added after the walls, so it has the higher domain number and takes the faces of the first
  // tetrahedron, vertices 1 to 4, from them.
  f.domains.push_back({"out", kind_outlet, {1, 2, 3, 4}});
  install(f);
  ASSERT_EQ(run_lists(facechk), 0) << err();
  int ierr = -1;
  ::list_fluid(s, c, g, ierr);
  ASSERT_EQ(ierr, 0) << err();
  ASSERT_EQ(module_material::fluid_no_outlet.size(), 200);
  // The flag is 1 only for a fluid that no outlet touches. Position 1 is the solid and gets 0,
  // position 2 is material 1 without an outlet and gets 1, and position 3 is material 2 with the
  // outlet and gets 0.
  EXPECT_EQ((std::array{module_material::fluid_no_outlet(1), module_material::fluid_no_outlet(2),
                        module_material::fluid_no_outlet(3)}),
            (std::array{0, 1, 0}));
  // The per-CPU pass stores again, piece after piece; a second serial store
  // trips the store's once-per-run guard.
  for (int piece = 1; piece <= 2; ++piece) {
    pre::list_fluid(s, c, g, pre::Pass::per_cpu, ierr);
    EXPECT_EQ(ierr, 0) << err();
  }
  // Frees the stored table first, so that the stop below comes from the guard and not from a table
  // still allocated.
  module_material::strdata_release();
  clear_output();
  EXPECT_EQ(stop_status([&] { ::list_fluid(s, c, g, ierr); }), 231);
  EXPECT_EQ(out(), rec("### program error -1- ", "(module_material)    (strdata)", "(modutl_chkset)") +
                       rec("id,jset,iset=", "=", 2, 3));
}

TEST_F(Conditions, FluidListFaults) {
  // One cell with a material and one without: a single undefined cell is enough to refuse the
  // whole grid.
  install(separate_tetrahedra({1, 0}));
  ASSERT_EQ(run_lists(facechk), 0);
  for (const pre::Pass pass : {pre::Pass::serial, pre::Pass::per_cpu}) {
    const bool serial = pass == pre::Pass::serial;
    clear_output();
    int ierr = -1;
    pre::list_fluid(s, c, g, pass, ierr);
    EXPECT_EQ(ierr, 1);
    EXPECT_EQ(err(), rec(serial ? " ### error: Some cells has NOT been defined"
                                : "### error: Some cells has NOT been defined") +
                         rec(serial ? "(list_fluid)" : "(list_fluid_hpc)"));
  }
  // The store's own faults: a negative material at a fluid position, and a
  // table not released before the next store.
  const std::vector<std::int32_t> positions = {1}, materials = {-2, 3}, outlet = {0, 0};
  int status = -1;
  clear_output();
  module_material::strdata(0, positions, materials, outlet, 1, status);
  EXPECT_EQ(status, 1);
  // The same arguments give a different fault, because the refused call above left its table
  // allocated and this call fails on that before it reaches the material.
  module_material::strdata(0, positions, materials, outlet, 1, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err(), rec("### error : FLUID has Negative IMAT No.", -2) + rec("(module_material) ", "(strdata)") +
                       rec("### error : allocation failed") + rec("(module_material) ", "(strdata)"));
}

TEST(FaceTypes, ByTheDomainOfEachFace) {
  // This test has no fixture, so it clears the boundary tables itself, here and again at the end,
  // to keep its domains out of other tests.
  module_boundary::reset();
  bc_count = 4;
  bc_kind_table.allocate(runtime::bounds(0, 4), 4);
  // Domain 4 gets no kind below and so stands for a plain wall.
  bc_kind_table.fill(kind_unset);
  bc_kind_table(0, 1) = kind_periodic;
  bc_kind_table(0, 2) = kind_outlet;
  bc_kind_table(0, 3) = kind_symmetric;
  pre::iarr2 lbface(2, 8);
  const std::int32_t domain[7] = {0, 1, -1, 2, 3, 4, -3};
  for (int f = 1; f <= 7; ++f) lbface(1, f) = domain[f - 1];
  lbface(1, 8) = 2;  // beyond NFACE
  // Face by face: no domain gives 0, periodic 0, a negative domain 999, outlet 1, symmetric 2, a
  // domain of unset kind 2, and negative again 999. Face 8 lies on the outlet domain but beyond
  // the face count of 7, so it stays 0 instead of becoming 1.
  EXPECT_EQ(pre::set_face_bctype(8, 7, lbface), (std::vector<std::int32_t>{0, 0, 999, 1, 2, 2, 999, 0}));
  module_boundary::reset();
}

}  // namespace
