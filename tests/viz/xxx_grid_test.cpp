// The XXX grid reader: the cube of every element kind read whole with its
// console lines, the regions it leaves out, the vertex orders of each
// output format, every face a face of its cell, and the refusals of
// values beyond the file's bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "viz/grid/read_grid_by_key.hpp"
#include "viz/grid/xxx_grid.hpp"
#include "viz_harness.hpp"
#include "xxx_test_file.hpp"

namespace {

using namespace testing_viz;

// Writes small grids to cube.sy, reads them back through the reader chosen by key, and checks two
// results: g_, the fixture's grid arrays, and viz::xxx_grid, a global that keeps the file's own
// numbering. A test alters an XxxTestGrid and calls read(), or saves once and calls read_saved()
// for several keys. Both replace g_ and ierr_ and clear the captured output, so checks must follow
// the read they belong to. The expected numbers rest on the cube's four cells: hexahedron, prism,
// pyramid and tetrahedron, in that order.
class XxxGridRead : public VizTest {
 protected:
  // The stop status (-1 for none) of a read of the grid under `key`.
  int read(const XxxTestGrid& t, const char* key = "SY") {
    t.save("cube.sy");
    return read_saved(key);
  }
  // Reads the cube.sy already on disk, so one saved file can serve several output formats. The
  // arrays start empty and ierr_ starts at -1, so nothing from an earlier read can satisfy a
  // check. The first "SY" is fixed; key alone varies.
  int read_saved(const char* key = "SY") {
    clear_out();
    g_ = viz::GridArrays{};
    ierr_ = -1;
    return stop_status([&] { viz::read_grid_by_key(runtime::fstr<80>("cube.sy"), "SY", key, g_, ierr_); });
  }
  // Copies all eight vertex slots of cell c, unused ones included, which hold -1.
  std::vector<std::int32_t> slots(int c) const {
    std::vector<std::int32_t> s;
    for (int k = 1; k <= 8; ++k) s.push_back(g_.cell_vrtx(k, c));
    return s;
  }
  // The indices run vertex, face, region, the reverse of this method's arguments. A triangle has 0
  // in the fourth place.
  std::vector<std::int32_t> face(int r, int j) const {
    std::vector<std::int32_t> f;
    for (int k = 1; k <= 4; ++k) f.push_back(g_.bnd_face(k, j, r));
    return f;
  }
  viz::GridArrays g_;
  int ierr_ = -1;
};

TEST_F(XxxGridRead, TheCubeOfEveryKindWithOneRegionLeftOut) {
  ASSERT_EQ(read(xxx_cube()), -1) << out();
  EXPECT_EQ(ierr_, 0);
  // The whole output is compared, so an extra line or another order fails too. The required length
  // is 4 + 5 + 6 + 8 = 23, one cell of each kind. Three regions are counted but two are listed,
  // and those two are numbered anew.
  EXPECT_EQ(out(), rec(" *** Reading XXX grid file ...") + rec(" Dimension=", 3, "  NODE number=", 12) +
                       rec(" Element number=", 4, "  Total region=", 3) + rec(" Total data=", 4, "  Version ID=", 7) +
                       rec(" First value of Node number=", 1) + rec("*********** ELEMENT ***********") +
                       rec("Tetrahedron=", 1, "  Pyramid=", 1) + rec("Prism=", 1, "  Hexahedron=", 1) +
                       rec("Tet*4+Phr*5+Pri*6+Hex*8 = NDE") + rec("(NDE) should be...", 23) +
                       rec("*******************************") + rec("Max Value of Group Numbers=", 3) +
                       rec(" Total NODE number/cell (NDE)=", 23) + rec(" Region No.", 1, "= ", "lid", 3) +
                       rec(" Region No.", 2, "= ", "walls", 4));
  const viz::XxxGrid& x = viz::xxx_grid;
  EXPECT_EQ(x.ndim, 3);
  EXPECT_EQ(x.node_base, 1);
  EXPECT_EQ(x.nnods, 12);
  EXPECT_EQ(x.nelem, 4);
  EXPECT_EQ(x.xxx_nregion, 3);
  EXPECT_EQ(x.NDE, 23);
  // One kind character per element in file order: hexahedron, prism, pyramid, tetrahedron.
  EXPECT_EQ(std::string(x.elem_kind_code.data(), 4), "&$#\"");
  // The hexahedron takes entries 1 to 8 of the connectivity, so the prism starts at 9.
  EXPECT_EQ(x.elem_conn(9), 2);  // the prism's first node, as the file gives it
  ASSERT_EQ(g_.nvrtx, 12);
  EXPECT_EQ(g_.grid_cord(1, 12), 1.0);
  EXPECT_EQ(g_.grid_cord(2, 5), 1.0);
  EXPECT_EQ(g_.grid_cord(3, 7), 1.0);
  ASSERT_EQ(g_.ncell, 4);
  EXPECT_EQ(slots(1), (std::vector<std::int32_t>{1, 2, 5, 4, 7, 8, 11, 10}));
  EXPECT_EQ(slots(4), (std::vector<std::int32_t>{2, 8, 12, 11, -1, -1, -1, -1}));
  // Shape numbers by cell: 2 hexahedron, 3 prism, 4 pyramid, 1 tetrahedron.
  const std::int32_t shapes[] = {2, 3, 4, 1}, mats[] = {1, 1, 2, 2};
  for (int c = 1; c <= 4; ++c) {
    EXPECT_EQ(g_.cell_shape(c), shapes[c - 1]);
    EXPECT_EQ(g_.cell_mat(c), mats[c - 1]);
  }
  // The region left out lies between the two kept ones, so walls, the third region of the file,
  // becomes region 2 here. The face total counts kept regions: 3 + 4 = 7.
  ASSERT_EQ(g_.nregion, 2);
  EXPECT_EQ(g_.nbface, 7);
  EXPECT_EQ(g_.region_name(1).view(), text("lid"));
  EXPECT_EQ(g_.region_name(2), "walls");
  EXPECT_EQ(g_.region_nface(1), 3);
  EXPECT_EQ(g_.region_nface(2), 4);
  EXPECT_EQ(face(1, 1), (std::vector<std::int32_t>{10, 11, 8, 7}));
  EXPECT_EQ(face(1, 3), (std::vector<std::int32_t>{11, 12, 8, 0}));
  EXPECT_EQ(face(2, 1), (std::vector<std::int32_t>{12, 11, 5, 6}));
  EXPECT_EQ(face(2, 3), (std::vector<std::int32_t>{5, 2, 6, 0}));
  // 134 marks a face of four vertices and 133 one of three. The 0 that fills the first row is not
  // compared, as that region has three faces.
  const std::int32_t types[2][4] = {{134, 133, 133, 0}, {134, 134, 133, 133}};
  const std::int32_t cells[2][4] = {{1, 2, 4, 0}, {3, 1, 3, 2}};
  for (int r = 1; r <= 2; ++r)
    for (int j = 1; j <= g_.region_nface(r); ++j) {
      EXPECT_EQ(g_.bnd_face_type(r, j), types[r - 1][j - 1]);
      EXPECT_EQ(x.bnd_face_cell(r, j), cells[r - 1][j - 1]);
    }
  // The connection count adds up the vertices of the faces: 4 + 3 + 3 = 10 for lid, 4 + 4 + 3 + 3
  // = 14 for walls.
  EXPECT_EQ(g_.region_nconn(1), 10);
  EXPECT_EQ(g_.region_nconn(2), 14);
}

TEST_F(XxxGridRead, NumbersFromNodeBaseZeroAreTheSameGrid) {
  ASSERT_EQ(read(xxx_cube(0)), -1) << out();
  EXPECT_EQ(viz::xxx_grid.node_base, 0);
  // Node 2 of the base 1 file is node 1 here, while the slots and faces in g_ below keep the same
  // numbers from 1.
  EXPECT_EQ(viz::xxx_grid.elem_conn(9), 1);  // the file's numbering stays
  EXPECT_EQ(slots(1), (std::vector<std::int32_t>{1, 2, 5, 4, 7, 8, 11, 10}));
  ASSERT_EQ(g_.nregion, 2);
  EXPECT_EQ(face(2, 3), (std::vector<std::int32_t>{5, 2, 6, 0}));
  EXPECT_EQ(viz::xxx_grid.bnd_face_cell(2, 1), 3);
}

// A region without faces is tested with the first local face of the region
// read before it (-1 before any).
TEST_F(XxxGridRead, RegionsLeftOutByTheirFirstLocalFace) {
  struct Case {
    const char* name;
    std::int32_t base;
    std::vector<XxxTestGrid::Region> regions;
    std::vector<std::string> kept;
  };
  const XxxTestGrid::Region empty{"empty", {}, {}};
  // A region goes when its first local face equals the node base minus 1. That is equality, not
  // "less than": an empty first region is tested with -1, which matches for base 0 (0 - 1) but not
  // for base 1 (1 - 1 = 0). Later faces do not count, so {4, 0} stays under base 1.
  const Case cases[] = {
      {"base 1: local face 0 first", 1, {{"a", {1, 1}, {0, 4}}, {"b", {1, 1}, {4, 0}}}, {"b"}},
      {"base 0: local face -1 first", 0, {{"a", {1}, {-1}}, {"b", {1}, {0}}}, {"b"}},
      {"base 1: an empty first region stays", 1, {empty, {"b", {1}, {5}}}, {"empty", "b"}},
      {"base 0: an empty first region goes", 0, {empty, {"b", {1}, {5}}}, {"b"}},
      {"base 1: an empty region after one that went", 1, {{"a", {1}, {0}}, empty, {"b", {1}, {5}}}, {"b"}},
      {"base 1: an empty region after one that stayed", 1, {{"a", {1}, {4}}, empty}, {"a", "empty"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XxxTestGrid t = xxx_cube(c.base);
    t.regions = c.regions;
    ASSERT_EQ(read(t), -1) << out();
    // The file's count still includes the regions that were left out.
    EXPECT_EQ(viz::xxx_grid.xxx_nregion, static_cast<std::int32_t>(c.regions.size()));
    ASSERT_EQ(g_.nregion, static_cast<std::int32_t>(c.kept.size()));
    std::int32_t faces = 0;
    for (int r = 1; r <= g_.nregion; ++r) {
      EXPECT_EQ(g_.region_name(r), c.kept[static_cast<std::size_t>(r - 1)]);
      faces += g_.region_nface(r);
    }
    EXPECT_EQ(g_.nbface, faces);
  }
}

TEST_F(XxxGridRead, SlotOrdersFollowTheOutputFormat) {
  struct Case {
    const char* key;
    std::vector<std::int32_t> hex, prism, pyramid, tet;
  };
  // c1..c8 of the hexahedron are 1 2 5 4 7 8 11 10, of the prism 2 3 6 8 9 12.
  const Case cases[] = {
      {"SY", {1, 2, 5, 4, 7, 8, 11, 10}, {2, 3, 6, 8, 9, 12}, {12, 11, 5, 6, 2}, {2, 8, 12, 11}},
      {"AA", {1, 2, 4, 5, 7, 8, 10, 11}, {8, 9, 12, 2, 3, 6}, {12, 11, 5, 6, 2}, {12, 8, 2, 11}},
      {"FF", {1, 2, 4, 5, 7, 8, 10, 11}, {2, 8, 12, 6, 9, 3}, {12, 11, 5, 6, 2}, {12, 8, 2, 11}},
      {"GF", {1, 2, 4, 5, 7, 8, 10, 11}, {2, 8, 12, 6, 9, 3}, {12, 11, 5, 6, 2}, {12, 8, 2, 11}},
  };
  xxx_cube().save("cube.sy");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_EQ(read_saved(c.key), -1) << out();
    // Checks that the slots past the cell's n vertices hold -1, then cuts them off so that the
    // rest compares with the table.
    const auto used = [this](int cell, std::size_t n) {
      std::vector<std::int32_t> s = slots(cell);
      for (std::size_t k = n; k < 8; ++k) EXPECT_EQ(s[k], -1);
      s.resize(n);
      return s;
    };
    EXPECT_EQ(used(1, 8), c.hex);
    EXPECT_EQ(used(2, 6), c.prism);
    EXPECT_EQ(used(3, 5), c.pyramid);
    EXPECT_EQ(used(4, 4), c.tet);
  }
}

// A face of a cell: its vertices are vertices of the cell and lie in one
// plane with every other vertex of the cell on one side of it.
TEST_F(XxxGridRead, EveryFaceIsAFaceOfItsCellForEveryFormat) {
  XxxTestGrid t = xxx_cube();
  // Every face of every element, in one region.
  XxxTestGrid::Region all{"all", {}, {}};
  // Faces per element: 6 + 5 + 5 + 4 = 20, the face count expected after each read.
  const int nfaces[] = {6, 5, 5, 4};
  for (int e = 1; e <= 4; ++e)
    for (int f = nfaces[e - 1] - 1; f >= 0; --f) {
      all.cells.push_back(e);
      all.faces.push_back(f);
    }
  t.regions = {all};
  t.save("cube.sy");
  using P = std::array<double, 3>;
  const auto sub = [](const P& a, const P& b) { return P{a[0] - b[0], a[1] - b[1], a[2] - b[2]}; };
  const auto cross = [](const P& a, const P& b) {
    return P{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
  };
  const auto dot = [](const P& a, const P& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
  for (const char* key : {"SY", "AA", "FF", "GF"}) {
    SCOPED_TRACE(key);
    ASSERT_EQ(read_saved(key), -1) << out();
    ASSERT_EQ(g_.region_nface(1), 20);
    const auto at = [this](std::int32_t v) { return P{g_.grid_cord(1, v), g_.grid_cord(2, v), g_.grid_cord(3, v)}; };
    std::set<std::vector<std::int32_t>> seen;  // each cell's faces, each once
    for (int j = 1; j <= 20; ++j) {
      const std::int32_t e = viz::xxx_grid.bnd_face_cell(1, j);
      const std::vector<std::int32_t> c = slots(e);
      std::vector<std::int32_t> f = face(1, j);
      const int n = g_.bnd_face_type(1, j) == 133 ? 3 : 4;
      // The type and the zero in the fourth slot must agree on whether the face is a triangle.
      ASSERT_EQ(f[3] == 0, n == 3);
      f.resize(static_cast<std::size_t>(n));
      // The normal comes from the first three vertices. A zero normal would make the height test
      // below pass for anything, hence the assertion on its square.
      const P normal = cross(sub(at(f[1]), at(f[0])), sub(at(f[2]), at(f[0])));
      ASSERT_GT(dot(normal, normal), 0.0);
      // Counts the cell's vertices off the face by side. A cut through the hexahedron such as 1 2
      // 11 10 has 4 and 5 on one side and 7 and 8 on the other, so both counts would be 2 and the
      // check fails.
      int above = 0, below = 0;
      for (const std::int32_t v : c) {
        // Skips the -1 of unused slots, which is no index into the coordinates.
        if (v < 1) continue;
        const double h = dot(normal, sub(at(v), at(f[0])));
        const bool on_face = std::find(f.begin(), f.end(), v) != f.end();
        if (on_face) EXPECT_NEAR(h, 0.0, 1e-12) << "face " << j;
        else (h > 0 ? above : below) += 1;
      }
      EXPECT_TRUE(above == 0 || below == 0) << "face " << j;
      for (const std::int32_t v : f) EXPECT_NE(std::find(c.begin(), c.end(), v), c.end()) << "face " << j;
      // Sorted vertices plus the cell number identify a face whatever vertex it starts from. Two
      // local faces mapped to the same side of a cell would collide here.
      std::vector<std::int32_t> sorted = f;
      std::sort(sorted.begin(), sorted.end());
      sorted.push_back(e);
      EXPECT_TRUE(seen.insert(sorted).second) << "face " << j << " twice";
    }
  }
}

TEST_F(XxxGridRead, LocalFacesAKindHasNotLeaveTheFaceEmpty) {
  XxxTestGrid t = xxx_cube();
  // Local faces count from 0, so 5 is one too many for the pyramid and prism, 6 for the hexahedron
  // and 4 for the tetrahedron. The last entry, face 5 of the hexahedron, is valid. The list begins
  // with 5, not 0, so the region is kept.
  t.regions = {{"odd", {3, 1, 4, 2, 1}, {5, 6, 4, 5, 5}}};
  ASSERT_EQ(read(t), -1) << out();
  // The pyramid and the hexahedron are reported; the tetrahedron and the prism leave their faces
  // empty without a message.
  EXPECT_TRUE(ends_with(out(), rec(" Region No.", 1, "= ", "odd", 5) + rec("!!! Unexpected face in Pyramid", 5) +
                                   rec("!!! Unexpected face in Hexahedron", 6)))
      << out();
  for (int j = 1; j <= 4; ++j) {
    EXPECT_EQ(face(1, j), (std::vector<std::int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(g_.bnd_face_type(1, j), 0);
  }
  EXPECT_EQ(g_.bnd_face_type(1, 5), 134);
  // The empty faces add nothing: 0 + 0 + 0 + 0 + 4.
  EXPECT_EQ(g_.region_nconn(1), 4);
}

TEST_F(XxxGridRead, ValuesBeyondTheFileRefused) {
  const std::string stop = rec("Abnormaly terminated.") + rec("Reading XXX Grid");
  struct Case {
    const char* name;
    std::function<void(XxxTestGrid&)> set;
    std::string tail;
  };
  // Each case spoils one value of a good cube. The indices in the setters start at 0 and those in
  // the messages at 1, so elements[1].nodes[4] is reported as node 5 of element 2. The unknown
  // kind ends with its own text instead of the common stop lines.
  const Case cases[] = {
      {"an unknown kind", [](XxxTestGrid& t) { t.elements[2].kind = '%'; },
       rec("Abnormaly terminated.") + rec("!!!! Unknown element type !!!!!")},
      {"NDE short of the kinds", [](XxxTestGrid& t) { t.nde = 22; },
       rec("### error : data error : NDE = 22 in record 7 of cube.sy, it must be >= 23, the nodes of the element kinds") +
           stop},
      {"a node beyond the grid", [](XxxTestGrid& t) { t.elements[1].nodes[4] = 13; },
       rec("### error : data error : node 5 of element 2 = 13 in record 8 of cube.sy, it must be >= 1 and <= 12") + stop},
      {"a node below the first", [](XxxTestGrid& t) { t.elements[3].nodes[0] = 0; },
       rec("### error : data error : node 1 of element 4 = 0 in record 8 of cube.sy, it must be >= 1 and <= 12") + stop},
      {"a list longer than the data count", [](XxxTestGrid& t) { t.data_count = 3; },
       rec("### error : data error : the length of an element list = 4 in record 16 of cube.sy, it must be >= 0 and <= 3, "
           "the data count") +
           stop},
      {"lists of two lengths", [](XxxTestGrid& t) { t.regions[0].faces.pop_back(); },
       rec("### error : data error : the length of a local face list = 2 in record 11 of cube.sy, it must be = 3, the "
           "length of the region's element list") +
           stop},
      {"an element beyond the grid", [](XxxTestGrid& t) { t.regions[2].cells[1] = 5; },
       rec("### error : data error : an element of region 3 = 5 in record 16 of cube.sy, it must be >= 1 and <= 4") +
           stop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XxxTestGrid t = xxx_cube();
    c.set(t);
    EXPECT_EQ(read(t), 1);
    EXPECT_TRUE(ends_with(out(), c.tail)) << out();
  }
  // A count of record 1 beyond the file's bytes, and a record cut short.
  Records r = xxx_cube().records();
  // Record 1 holds dimension, nodes, elements, regions, data count and version; the node count
  // alone differs from the cube's.
  r[0] = ints(3, 100000, 4, 3, 4, 7);
  save("cube.sy", r);
  EXPECT_EQ(read_saved(), 1);
  // The limit is the file's size divided by 12, rounded down, so it is taken from the file just
  // saved.
  EXPECT_TRUE(ends_with(out(), rec("### error : data error : the node count = 100000 in record 1 of cube.sy, it must be "
                                   ">= 0 and <= " + std::to_string(std::filesystem::file_size("cube.sy") / 12)) +
                                   stop))
      << out();
  r = xxx_cube().records();
  // r[2] is record 3. A short record does not stop the run as the refused values do: the read
  // returns with ierr 1.
  r[2].resize(r[2].size() - 4);
  save("cube.sy", r);
  EXPECT_EQ(read_saved(), -1);
  EXPECT_EQ(ierr_, 1);
  EXPECT_TRUE(ends_with(out(), rec("### ERR : record 3 of cube.sy is too short"))) << out();
}

}  // namespace
