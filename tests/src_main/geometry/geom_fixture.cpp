/*
 * Builds small box grids and turns them into the records of a geometry file. Each box is appended
 * to one shared grid while its boundary sub-faces are kept aside; once all boxes are in, these
 * become dummy control volumes and faces after the inner ones. The grid is then sorted by material
 * and its arrays are cut into records and written. The order of pushing is the numbering, so the
 * loops must keep it. The rest covers the dimension text, the wall-distance file and the bundled
 * boxes.
 */
#include "src_main/geometry/geom_fixture.hpp"

#include <algorithm>
#include <cstdio>
#include <span>

#include "runtime/records.hpp"

namespace geom_fixture {
namespace {

// The dual range of vertex i of n cells of spacing h along one axis.
struct Dual {
  double lo, hi;
  double width() const { return hi - lo; }
  double centre() const { return 0.5 * (lo + hi); }
};
// Half a cell to each side of the vertex, clamped to the box, so the widths add up to size. With
// origin 0, size 1 and n 2 the ranges are 0 to 0.25, 0.25 to 0.75 and 0.75 to 1; the first centre
// is 0.125, not the vertex.
Dual dual(double origin, double size, int n, int i) {
  const double h = size / n;
  return {origin + std::max(i - 0.5, 0.0) * h, origin + std::min(i + 0.5, static_cast<double>(n)) * h};
}
// The same along axis a of a box, from its own coordinates when it has them.
Dual dual(const Box& b, int a, int i) {
  const std::vector<double>& x = b.coords[static_cast<std::size_t>(a)];
  const int n = b.n[static_cast<std::size_t>(a)];
  if (x.empty()) return dual(b.origin[static_cast<std::size_t>(a)], b.size[static_cast<std::size_t>(a)], n, i);
  const auto at = [&](int k) { return x[static_cast<std::size_t>(k)]; };
  // Bounds lie midway between neighbours and stop at the end vertices, so x needs n + 1 entries.
  // Coordinates 0, 1, 3 give vertex 1 the range 0.5 to 2.
  return {i > 0 ? 0.5 * (at(i - 1) + at(i)) : at(0), i < n ? 0.5 * (at(i) + at(i + 1)) : at(n)};
}
// The plane of side `side` (0 low, 1 high) of axis a.
double side_plane(const Box& b, int a, int side) {
  const std::vector<double>& x = b.coords[static_cast<std::size_t>(a)];
  if (!x.empty()) return side == 0 ? x.front() : x.back();
  return side == 0 ? b.origin[static_cast<std::size_t>(a)]
                   : b.origin[static_cast<std::size_t>(a)] + b.size[static_cast<std::size_t>(a)];
}

// A boundary sub-face held back until all boxes are added; build_grid() makes its indices 1-based.
// The first three entries of area are the outward unit normal, the fourth is the area.
struct Sub {
  int cv;  // 0-based
  int domain;
  std::array<double, 4> area;
  Point3 centre;
  int partner = -1;  // 0-based index of the partner sub-face
};

// Adds the vertices, edges and boundary sub-faces of one box.
void add_box(const Box& b, OldGrid& g, std::vector<Sub>& subs) {
  // Taken before anything is pushed, so this box's vertices follow those of earlier boxes. id()
  // counts x fastest and must match the push order of the vertex loop below.
  const int base = static_cast<int>(g.CVCENT.size());
  const std::array<int, 3> m{b.n[0] + 1, b.n[1] + 1, b.n[2] + 1};
  const auto id = [&](std::array<int, 3> v) { return base + v[0] + m[0] * (v[1] + m[1] * v[2]); };
  const auto duals = [&](std::array<int, 3> v) {
    std::array<Dual, 3> d{};
    for (int a = 0; a < 3; ++a) d[static_cast<std::size_t>(a)] = dual(b, a, v[a]);
    return d;
  };
  std::array<int, 3> v{};
  for (v[2] = 0; v[2] < m[2]; ++v[2])
    for (v[1] = 0; v[1] < m[1]; ++v[1])
      for (v[0] = 0; v[0] < m[0]; ++v[0]) {
        const auto d = duals(v);
        g.LMAT.push_back(b.material);
        g.CVVOLM.push_back(d[0].width() * d[1].width() * d[2].width());
        g.CVCENT.push_back({d[0].centre(), d[1].centre(), d[2].centre()});
      }
  for (int a = 0; a < 3; ++a) {
    const int p = (a + 1) % 3, q = (a + 2) % 3;
    // The side-0 sub-face of each vertex line along a (it comes first).
    std::vector<int> low(static_cast<std::size_t>(m[p] * m[q]), -1);
    for (v[2] = 0; v[2] < m[2]; ++v[2])
      for (v[1] = 0; v[1] < m[1]; ++v[1])
        for (v[0] = 0; v[0] < m[0]; ++v[0]) {
          const auto d = duals(v);
          std::array<double, 4> area{0, 0, 0, d[p].width() * d[q].width()};
          Point3 c{d[0].centre(), d[1].centre(), d[2].centre()};
          if (v[a] < b.n[a]) {  // the edge to the next vertex along a
            std::array<int, 3> w = v;
            ++w[a];
            // The normal points from the lower vertex to the upper, and the face stands at the
            // dual bound between them. The component returns to 0 because area is copied for the
            // boundary sub-faces.
            area[a] = 1.0;
            c[a] = d[a].hi;
            g.LVEDGE.push_back({id(v) + 1, id(w) + 1});
            g.SFAREA.push_back(area);
            g.SFCENT.push_back(c);
            area[a] = 0.0;
          }
          for (int side = 0; side < 2; ++side) {
            // A corner vertex of the box passes once for each axis and so yields three sub-faces;
            // a vertex inside the box yields none.
            if (v[a] != (side == 0 ? 0 : b.n[a])) continue;
            std::array<double, 4> s = area;
            Point3 sc = c;
            s[a] = side == 0 ? -1.0 : 1.0;
            sc[a] = side_plane(b, a, side);
            subs.push_back({id(v), b.side_domain[static_cast<std::size_t>(2 * a + side)], s, sc});
            if (!b.periodic[static_cast<std::size_t>(a)]) continue;
            // low holds indices into subs, which runs over all boxes. The high side links both
            // records of the line; without periodicity partner stays -1.
            int& first = low[static_cast<std::size_t>(v[p] + m[p] * v[q])];
            if (side == 0) {
              first = static_cast<int>(subs.size()) - 1;
            } else {
              subs.back().partner = first;
              subs[static_cast<std::size_t>(first)].partner = static_cast<int>(subs.size()) - 1;
            }
          }
        }
  }
  g.NVRTX += m[0] * m[1] * m[2];
  g.NCELL += b.n[0] * b.n[1] * b.n[2];
  // These count the hexahedral grid, not the dual one. The channel of 4 x 3 x 5 cells has 60 cells
  // and 94 boundary faces, so NCELB is 154; NFACE is 75 + 80 + 72 = 227.
  const int boundary = 2 * (b.n[1] * b.n[2] + b.n[0] * b.n[2] + b.n[0] * b.n[1]);
  g.NFACE += m[0] * b.n[1] * b.n[2] + b.n[0] * m[1] * b.n[2] + b.n[0] * b.n[1] * m[2];
  g.NCELB += b.n[0] * b.n[1] * b.n[2] + boundary;
}

void put(Record& r, const void* p, std::size_t n) {
  const auto* b = static_cast<const std::byte*>(p);
  r.insert(r.end(), b, b + n);
}
Record reals(const std::vector<double>& v) {
  Record r;
  put(r, v.data(), v.size() * sizeof(double));
  return r;
}

}  // namespace

OldGrid build_grid(const std::vector<Box>& boxes, int nbcdom) {
  OldGrid g;
  g.NBCDOM = nbcdom;
  std::vector<Sub> subs;
  for (const Box& b : boxes) add_box(b, g, subs);
  // Fixed before the dummies are appended: dummy k gets number NCV + k + 1, which keeps 1 to NCV
  // for the inner control volumes of all boxes.
  g.NCV = static_cast<int>(g.CVCENT.size());
  g.NEDGE = static_cast<int>(g.LVEDGE.size());
  g.NSSFBC = static_cast<int>(subs.size());
  g.LVRTCV.resize(static_cast<std::size_t>(g.NCV));
  for (int i = 0; i < g.NCV; ++i) g.LVRTCV[static_cast<std::size_t>(i)] = i + 1;
  for (int k = 0; k < g.NSSFBC; ++k) {
    const Sub& s = subs[static_cast<std::size_t>(k)];
    // A dummy takes the material of the control volume it borders, so renumber() puts both in the
    // same group.
    g.LMAT.push_back(g.LMAT[static_cast<std::size_t>(s.cv)]);
    g.LVRTCV.push_back(0);
    g.CVVOLM.push_back(0.0);
    g.CVCENT.push_back(s.centre);
    g.LVEDGE.push_back({s.cv + 1, g.NCV + k + 1});
    g.SFAREA.push_back(s.area);
    g.SFCENT.push_back(s.centre);
    g.LBCSSF.push_back(s.domain);
    g.LCYCSF.push_back(s.partner + 1);
  }
  return g;
}

// Material order: materials ascending; per material its vertex control
// volumes, its dummies (after NCV) and its faces, each in old order.
NewGeometry renumber(const OldGrid& o) {
  NewGeometry g;
  g.NVRTX = o.NVRTX;
  g.NCELL = o.NCELL;
  g.NFACE = o.NFACE;
  g.NCELB = o.NCELB;
  g.NCV = o.NCV;
  g.NSSFBC = o.NSSFBC;
  g.NEDGE = o.NEDGE;
  g.NALLCV = o.NCV + o.NSSFBC;
  g.NCVFAC = o.NEDGE + o.NSSFBC;
  g.NBCDOM = o.NBCDOM;
  const auto lmat = [&](int cv) { return o.LMAT[static_cast<std::size_t>(cv - 1)]; };
  // Dummies are left out because they only repeat these materials. Negative numbers sort first, so
  // in the fluid and solid case solid -1 is position 1 and fluid 1 is position 2.
  std::vector<int> mats(o.LMAT.begin(), o.LMAT.begin() + o.NCV);
  std::sort(mats.begin(), mats.end());
  mats.erase(std::unique(mats.begin(), mats.end()), mats.end());
  g.NMAT = static_cast<int>(mats.size());
  g.MAT_NO = {0};
  g.MAT_NO.insert(g.MAT_NO.end(), mats.begin(), mats.end());
  g.MAT_CVIDX = g.MAT_NCVIDX = g.MAT_CFIDX = std::vector<int>(static_cast<std::size_t>(g.NMAT + 1), 0);
  g.MAT_DCIDX = g.MAT_NCVIDX;
  // Entry 0 stays 0 in these maps, so the 0 that marks a dummy in LVRTCV maps to 0 again.
  std::vector<int> cv_new(static_cast<std::size_t>(g.NALLCV + 1), 0), cf_new(static_cast<std::size_t>(g.NCVFAC + 1), 0);
  g.MAT_CV.assign(static_cast<std::size_t>(g.NALLCV + 1), 0);
  std::vector<int> cf_old(static_cast<std::size_t>(g.NCVFAC + 1), 0);
  int next_v = 0, next_d = g.NCV, next_f = 0;
  for (int m = 1; m <= g.NMAT; ++m) {
    const int mat = g.MAT_NO[static_cast<std::size_t>(m)];
    for (int i = 1; i <= g.NALLCV; ++i) {
      if (lmat(i) != mat) continue;
      // Dummies have a counter of their own that starts at NCV. In the fluid and solid case the
      // solid's 12 vertices become 1 to 12, and old number 5 of the fluid becomes 17.
      const int n = i <= g.NCV ? ++next_v : ++next_d;
      cv_new[static_cast<std::size_t>(i)] = n;
      g.MAT_CV[static_cast<std::size_t>(n)] = i;
    }
    for (int f = 1; f <= g.NCVFAC; ++f) {
      // The first end of a face is an inner control volume and both ends share one material, so
      // that end decides the group.
      if (lmat(o.LVEDGE[static_cast<std::size_t>(f - 1)][0]) != mat) continue;
      cf_new[static_cast<std::size_t>(f)] = ++next_f;
      cf_old[static_cast<std::size_t>(next_f)] = f;
    }
    // These are running ends: material m owns entries idx[m - 1] + 1 to idx[m].
    g.MAT_NCVIDX[static_cast<std::size_t>(m)] = next_v;
    g.MAT_CVIDX[static_cast<std::size_t>(m)] = next_v;
    g.MAT_DCIDX[static_cast<std::size_t>(m)] = next_d;
    g.MAT_CFIDX[static_cast<std::size_t>(m)] = next_f;
  }
  // Dummies come after all inner volumes, so the first material's range must begin at NCV + 1.
  g.MAT_DCIDX[0] = g.NCV;
  g.MAT_CVINV = cv_new;
  g.LVRTCV.assign(1, 0);
  g.CVVOLM.assign(1, 0.0);
  g.CVCENT.assign(1, Point3{});
  for (int n = 1; n <= g.NALLCV; ++n) {
    const auto i = static_cast<std::size_t>(g.MAT_CV[static_cast<std::size_t>(n)] - 1);
    g.LVRTCV.push_back(cv_new[static_cast<std::size_t>(o.LVRTCV[i])]);
    g.CVVOLM.push_back(o.CVVOLM[i]);
    g.CVCENT.push_back(o.CVCENT[i]);
  }
  g.LVEDGE.assign(1, {0, 0});
  g.SFAREA.assign(1, {});
  g.SFCENT.assign(1, {});
  for (int n = 1; n <= g.NCVFAC; ++n) {
    const auto f = static_cast<std::size_t>(cf_old[static_cast<std::size_t>(n)] - 1);
    g.LVEDGE.push_back({cv_new[static_cast<std::size_t>(o.LVEDGE[f][0])], cv_new[static_cast<std::size_t>(o.LVEDGE[f][1])]});
    g.SFAREA.push_back(o.SFAREA[f]);
    g.SFCENT.push_back(o.SFCENT[f]);
  }
  // Boundary domains: their sub-faces in old order, the partner face's new
  // number (a sub-face without partner gives the new number of old face NEDGE).
  g.BC_SSFIDX.assign(static_cast<std::size_t>(g.NBCDOM + 1), 0);
  g.BC_MATIDX.assign(static_cast<std::size_t>(g.NBCDOM + 1), {0, 0});
  g.LBC_SSF.assign(1, 0);
  g.LCYCSF.assign(1, 0);
  for (int b = 1; b <= g.NBCDOM; ++b) {
    for (int k = 1; k <= g.NSSFBC; ++k) {
      if (o.LBCSSF[static_cast<std::size_t>(k - 1)] != b) continue;
      g.LBC_SSF.push_back(cf_new[static_cast<std::size_t>(g.NEDGE + k)]);
      g.LCYCSF.push_back(cf_new[static_cast<std::size_t>(g.NEDGE + o.LCYCSF[static_cast<std::size_t>(k - 1)])]);
      // The first sub-face found gives the domain its material position, in both columns. The
      // search skips entry 0 of MAT_NO, so 0 can mean not set yet; a domain without sub-faces
      // keeps it.
      if (g.BC_MATIDX[static_cast<std::size_t>(b)][0] == 0) {
        const int mat = lmat(o.LVEDGE[static_cast<std::size_t>(g.NEDGE + k - 1)][0]);
        const int pos = static_cast<int>(std::find(g.MAT_NO.begin() + 1, g.MAT_NO.end(), mat) - g.MAT_NO.begin());
        g.BC_MATIDX[static_cast<std::size_t>(b)] = {pos, pos};
      }
    }
    g.BC_SSFIDX[static_cast<std::size_t>(b)] = static_cast<int>(g.LBC_SSF.size()) - 1;
  }
  return g;
}

Record ints(const std::vector<int>& v) {
  Record r;
  put(r, v.data(), v.size() * sizeof(int));
  return r;
}

// Six records come first, then 14 per material, three domain tables, three per domain and the
// inverse numbering: 50 for two materials and four domains. The index arrays keep entry 0, the
// start of the first range.
std::vector<Record> geom_records(const NewGeometry& g) {
  std::vector<Record> r;
  const auto range = [](const std::vector<int>& v, std::size_t a, std::size_t b) {
    return std::vector<int>(v.begin() + static_cast<std::ptrdiff_t>(a), v.begin() + static_cast<std::ptrdiff_t>(b));
  };
  r.push_back(ints({g.NMAT}));
  r.push_back(ints(range(g.MAT_NO, 1, g.MAT_NO.size())));
  for (const auto* a : {&g.MAT_CVIDX, &g.MAT_NCVIDX, &g.MAT_DCIDX, &g.MAT_CFIDX}) r.push_back(ints(*a));
  // An empty range still gives five records, four of them without bytes, so the record count does
  // not change.
  const auto cv_block = [&](int m, int first, int last) {
    std::vector<int> cv, vrt;
    std::vector<double> vol, cent;
    for (int i = first; i <= last; ++i) {
      const auto k = static_cast<std::size_t>(i);
      cv.push_back(g.MAT_CV[k]);
      vrt.push_back(g.LVRTCV[k]);
      vol.push_back(g.CVVOLM[k]);
      cent.insert(cent.end(), g.CVCENT[k].begin(), g.CVCENT[k].end());
    }
    r.push_back(ints({m, first, last}));
    r.push_back(ints(cv));
    r.push_back(ints(vrt));
    r.push_back(reals(vol));
    r.push_back(reals(cent));
  };
  for (int m = 1; m <= g.NMAT; ++m) {
    const auto at = [](const std::vector<int>& v, int i) { return v[static_cast<std::size_t>(i)]; };
    cv_block(m, at(g.MAT_NCVIDX, m - 1) + 1, at(g.MAT_NCVIDX, m));
    cv_block(m, at(g.MAT_DCIDX, m - 1) + 1, at(g.MAT_DCIDX, m));
    std::vector<int> ends;
    std::vector<double> area, cent;
    for (int f = at(g.MAT_CFIDX, m - 1) + 1; f <= at(g.MAT_CFIDX, m); ++f) {
      const auto k = static_cast<std::size_t>(f);
      ends.insert(ends.end(), g.LVEDGE[k].begin(), g.LVEDGE[k].end());
      area.insert(area.end(), g.SFAREA[k].begin(), g.SFAREA[k].end());
      cent.insert(cent.end(), g.SFCENT[k].begin(), g.SFCENT[k].end());
    }
    r.push_back(ints({m, at(g.MAT_CFIDX, m - 1) + 1, at(g.MAT_CFIDX, m)}));
    r.push_back(ints(ends));
    r.push_back(reals(area));
    r.push_back(reals(cent));
  }
  r.push_back(ints({g.NBCDOM}));
  r.push_back(ints(g.BC_SSFIDX));
  std::vector<int> matidx;
  // Written column by column, as Fortran stores a two-dimensional array. The fluid and solid case
  // gives 2 2 2 1 2 2 2 1.
  for (int c = 0; c < 2; ++c)
    for (int b = 1; b <= g.NBCDOM; ++b) matidx.push_back(g.BC_MATIDX[static_cast<std::size_t>(b)][static_cast<std::size_t>(c)]);
  r.push_back(ints(matidx));
  for (int b = 1; b <= g.NBCDOM; ++b) {
    const auto first = static_cast<std::size_t>(g.BC_SSFIDX[static_cast<std::size_t>(b - 1)] + 1);
    const auto last = static_cast<std::size_t>(g.BC_SSFIDX[static_cast<std::size_t>(b)]);
    r.push_back(ints({b, static_cast<int>(first), static_cast<int>(last)}));
    r.push_back(ints(range(g.LBC_SSF, first, last + 1)));
    r.push_back(ints(range(g.LCYCSF, first, last + 1)));
  }
  r.push_back(ints(range(g.MAT_CVINV, 1, g.MAT_CVINV.size())));
  return r;
}

bool write_records(const std::string& path, const std::vector<Record>& records) {
  runtime::RecordWriter w;
  bool ok = w.open(path) == 0;
  for (const Record& rec : records) ok = ok && w.write(rec) == 0;
  // After a failure the remaining records are skipped, but close() still runs, because it stands
  // before ok in the short-circuiting test.
  return w.close() == 0 && ok;
}

bool write_geom(const std::string& path, const NewGeometry& g) { return write_records(path, geom_records(g)); }

// count is written as given and is not compared with the lengths of dis and nearest.
bool write_distance(const std::string& path, int count, const std::vector<double>& dis, const std::vector<int>& nearest) {
  return write_records(path, {ints({count}), reals(dis), ints(nearest)});
}

std::string dimen_text(const NewGeometry& g, int nbcwal) {
  const std::pair<const char*, int> rows[] = {
      {"VRTX", g.NVRTX}, {"CELL", g.NCELL},   {"CELB", g.NCELB},   {"FACE", g.NFACE},   {"EDGE", g.NEDGE},
      {"CVIN", g.NCV},   {"CV", g.NCV},       {"ALLCV", g.NALLCV}, {"CVFAC", g.NCVFAC}, {"SSFBC", g.NSSFBC},
      {"COMP", 1},       {"RANS", 0},         {"MAT", g.NMAT},     {"IE", 30},          {"BCINL", 0},
      {"BCWAL", nbcwal}, {"BCCYC", 0},        {"BCOUT", 0},        {"BCSYM", 0},        {"BCTCI", 0},
      {"BCTOT", 0}};
  std::string t;
  char line[120];
  for (const auto& [name, n] : rows) {
    // IE alone has a longer prefix. The MX value is raised to at least 1 while NN keeps the true
    // count: RANS gives MXRANS 1 and NNRANS 0.
    const std::string mx = std::string(name) == "IE" ? "MAXIE" : "MX" + std::string(name);
    const std::string nn = "NN" + std::string(name);
    std::snprintf(line, sizeof line, "      INTEGER,PARAMETER :: %-8s=%10d, %-7s=%10d\n", mx.c_str(), std::max(n, 1),
                  nn.c_str(), n);
    t += line;
  }
  // No extra scalars and no second phase.
  t += "      ! Scalar Array Dimension\n";
  for (const char* name : {"KRANS", "MXCVINR", "MXCVR", "MXALLCVR", "MXCVFACR", "MXSSFBCR"}) {
    std::snprintf(line, sizeof line, "      INTEGER,PARAMETER :: %-8s=%10d\n", name, name[0] == 'K' ? 0 : 1);
    t += line;
  }
  t += "      ! Euler two Phase : Second Pahse Dimension\n";
  for (const char* name : {"KE2P", "MXCVIN2", "MXCV2", "MXALLCV2", "MXCVFAC2", "MXSSFBC2"}) {
    std::snprintf(line, sizeof line, "      INTEGER,PARAMETER :: %-8s=%10d\n", name, name[0] == 'K' ? 0 : 1);
    t += line;
  }
  return t;
}

int positions_of(const NewGeometry& g, const std::vector<int>& domains) {
  int n = 0;
  for (const int b : domains)
    n += g.BC_SSFIDX[static_cast<std::size_t>(b)] - g.BC_SSFIDX[static_cast<std::size_t>(b - 1)];
  return n;
}

std::vector<Box> channel_boxes() { return {{1, {4, 3, 5}, {0, 0, 0}, {2.0, 0.75, 0.5}, {2, 3, 4, 4, 1, 5}}}; }

// The boxes touch at z = 1 but share no vertices: the fluid has 27 and the solid 12 of its own, no
// edge joins them, and each has its own sub-faces on that plane.
std::vector<Box> fluid_solid_boxes() {
  return {{1, {2, 2, 2}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3, 3, 3, 3}},
          {-1, {2, 1, 1}, {0, 0, 1}, {1, 1, 0.5}, {4, 4, 4, 4, 4, 4}}};
}

// With 11 vertices per axis there are 1331 control volumes; the lid gets 121 sub-faces and the
// walls 605.
std::vector<Box> cavity_boxes() { return {{1, {10, 10, 10}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1, 1, 2}}}; }

}  // namespace geom_fixture
