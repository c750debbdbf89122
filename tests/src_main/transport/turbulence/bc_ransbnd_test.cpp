// The scalars' dummy values and face marks by boundary kind, side by side
// on two boxes: periodic pairs both ways, symmetry, inlet and outlet by the
// sign of the mass flux, "Dirichlet" and "Neumann" walls, a touch-inlet.
#include "src_main/transport/bc_ransbnd.hpp"

#include "src_main/driver/module_dimension.hpp"
#include "turbulence_harness.hpp"

namespace {

using namespace testing_turbulence;

// What the dummy of a side's position holds afterwards.
enum class Value { partner_inner, own_inner, boundary_value, value_on_inflow };

// One expected outcome: the side, where its dummies take their values from, and the mark its faces
// carry after the call.
struct SideCase {
  int side;
  Value value;
  int mark;
};

// A box and what is expected of it. Sides missing from expect are not checked, as y_hi and z_lo in
// the second layout.
struct Layout {
  const char* name;
  std::array<Side, 6> sides;
  std::array<int, 6> rans_kind;  // row 4 (0: left unset)
  bool touch_inlet_x_hi;         // x_hi made a touch-inlet paired with x_lo
  std::vector<SideCase> expect;
};

class BcRansbnd : public TurbulenceTest {};

TEST_F(BcRansbnd, DummiesAndMarksByKind) {
  // Value and mark are separate results: in the second layout a plain wall and the Neumann wall
  // both copy the inner value, but the first is marked 1 and the second 2.
  const Layout layouts[] = {
      {"periodic x, symmetric, outlet, inlet, Dirichlet wall",
       {Side::periodic, Side::periodic, Side::symmetric, Side::outlet, Side::inlet, Side::wall},
       {0, 0, 0, 0, 0, 1},
       false,
       {{kit::x_lo, Value::partner_inner, 0},
        {kit::x_hi, Value::partner_inner, 0},
        {kit::y_lo, Value::own_inner, 2},
        {kit::y_hi, Value::value_on_inflow, 1},
        {kit::z_lo, Value::value_on_inflow, 1},
        {kit::z_hi, Value::boundary_value, 1}}},
      {"touch-inlet onto a Neumann wall, plain walls",
       {Side::periodic, Side::periodic, Side::wall, Side::wall, Side::wall, Side::wall},
       {2, 0, 0, 0, 0, 0},
       true,
       {{kit::x_lo, Value::own_inner, 2},
        {kit::x_hi, Value::partner_inner, 1},
        {kit::y_lo, Value::own_inner, 1},
        {kit::z_hi, Value::own_inner, 1}}},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.name);
    kit::Options o;
    o.n = {2, 3, 2};
    o.sides = l.sides;
    kit::Case& c = make(o, 0, 2);
    const solver::Geometry& g = c.g();
    using namespace module_boundary;
    // Both x sides are built as periodic so that their faces are paired; the kinds are exchanged
    // afterwards, which leaves the pairing in the geometry for the touch-inlet to use.
    if (l.touch_inlet_x_hi) {
      bc_kind_table(0, c.domain[0][kit::x_lo]) = kind_unset;
      bc_kind_table(1, c.domain[0][kit::x_lo]) = 1;
      bc_kind_table(0, c.domain[0][kit::x_hi]) = kind_touchinlet;
    }
    for (int s = 0; s < 6; ++s)
      if (l.rans_kind[static_cast<std::size_t>(s)] != 0) set_kind(s, 4, l.rans_kind[static_cast<std::size_t>(s)]);
    // Within one scalar no two control volumes share a value, so a copy from the wrong one shows.
    // For scalar 1, control volume 3 holds 13 and boundary position 3 holds 1003; -7 marks a dummy
    // not yet written.
    for (int is = 1; is <= 2; ++is)
      for (int i = 1; i <= g.NALLCV; ++i) c.f.SCALARS(i, is, 1) = i > g.NCV ? -7.0 : 10.0 * is + i;
    for (int j = 1; j <= g.NSSFBC; ++j) {
      // A negative flux is inflow. Alternating the sign by position puts both directions on the
      // boundary: position 4 flows in and takes its boundary value, position 5 flows out and takes
      // the inner one.
      c.a.faces.FACE_MFLUX(g.LBC_SSF(j), 1) = j % 2 == 0 ? -0.5 : 0.5;
      for (int is = 1; is <= 2; ++is) c.b.aksbnd(j, is) = 1000.0 * is + j;
    }
    // Inner faces and boundary positions start at 0, and a face that is neither would stay at -1.
    // An expected mark of 0 on the periodic sides therefore equals the starting value.
    solver::iarr1 mark(g.NCVFAC);
    mark.fill(-1);
    for (int f = 1; f <= g.NCVFAC; ++f)
      if (g.LVEDGE(2, f) <= g.NCV) mark(f) = 0;
    for (int j = 1; j <= g.NSSFBC; ++j) mark(g.LBC_SSF(j)) = 0;
    solver::bc_ransbnd(g, c.mat_cal, c.a.faces.FACE_MFLUX, c.b.aksbnd, solver::level(c.f.SCALARS), mark);
    for (const SideCase& e : l.expect)
      for (const int j : c.positions(c.domain[0][static_cast<std::size_t>(e.side)])) {
        const int f = g.LBC_SSF(j);
        EXPECT_EQ(mark(f), e.mark) << "side " << e.side << " position " << j;
        for (int is = 1; is <= 2; ++is) {
          double expect = 0.0;
          // Read after the call, which is sound as long as the call writes to dummies and leaves
          // the inner control volumes as they were filled.
          const double inner = c.f.SCALARS(g.LVEDGE(1, f), is, 1);
          switch (e.value) {
            case Value::partner_inner: expect = c.f.SCALARS(g.LVEDGE(1, g.LCYCSF(j)), is, 1); break;
            case Value::own_inner: expect = inner; break;
            case Value::boundary_value: expect = c.b.aksbnd(j, is); break;
            case Value::value_on_inflow: expect = j % 2 == 0 ? c.b.aksbnd(j, is) : inner; break;
          }
          EXPECT_EQ(c.f.SCALARS(g.LVEDGE(2, f), is, 1), expect) << "side " << e.side << " position " << j;
        }
      }
  }
}

}  // namespace
