/*
 * Turns a list of rows into numbered control volumes, faces and boundary domains, then copies them
 * into the solver's 1-based arrays. The first loop collects everything in plain vectors because
 * the array sizes are known only once every row has been walked; allocation and filling follow.
 * Besides the returned grid, build writes the shared tables of module_boundary, so a later build
 * replaces the domains of an earlier one. sizes derives field extents from a finished geometry.
 */
#include "line_grid.hpp"

#include <algorithm>
#include <array>

namespace line_grid {

namespace {

struct Face {
  int a, b;
  std::array<double, 4> area;
  std::array<double, 3> centre;
};

enum class Role { left, right, side };
struct Domain {
  int row;
  Role role;
  std::vector<int> faces;  // 1-based
};

}  // namespace

LineGrid build(const std::vector<Row>& rows, double h) {
  using namespace module_boundary;
  const int nrow = static_cast<int>(rows.size());
  int ncv = 0;
  for (const Row& r : rows) ncv += r.n;

  // Faces and dummies row by row, each row's inner faces before its boundary faces.
  std::vector<std::array<double, 3>> centres(static_cast<std::size_t>(ncv));
  std::vector<Face> faces;
  std::vector<Domain> domains;
  std::vector<int> row_cvs, row_faces, row_dummies;
  LineGrid out;
  // Dummies are numbered after the control volumes of all rows. Rows of 3 and 2 without sides give
  // volumes 1-3 and 4-5, dummies 6-7 and 8-9, and faces 1-4 and 5-7.
  int cv = 0, dummy = ncv;
  double x0 = 0.0;
  for (int r = 0; r < nrow; ++r) {
    const Row& row = rows[static_cast<std::size_t>(r)];
    out.first_cv.push_back(cv + 1);
    out.first_face.push_back(static_cast<int>(faces.size()) + 1);
    for (int i = 1; i <= row.n; ++i) centres[static_cast<std::size_t>(cv + i - 1)] = {x0 + (i - 0.5) * h, 0.0, 0.0};
    const double a = h * h;
    for (int i = 1; i < row.n; ++i) faces.push_back({cv + i, cv + i + 1, {1, 0, 0, a}, {x0 + i * h, 0, 0}});
    // Adds one boundary face with its dummy and returns the 1-based face number. The dummy's
    // number must stay equal to the size of centres, as the copy below looks centres up by that
    // number.
    const auto boundary = [&](int inner, std::array<double, 4> n, std::array<double, 3> c) {
      faces.push_back({inner, ++dummy, n, c});
      centres.push_back(c);
      return static_cast<int>(faces.size());
    };
    // Left then right, back to back: the pairing at the end finds the partner at b + 1 or b - 1.
    domains.push_back({r, Role::left, {boundary(cv + 1, {-1, 0, 0, a}, {x0, 0, 0})}});
    domains.push_back({r, Role::right, {boundary(cv + row.n, {1, 0, 0, a}, {x0 + row.n * h, 0, 0})}});
    if (row.sides) {
      domains.push_back({r, Role::side, {}});
      for (int i = 1; i <= row.n; ++i)
        domains.back().faces.push_back(boundary(cv + i, {0, 1, 0, a}, {x0 + (i - 0.5) * h, 0.5 * h, 0}));
    }
    cv += row.n;
    row_cvs.push_back(cv);
    row_faces.push_back(static_cast<int>(faces.size()));
    row_dummies.push_back(dummy);
    // Leaves a gap of 2 h, so a row of 3 from x = 0 puts the next one at 5 h.
    x0 += (row.n + 2) * h;
  }

  const int nallcv = dummy;
  const int nface = static_cast<int>(faces.size());
  const int nbc = static_cast<int>(domains.size());
  const int nssf = nallcv - ncv;
  // Keeps every extent at least 1 when a count is zero.
  const auto mx = [](int v) { return std::max(v, 1); };
  solver::allocate_geometry({ncv, nallcv, nface, nssf, nrow, mx(ncv), mx(nallcv), mx(nface), mx(nssf), mx(nrow)},
                            out.g);
  solver::Geometry& g = out.g;
  g.MAT_DCIDX(0) = ncv;
  for (int r = 1; r <= nrow; ++r) {
    g.MAT_NO(r) = rows[static_cast<std::size_t>(r - 1)].mat_no;
    // Running totals: each entry is the last number belonging to row r.
    g.MAT_CVIDX(r) = g.MAT_NCVIDX(r) = row_cvs[static_cast<std::size_t>(r - 1)];
    g.MAT_DCIDX(r) = row_dummies[static_cast<std::size_t>(r - 1)];
    g.MAT_CFIDX(r) = row_faces[static_cast<std::size_t>(r - 1)];
  }
  for (int i = 1; i <= nallcv; ++i) {
    for (int k = 1; k <= 3; ++k)
      g.CVCENT(k, i) = centres[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(k - 1)];
    g.CVVOLM(i) = i <= ncv ? h * h * h : 0.0;
    g.LVRTCV(i) = i <= ncv ? i : 0;
  }
  out.FACE_WEIGHT.allocate(mx(nface));
  for (int f = 1; f <= nface; ++f) {
    const Face& x = faces[static_cast<std::size_t>(f - 1)];
    g.LVEDGE(1, f) = x.a;
    g.LVEDGE(2, f) = x.b;
    for (int k = 1; k <= 4; ++k) g.SFAREA(k, f) = x.area[static_cast<std::size_t>(k - 1)];
    for (int k = 1; k <= 3; ++k) g.SFCENT(k, f) = x.centre[static_cast<std::size_t>(k - 1)];
    out.FACE_WEIGHT(f) = 0.5;
  }

  bc_count = nbc;
  bc_kind_table.allocate(runtime::bounds(0, 4), runtime::bounds(mx(nbc)));
  bc_kind_table.fill(kind_unset);
  bc_face_idx.allocate(runtime::bounds(0, nbc));
  bc_face_idx2.allocate(runtime::bounds(0, nbc), runtime::bounds(2));
  int pos = 0;
  for (int b = 1; b <= nbc; ++b) {
    const Domain& d = domains[static_cast<std::size_t>(b - 1)];
    const int end_kind = rows[static_cast<std::size_t>(d.row)].end_kind;
    const bool side = d.role == Role::side;
    bc_kind_table(0, b) = side ? kind_symmetric : end_kind;
    bc_kind_table(1, b) = side || end_kind != kind_unset ? kind_unset : 1;
    BC_MATIDX(b, 1) = BC_MATIDX(b, 2) = d.row + 1;
    // Domains fill consecutive positions, and BC_SSFIDX(b) records the last one of domain b.
    for (const int f : d.faces) g.LBC_SSF(++pos) = f;
    BC_SSFIDX(b) = pos;
  }
  // Paired ends: each end's partner is the other end of its row.
  for (int b = 1; b <= nbc; ++b) {
    const Domain& d = domains[static_cast<std::size_t>(b - 1)];
    const int kind = bc_kind_table(0, b);
    if (d.role == Role::side || (kind != kind_periodic && kind != kind_interface)) continue;
    const int other = d.role == Role::left ? b + 1 : b - 1;
    // An end domain has a single face, so its last position is its only one. This needs its own
    // pass, since a left end's partner is listed after it.
    g.LCYCSF(BC_SSFIDX(b)) = g.LBC_SSF(BC_SSFIDX(other));
  }

  out.mat_cal.allocate(runtime::bounds(0, mx(nrow)));
  for (int r = 1; r <= nrow; ++r) out.mat_cal(r) = true;
  return out;
}

solver::FieldSizes sizes(const solver::Geometry& g, int ncomp) {
  const auto mx = [](int v) { return std::max(v, 1); };
  solver::FieldSizes s;
  s.MXCV = mx(g.NCV);
  s.MXALLCV = mx(g.NALLCV);
  s.MXCVFAC = mx(g.NCVFAC);
  s.MXSSFBC = mx(g.NSSFBC);
  s.MXCOMP = mx(ncomp);
  s.MXMAT = mx(g.NMAT);
  return s;
}

}  // namespace line_grid
