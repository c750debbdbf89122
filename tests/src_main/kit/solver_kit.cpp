/*
 * Turns Options into a Case. make_case checks the options, draws the vertex coordinates of each
 * axis, describes one or two boxes with numbered sides and lets geom_fixture build and renumber
 * the grid. Module data and solver records are then filled from that one grid. The order matters:
 * the record allocators and field_sizes take no grid, so the module counts must be set before
 * them, and the geometry must be filled before the lists and metrics are derived from it.
 */
#include "src_main/kit/solver_kit.hpp"

#include <algorithm>
#include <random>
#include <stdexcept>

#include "control/module_boundary.hpp"
#include "control/module_material.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/geometry/list_fluid.hpp"
#include "src_main/geometry/metric_admin.hpp"
#include "src_main/linear/linear_solvers.hpp"

namespace kit {

namespace {

using geom_fixture::Box;
using geom_fixture::NewGeometry;

// Vertex coordinates of one axis: uniform, or with jittered spacings.
std::vector<double> axis(double origin, double size, int n, double jitter, std::mt19937& rng) {
  std::vector<double> h(static_cast<std::size_t>(n), 1.0);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  // The generator is shared by the three axes, so each gets its own spacings. Jitter below 1 keeps
  // every spacing 1 + jitter u positive, hence the coordinates increasing.
  if (jitter != 0.0)
    for (double& v : h) v += jitter * u(rng);
  double sum = 0.0;
  for (const double v : h) sum += v;
  std::vector<double> x(static_cast<std::size_t>(n) + 1, origin);
  double acc = 0.0;
  for (int i = 1; i <= n; ++i) {
    acc += h[static_cast<std::size_t>(i - 1)];
    // Dividing by the sum restores the axis size: spacings 1.2 and 0.9 on a unit axis put the
    // middle vertex at 1.2 / 2.1 = 0.571. The last vertex is set directly, free of the running
    // sum.
    x[static_cast<std::size_t>(i)] = i == n ? origin + size : origin + size * (acc / sum);
  }
  return x;
}

// Row 0 (kind) and row 1 (velocity kind) of the kind table for a side.
std::pair<int, int> kind_codes(Side s) {
  using namespace module_boundary;
  // Both wall kinds leave row 0 unset and differ only in row 1; the other kinds are told by row 0
  // alone.
  switch (s) {
    case Side::wall: return {kind_unset, 1};
    case Side::slip_wall: return {kind_unset, 2};
    case Side::inlet: return {kind_inlet, kind_unset};
    case Side::outlet: return {kind_outlet, kind_unset};
    case Side::symmetric: return {kind_symmetric, kind_unset};
    case Side::periodic: return {kind_periodic, kind_unset};
    case Side::static_pressure: return {kind_static, kind_unset};
  }
  return {kind_unset, kind_unset};
}

// Runs before any module data are touched, so options refused here leave the modules as they were.
// The cell counts come first because the range of split rests on n[2].
void check(const Options& o) {
  for (const int v : o.n)
    if (v < 1) throw std::invalid_argument("kit: a box needs at least one cell along every axis");
  if (o.jitter < 0.0 || o.jitter >= 1.0) throw std::invalid_argument("kit: jitter must be in [0, 1)");
  // With n[2] = 4, splits 1 to 3 leave both boxes at least one layer; 0 means a single box.
  if (o.split < 0 || o.split >= o.n[2]) throw std::invalid_argument("kit: split must be in [0, n[2])");
  for (int a = 0; a < 3; ++a)
    if ((o.sides[static_cast<std::size_t>(2 * a)] == Side::periodic) !=
        (o.sides[static_cast<std::size_t>(2 * a + 1)] == Side::periodic))
      throw std::invalid_argument("kit: a periodic axis needs both sides periodic");
  // Looking at z- is enough, since the loop above has shown that both z sides agree. They would
  // belong to different boxes here.
  if (o.split > 0 && o.sides[z_lo] == Side::periodic)
    throw std::invalid_argument("kit: two materials cannot be periodic in z");
  // Equal numbers would put two grid materials in one group, where set_materials keeps only the
  // last geom_index.
  if (o.split > 0 && (o.numbers[0] == 0 || o.numbers[1] == 0 || o.numbers[0] == o.numbers[1]))
    throw std::invalid_argument("kit: two materials need two non-zero numbers");
}

// The boundary module's domains, one per side of each part.
void set_domains(const std::vector<Side>& kinds, const NewGeometry& n) {
  using namespace module_boundary;
  const int nd = static_cast<int>(kinds.size());
  bc_count = nd;
  bc_kind_table.allocate(runtime::bounds(0, 4), runtime::bounds(nd));
  // Rows 2 to 4 stay at this value; the loop below writes only rows 0 and 1.
  bc_kind_table.fill(kind_unset);
  bc_face_idx.allocate(runtime::bounds(0, nd));
  bc_face_idx2.allocate(runtime::bounds(0, nd), runtime::bounds(2));
  for (int b = 1; b <= nd; ++b) {
    const auto [kind, vel] = kind_codes(kinds[static_cast<std::size_t>(b - 1)]);
    bc_kind_table(0, b) = kind;
    bc_kind_table(1, b) = vel;
  }
  // Entry 0 is needed too: domain b holds the positions after entry b - 1 up to entry b.
  for (int b = 0; b <= nd; ++b) BC_SSFIDX(b) = n.BC_SSFIDX[static_cast<std::size_t>(b)];
  for (int b = 1; b <= nd; ++b)
    for (int c = 1; c <= 2; ++c) BC_MATIDX(b, c) = n.BC_MATIDX[static_cast<std::size_t>(b)][static_cast<std::size_t>(c - 1)];
}

// The material groups that the geometry's material numbers name: fluid
// group m for m > 0, solid group -m for m < 0.
void set_materials(const NewGeometry& n) {
  using namespace module_material;
  // These become the largest group numbers, not counts: material numbers 3 and -1 give three fluid
  // groups and one solid group, although the grid has two materials.
  int nf = 0, ns = 0;
  for (int j = 1; j <= n.NMAT; ++j) {
    const int m = n.MAT_NO[static_cast<std::size_t>(j)];
    nf = std::max(nf, m);
    ns = std::max(ns, -m);
  }
  nflud = nf;
  nsold = ns;
  nmat_all = nf + ns;
  // At least one element each, even when the grid has no fluid or no solid.
  fluid_mat.allocate(runtime::bounds(std::max(nf, 1)));
  solid_mat.allocate(runtime::bounds(std::max(ns, 1)));
  mat_all.allocate(runtime::bounds(std::max(nmat_all, 1)));
  for (int i = 1; i <= nf; ++i) mat_all(i).imat_u = fluid_mat(i).imat_u = i;
  for (int i = 1; i <= ns; ++i) mat_all(nf + i).imat_u = solid_mat(i).imat_u = -i;
  for (int j = 1; j <= n.NMAT; ++j) {
    const int m = n.MAT_NO[static_cast<std::size_t>(j)];
    // Fluids come first in mat_all, solids after them: with nf = 1, material number -1 lands at 1
    // + 1 = 2.
    mat_all(m > 0 ? m : nf - m).geom_index = j;
  }
}

// The dimension file's bounds and counts for the grid.
void set_sizes(const NewGeometry& n, int nbcwal, const Options& o) {
  using namespace module_dimension;
  const std::string fault = parse_sizes(geom_fixture::dimen_text(n, nbcwal), build_sizes);
  if (!fault.empty()) throw std::invalid_argument("kit: " + fault);
  // Set after the parse, so that the options decide these two counts. The bounds stay at least 1
  // even for a count of zero.
  build_sizes.nn[10] = o.ncomp;
  build_sizes.mx[10] = std::max(o.ncomp, 1);
  build_sizes.nn[11] = o.nrans;
  build_sizes.mx[11] = std::max(o.nrans, 1);
  build_sizes_read = true;
  NCV = NCV_L = n.NCV;
  NALLCV = NALLCV_L = n.NALLCV;
  NCVFAC = NCVFAC_L = n.NCVFAC;
  NSSFBC = NSSFBC_L = n.NSSFBC;
  NMAT = NMAT_L = n.NMAT;
  NCOMP = NCOMP_L = o.ncomp;
  NRANS = NRANS_L = o.nrans;
  NBCWAL = NBCWAL_L = nbcwal;
}

// The geometry file's arrays into the solver's record.
void fill(const NewGeometry& n, solver::Geometry& g) {
  // The grid's vectors leave room for index 0, so the solver's indices serve unchanged; only the
  // small tuples per entry start at 0, hence k - 1 below.
  const auto at = [](const auto& v, int i) { return v[static_cast<std::size_t>(i)]; };
  for (int m = 0; m <= n.NMAT; ++m) {
    g.MAT_NO(m) = at(n.MAT_NO, m);
    g.MAT_CVIDX(m) = at(n.MAT_CVIDX, m);
    g.MAT_NCVIDX(m) = at(n.MAT_NCVIDX, m);
    g.MAT_DCIDX(m) = at(n.MAT_DCIDX, m);
    g.MAT_CFIDX(m) = at(n.MAT_CFIDX, m);
  }
  // Runs to NALLCV rather than NCV, so the dummy control volumes behind the boundary faces are
  // filled as well.
  for (int i = 1; i <= n.NALLCV; ++i) {
    g.MAT_CV(i) = at(n.MAT_CV, i);
    g.MAT_CVINV(i) = at(n.MAT_CVINV, i);
    g.LVRTCV(i) = at(n.LVRTCV, i);
    g.CVVOLM(i) = at(n.CVVOLM, i);
    for (int k = 1; k <= 3; ++k) g.CVCENT(k, i) = at(n.CVCENT, i)[static_cast<std::size_t>(k - 1)];
  }
  for (int f = 1; f <= n.NCVFAC; ++f) {
    for (int k = 1; k <= 2; ++k) g.LVEDGE(k, f) = at(n.LVEDGE, f)[static_cast<std::size_t>(k - 1)];
    for (int k = 1; k <= 4; ++k) g.SFAREA(k, f) = at(n.SFAREA, f)[static_cast<std::size_t>(k - 1)];
    for (int k = 1; k <= 3; ++k) g.SFCENT(k, f) = at(n.SFCENT, f)[static_cast<std::size_t>(k - 1)];
  }
  for (std::size_t j = 1; j < n.LBC_SSF.size(); ++j) {
    g.LBC_SSF(static_cast<std::int64_t>(j)) = n.LBC_SSF[j];
    g.LCYCSF(static_cast<std::int64_t>(j)) = n.LCYCSF[j];
  }
}

}  // namespace

// The results index LBC_SSF and LCYCSF; they are not face numbers themselves. With ends 12 and 24
// for domains 1 and 2, domain 2 gives 13 to 24. d starts at 1.
std::vector<int> Case::positions(int d) const {
  std::vector<int> r;
  for (int j = grid.BC_SSFIDX[static_cast<std::size_t>(d - 1)] + 1; j <= grid.BC_SSFIDX[static_cast<std::size_t>(d)]; ++j)
    r.push_back(j);
  return r;
}

// A throw after check, from the sizes or the metrics, leaves module data already set, so the
// caller must reset them in that case too.
std::unique_ptr<Case> make_case(const Options& o) {
  check(o);
  auto c = std::make_unique<Case>();
  std::mt19937 rng(o.seed);
  for (int a = 0; a < 3; ++a)
    c->coords[static_cast<std::size_t>(a)] = axis(o.origin[static_cast<std::size_t>(a)], o.size[static_cast<std::size_t>(a)],
                                                  o.n[static_cast<std::size_t>(a)], o.jitter, rng);
  const int parts = o.split > 0 ? 2 : 1;
  std::vector<Box> boxes;
  std::vector<Side> kinds;
  for (int k = 0; k < parts; ++k) {
    Box b;
    b.material = o.numbers[static_cast<std::size_t>(k)];
    b.n = o.n;
    b.coords = c->coords;
    if (parts == 2) {
      std::vector<double>& z = b.coords[2];
      // Both parts keep the vertex plane at split: with five layers and split = 2 the lower box
      // takes z[0] to z[2], the upper z[2] to z[5].
      z = k == 0 ? std::vector<double>(c->coords[2].begin(), c->coords[2].begin() + o.split + 1)
                 : std::vector<double>(c->coords[2].begin() + o.split, c->coords[2].end());
      b.n[2] = static_cast<int>(z.size()) - 1;
    }
    std::array<int, 6> dom{};
    for (int s = 0; s < 6; ++s) {
      // Numbered before the push, so the lower box gets domains 1 to 6 and the upper 7 to 12, in
      // step with the order of kinds.
      dom[static_cast<std::size_t>(s)] = static_cast<int>(kinds.size()) + 1;
      const bool inner = parts == 2 && ((k == 0 && s == z_hi) || (k == 1 && s == z_lo));
      kinds.push_back(inner ? o.between : o.sides[static_cast<std::size_t>(s)]);
    }
    b.side_domain = dom;
    for (int a = 0; a < 3; ++a) b.periodic[static_cast<std::size_t>(a)] = o.sides[static_cast<std::size_t>(2 * a)] == Side::periodic;
    c->domain.push_back(dom);
    boxes.push_back(b);
  }
  // Renumbering may change the order of materials, so a material's index need not follow its box;
  // MAT_NO tells which is which.
  c->grid = geom_fixture::renumber(geom_fixture::build_grid(boxes, static_cast<int>(kinds.size())));
  const NewGeometry& n = c->grid;

  set_domains(kinds, n);
  set_materials(n);
  // Counts the faces of no-slip walls only; slip walls are left out, and where two boxes meet as
  // walls both sides count.
  int nbcwal = 0;
  for (int b = 1; b <= static_cast<int>(kinds.size()); ++b)
    if (kinds[static_cast<std::size_t>(b - 1)] == Side::wall)
      nbcwal += n.BC_SSFIDX[static_cast<std::size_t>(b)] - n.BC_SSFIDX[static_cast<std::size_t>(b - 1)];
  set_sizes(n, nbcwal, o);

  solver::allocate(c->a);
  fill(n, c->g());
  list_fluid(c->g(), c->a.domains);
  int ierr = 0;
  metric_admin(c->g(), c->a.metrics, c->a.faces.FACE_VFLUX.span(), 0.0, -1.0, ierr);
  if (ierr != 0) throw std::invalid_argument("kit: the metrics failed");
  const solver::FieldSizes s = solver::field_sizes();
  solver::allocate(s, c->f);
  solver::allocate(s, c->p);
  solver::allocate(s, c->w);
  solver::allocate(s, c->b);
  c->mat_cal.allocate(runtime::bounds(0, s.MXMAT));
  for (int m = 1; m <= n.NMAT; ++m) c->mat_cal(m) = true;
  // This storage is global rather than part of the Case, so a later case replaces it.
  solver::allocate_linear_system(c->g());
  return c;
}

}  // namespace kit
