// The metric administration: face weights, wall and boundary-face
// distances on grids with exact answers, the search against the exhaustive
// loops on random grids, the console dialogue and the "distance" file.
#include "src_main/geometry/metric_admin.hpp"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "control/boundary/boundary_fixture.hpp"
#include "runtime/records.hpp"
#include "runtime/spatial/nearest_index.hpp"
#include "src_main/geometry/geometry_harness.hpp"
#include "src_main/geometry/read_geom.hpp"
#include "src_main/geometry/wall_faces.hpp"

namespace {

using namespace testing_geometry;
using namespace geom_fixture;
using testing_control::rec;

const std::string question =
    rec(" ####    Wall Distance File existed, ", " Will you calculate again and over write it ? (n/y)");
const std::string prompt = rec(" ####    Input [n] or [y]");
const std::string start_line =
    "  **************************** Start measuring all Distance at my_rank=    0 !!! ****************************\n";
const std::string end_line =
    "  **************************** End   measuring all Distance at my_rank=    0 !!! ****************************\n";

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WallDistance : public GeometryTest {
 protected:
  // The channel [0,2] x [0,0.75] x [0,0.5] with its no-slip wall at z = 0
  // (domain 1), inlet x- (2), outlet x+ (3), symmetric y sides (4),
  // free-slip top (5).
  void channel(const std::vector<Domain>& domains = {wall, inlet, outlet, symmetric, slip_wall},
               bool walldist = true) {
    const NewGeometry n = renumber(build_grid(channel_boxes(), 5));
    set_domains(domains);
    set_materials({fluid(1, walldist)}, {});
    int walls = 0;
    for (int b = 1; b <= 5; ++b)
      if (domains[static_cast<std::size_t>(b - 1)].vel == 1 || domains[static_cast<std::size_t>(b - 1)].vel == 3)
        walls += positions_of(n, {b});
    allocate(n, walls);
    vflux_.allocate(n.NCVFAC);
    ASSERT_TRUE(write_geom("geom", n));
    read_geom(g_);
  }
  int run() {
    int ierr = -1;
    metric_admin(g_, m_, vflux_.span(), 0.0, -1.0, ierr);
    return ierr;
  }
  // An earlier run's file: every distance 7, every nearest position 1.
  void old_distance_file(int count) {
    ASSERT_TRUE(write_distance("distance", count, std::vector<double>(static_cast<std::size_t>(g_.NCV), 7.0),
                               std::vector<int>(static_cast<std::size_t>(g_.NCV), 1)));
  }
  void expect_analytic_distances() {
    for (int p = 1; p <= g_.NCV; ++p) {
      EXPECT_NEAR(m_.DISALL(p), g_.CVCENT(3, p), 1e-12) << p;
      const int f = g_.LBC_SSF(m_.WALL_NEAREST(p));
      EXPECT_LE(m_.WALL_NEAREST(p), module_boundary::BC_SSFIDX(1));  // a face of the wall
      EXPECT_EQ(g_.SFCENT(1, f), g_.CVCENT(1, p));                    // right below the centre
      EXPECT_EQ(g_.SFCENT(2, f), g_.CVCENT(2, p));
    }
  }
  // A geometry built in place: one fluid of ncv control volumes and nssf
  // boundary faces (no inner faces); the face of position j is face j, on
  // control volume 1 + j % ncv, its dummy at its centre. set_face then
  // places face j.
  void in_place(int ncv, int nssf) {
    NewGeometry n;
    n.NCV = ncv;
    n.NSSFBC = nssf;
    n.NALLCV = ncv + nssf;
    n.NCVFAC = nssf;
    n.NMAT = 1;
    allocate(n, 0);
    vflux_.allocate(std::max(nssf, 1));
    g_.MAT_NO(1) = 1;
    g_.MAT_NCVIDX(1) = g_.MAT_CVIDX(1) = ncv;
    g_.MAT_DCIDX(0) = ncv;
    g_.MAT_DCIDX(1) = g_.MAT_CFIDX(1) = nssf;
    for (int j = 1; j <= nssf; ++j) {
      g_.LBC_SSF(j) = j;
      g_.LVEDGE(1, j) = 1 + j % ncv;
      g_.LVEDGE(2, j) = ncv + j;
    }
  }
  void set_cv(int p, const runtime::spatial::Point3& c) {
    for (int k = 0; k < 3; ++k) g_.CVCENT(k + 1, p) = c[static_cast<std::size_t>(k)];
  }
  void set_face(int j, const runtime::spatial::Point3& c, const runtime::spatial::Point3& normal) {
    for (int k = 0; k < 3; ++k) {
      g_.SFCENT(k + 1, j) = g_.CVCENT(k + 1, g_.NCV + j) = c[static_cast<std::size_t>(k)];
      g_.SFAREA(k + 1, j) = normal[static_cast<std::size_t>(k)];
    }
    g_.SFAREA(4, j) = 1.0;
  }
  runtime::farray<double, 1> vflux_;
};


TEST_F(WallDistance, ChannelWallDistanceIsThePlaneDistanceAndIsWritten) {
  channel();
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(out(), start_line + end_line);
  expect_analytic_distances();
  for (int p = g_.NCV + 1; p <= g_.NALLCV; ++p) EXPECT_EQ(m_.DISALL(p), 0.0);  // dummies
  EXPECT_EQ(module_dimension::NBCWAL, module_boundary::BC_SSFIDX(1));

  // The file: NCV, then the distances and positions in control-volume order.
  runtime::RecordReader in;
  ASSERT_EQ(in.open("distance"), 0);
  std::vector<std::byte> r;
  ASSERT_EQ(in.read(r), 0);
  ASSERT_EQ(r.size(), 4u);
  int count = 0;
  std::memcpy(&count, r.data(), 4);
  EXPECT_EQ(count, g_.NCV);
  ASSERT_EQ(in.read(r), 0);
  ASSERT_EQ(r.size(), 8u * static_cast<std::size_t>(g_.NCV));
  EXPECT_EQ(std::memcmp(r.data(), &m_.DISALL(1), r.size()), 0);
  ASSERT_EQ(in.read(r), 0);
  ASSERT_EQ(r.size(), 4u * static_cast<std::size_t>(g_.NCV));
  EXPECT_EQ(std::memcmp(r.data(), &m_.WALL_NEAREST(1), r.size()), 0);
  EXPECT_LT(in.read(r), 0);
  EXPECT_FALSE(std::filesystem::exists("distance.tmp"));
}

// Boundary-face distances and face weights of the uniform channel: a
// boundary control volume's centre lies a quarter spacing inside.
TEST_F(WallDistance, BoundaryDistancesAndFaceWeightsOfTheChannel) {
  channel();
  run();
  const double h[3] = {2.0 / 4, 0.75 / 3, 0.5 / 5};
  for (int j = 1; j <= module_boundary::BC_SSFIDX(5); ++j) {
    const int f = g_.LBC_SSF(j);
    int axis = 0;
    while (g_.SFAREA(axis + 1, f) == 0.0) ++axis;
    EXPECT_NEAR(m_.BC_DISTANCE(j), h[axis] / 4, 1e-15) << j;
    EXPECT_EQ(m_.FACE_WEIGHT(f), 0.0);  // the dummy sits at the face centre
  }
  // Along z: from the wall's control volume (centre h/4) to the next (h),
  // between two inner ones, and into the top's control volume.
  int seen = 0;
  for (int f = 1; f <= g_.NCVFAC; ++f) {
    const int a = g_.LVEDGE(1, f), b = g_.LVEDGE(2, f);
    if (b > g_.NCV || g_.SFAREA(3, f) != 1.0 || g_.CVCENT(1, a) != 1.0 || g_.CVCENT(2, a) != 0.25) continue;
    const double za = g_.CVCENT(3, a), zb = g_.CVCENT(3, b);
    const double expect = std::abs(za - 0.025) < 1e-15   ? 2.0 / 3.0
                          : std::abs(zb - 0.475) < 1e-15 ? 1.0 / 3.0
                                                         : 0.5;
    EXPECT_NEAR(m_.FACE_WEIGHT(f), expect, 1e-15) << za << " " << zb;
    ++seen;
  }
  EXPECT_EQ(seen, 5);
}

TEST_F(WallDistance, InletFacesGetTheirDistanceToTheWallWhenAProfileIsAsked) {
  channel();
  module_boundary::inlet_profile = 2;
  run();
  for (int j = 1; j <= module_boundary::BC_SSFIDX(5); ++j) {
    const bool in = j > module_boundary::BC_SSFIDX(1) && j <= module_boundary::BC_SSFIDX(2);
    EXPECT_NEAR(m_.INLET_WALLDIS(j), in ? g_.SFCENT(3, g_.LBC_SSF(j)) : 0.0, 1e-15) << j;
  }
  reset_modules();
  std::filesystem::remove("distance");
  channel();
  run();  // inlet_profile 0
  for (int j = 1; j <= module_boundary::BC_SSFIDX(5); ++j) EXPECT_EQ(m_.INLET_WALLDIS(j), 0.0);
}

// Which control volumes are measured: fluids with the option, every fluid
// under "SLES", never a solid.
TEST_F(WallDistance, MeasuredControlVolumesFollowTheOptionAndTheModel) {
  channel({wall, inlet, outlet, symmetric, slip_wall}, false);
  run();
  for (int p = 1; p <= g_.NCV; ++p) {
    EXPECT_EQ(m_.DISALL(p), 1.0e25);
    EXPECT_EQ(m_.WALL_NEAREST(p), 0);
  }
  reset_modules();
  std::filesystem::remove("distance");
  channel({log_wall, inlet, outlet, symmetric, slip_wall}, false);
  module_model::turb_model = 2;
  run();
  expect_analytic_distances();

  // The geometry's material number is the position of the domain's group in
  // the control file: the first group's option holds, though its IMAT_U is
  // 2 and the second group's IMAT_U is 1.
  reset_modules();
  std::filesystem::remove("distance");
  channel({wall, inlet, outlet, symmetric, slip_wall}, false);
  set_materials({fluid(2, true), fluid(1, false)}, {});
  ASSERT_EQ(g_.MAT_NO(1), 1);
  run();
  expect_analytic_distances();

  reset_modules();
  std::filesystem::remove("distance");
  const NewGeometry n = renumber(build_grid(fluid_solid_boxes(), 4));
  set_domains({inlet, outlet, wall, wall});
  set_materials({fluid(1, true)}, {solid(-1)});
  allocate(n, positions_of(n, {3, 4}));
  ASSERT_TRUE(write_geom("geom", n));
  read_geom(g_);
  run();
  for (int p = 1; p <= g_.MAT_NCVIDX(1); ++p) EXPECT_EQ(m_.DISALL(p), 1.0e25);
  for (int p = g_.MAT_NCVIDX(1) + 1; p <= g_.NCV; ++p) EXPECT_LT(m_.DISALL(p), 1.0);
}

// A wall face whose plane passes through the centre gives 0 although the
// centres differ; of equally near faces the lower domain, then the lower
// position, wins.
TEST_F(WallDistance, PlaneDistanceAndTies) {
  set_domains({wall, wall});
  set_materials({fluid(1, true)}, {});
  in_place(1, 4);
  module_boundary::BC_SSFIDX(1) = 2;
  module_boundary::BC_SSFIDX(2) = 4;
  module_dimension::NBCWAL_L = 4;
  set_cv(1, {0, 0, 0});
  set_face(1, {0, 0, 1.5}, {0, 0, 1});
  set_face(2, {1, 0, 0}, {0, 1, 0});  // its plane y = 0 holds the centre
  set_face(3, {0, 1, 0}, {0, 1, 0});  // as near, in the next domain
  set_face(4, {1, 0, 0}, {1, 0, 0});  // the same centre, later
  run();
  EXPECT_EQ(m_.WALL_NEAREST(1), 2);
  EXPECT_EQ(m_.DISALL(1), 0.0);

  // Two boxes side by side in x, with walls on x = 1 from both sides
  // (domains 2 and 3): their faces' centres coincide, domain 2 wins.
  reset_modules();
  std::filesystem::remove("distance");
  const NewGeometry n = renumber(build_grid({{1, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {1, 2, 1, 1, 1, 1}},
                                             {1, {1, 1, 1}, {1, 0, 0}, {1, 1, 1}, {3, 1, 1, 1, 1, 1}}},
                                            3));
  set_domains({symmetric, wall, wall});
  set_materials({fluid(1, true)}, {});
  allocate(n, positions_of(n, {2, 3}));
  vflux_.allocate(n.NCVFAC);
  ASSERT_TRUE(write_geom("geom", n));
  read_geom(g_);
  run();
  for (int p = 1; p <= g_.NCV; ++p) {
    const int j = m_.WALL_NEAREST(p);
    EXPECT_LE(j, module_boundary::BC_SSFIDX(2)) << p;
    const int f = g_.LBC_SSF(j);
    EXPECT_EQ(g_.SFCENT(2, f), g_.CVCENT(2, p));
    EXPECT_EQ(g_.SFCENT(3, f), g_.CVCENT(3, p));
    EXPECT_EQ(m_.DISALL(p), std::abs(g_.CVCENT(1, p) - 1.0));
  }
}

// The exhaustive loops as written: every control volume against every wall
// face, scanned by domain and position, the first strictly smaller wins.
struct Twin {
  std::vector<double> disall, inlet;
  std::vector<int> nearest;
};
Twin exhaustive(const solver::Geometry& g) {
  using runtime::spatial::distance;
  using solver::column3;
  const auto scan = [&](const runtime::spatial::Point3& q) {
    double best = 1.0e25;
    int pos = 0;
    for (int b = 1; b <= module_boundary::NBCDOM; ++b) {
      const int vel = module_boundary::bc_kind_table(1, b);
      if (vel != 1 && vel != 3) continue;
      for (int j = module_boundary::BC_SSFIDX(b - 1) + 1; j <= module_boundary::BC_SSFIDX(b); ++j) {
        const double d = distance(column3(g.SFCENT, g.LBC_SSF(j)), q);
        if (d < best) {
          best = d;
          pos = j;
        }
      }
    }
    return pos;
  };
  const auto plane = [&](const runtime::spatial::Point3& q, int f) {
    return std::abs((q[0] - g.SFCENT(1, f)) * g.SFAREA(1, f) + (q[1] - g.SFCENT(2, f)) * g.SFAREA(2, f) +
                    (q[2] - g.SFCENT(3, f)) * g.SFAREA(3, f));
  };
  Twin t;
  for (int p = 1; p <= g.NCV; ++p) {
    const int j = scan(column3(g.CVCENT, p));
    t.nearest.push_back(j);
    t.disall.push_back(j == 0 ? 1.0e25 : plane(column3(g.CVCENT, p), g.LBC_SSF(j)));
  }
  for (int j = 1; j <= g.NSSFBC; ++j) {
    double v = 0.0;
    for (int b = 1; b <= module_boundary::NBCDOM; ++b)
      if (module_boundary::bc_kind_table(0, b) == module_boundary::kind_inlet && j > module_boundary::BC_SSFIDX(b - 1) &&
          j <= module_boundary::BC_SSFIDX(b)) {
        const runtime::spatial::Point3 q = column3(g.SFCENT, g.LBC_SSF(j));
        const int w = scan(q);
        if (w != 0) v = std::abs((q[0] - g.SFCENT(1, g.LBC_SSF(w))) * g.SFAREA(1, g.LBC_SSF(w)) +
                                 (q[1] - g.SFCENT(2, g.LBC_SSF(w))) * g.SFAREA(2, g.LBC_SSF(w)) +
                                 (q[2] - g.SFCENT(3, g.LBC_SSF(w))) * g.SFAREA(3, g.LBC_SSF(w)));
      }
    t.inlet.push_back(v);
  }
  return t;
}

// Random small grids built in place: control-volume and face centres on a
// coarse lattice (many equal distances), random normals, four domains of
// random kinds.
TEST_F(WallDistance, SearchSelectsWhatTheExhaustiveLoopsSelectOnRandomGrids) {
  std::mt19937 rng(2020);
  std::uniform_int_distribution<int> lattice(-3, 3), pick(0, 3);
  std::normal_distribution<double> normal;
  const Domain kinds[] = {wall, log_wall, slip_wall, inlet};
  for (int trial = 0; trial < 60; ++trial) {
    SCOPED_TRACE(trial);
    reset_modules();
    std::filesystem::remove("distance");
    const int ncv = 1 + trial % 23, nssf = trial % 31;
    std::vector<Domain> domains;
    for (int b = 0; b < 4; ++b) domains.push_back(kinds[pick(rng)]);
    set_domains(domains);
    set_materials({fluid(1)}, {});
    module_model::turb_model = 2;
    module_boundary::inlet_profile = 1;
    in_place(ncv, nssf);
    const auto point = [&] { return runtime::spatial::Point3{0.5 * lattice(rng), 0.5 * lattice(rng), 0.5 * lattice(rng)}; };
    for (int p = 1; p <= ncv; ++p) set_cv(p, point());
    for (int b = 1; b <= 4; ++b)
      module_boundary::BC_SSFIDX(b) = b == 4 ? nssf : std::min(nssf, module_boundary::BC_SSFIDX(b - 1) + pick(rng) * 3);
    for (int j = 1; j <= nssf; ++j) {
      double v[3] = {normal(rng), normal(rng), normal(rng)};
      const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) + 1e-300;
      set_face(j, point(), {v[0] / len, v[1] / len, v[2] / len});
    }
    int walls = 0;
    for (int b = 1; b <= 4; ++b)
      if (solver::is_wall_domain(b)) walls += module_boundary::BC_SSFIDX(b) - module_boundary::BC_SSFIDX(b - 1);
    module_dimension::NBCWAL_L = walls;
    ASSERT_EQ(run(), 0);
    const Twin t = exhaustive(g_);
    for (int p = 1; p <= ncv; ++p) {
      EXPECT_EQ(m_.WALL_NEAREST(p), t.nearest[static_cast<std::size_t>(p - 1)]) << p;
      EXPECT_EQ(m_.DISALL(p), t.disall[static_cast<std::size_t>(p - 1)]) << p;
    }
    for (int j = 1; j <= nssf; ++j) EXPECT_EQ(m_.INLET_WALLDIS(j), t.inlet[static_cast<std::size_t>(j - 1)]) << j;
  }
}

// The question over an existing file, answer by answer.
TEST_F(WallDistance, DialogueOverAnExistingFile) {
  struct Talk {
    const char* answers;
    std::string lines;  // what the run writes
    bool computed;      // false: the old file's values were read
    int status = -1;    // -1: no stop
  };
  const Talk talks[] = {
      {"x\nY\nn\n", question + prompt + question + prompt + question, false},
      {"\n\nn\n", question, false},
      {"y\n", question + start_line + end_line, true},
      {"yes\n", question + start_line + end_line, true},
      {"", question + " ### ERR : no answer on standard input\n", false, 1},
      {"N\n", question + prompt + question + " ### ERR : no answer on standard input\n", false, 1},
  };
  for (const Talk& t : talks) {
    SCOPED_TRACE(t.answers);
    reset_modules();
    clear_output();
    channel();
    old_distance_file(g_.NCV);
    const std::string before = file_bytes("distance");
    answer(t.answers);
    EXPECT_EQ(testing_control::ControlTest::stop_status([&] { run(); }), t.status);
    EXPECT_EQ(out(), t.lines);
    if (t.status == 1) {
      EXPECT_EQ(file_bytes("distance"), before);
    } else if (t.computed) {
      expect_analytic_distances();
      EXPECT_NE(file_bytes("distance"), before);
    } else {
      for (int p = 1; p <= g_.NCV; ++p) EXPECT_EQ(m_.DISALL(p), 7.0);
      EXPECT_EQ(file_bytes("distance"), before);
    }
  }
}

TEST_F(WallDistance, WithoutWallsNothingIsAskedReadOrWritten) {
  channel({slip_wall, inlet, outlet, symmetric, slip_wall});
  old_distance_file(3);
  const std::string before = file_bytes("distance");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(out(), "");
  for (int p = 1; p <= g_.NCV; ++p) {
    EXPECT_EQ(m_.DISALL(p), 1.0e25);
    EXPECT_EQ(m_.WALL_NEAREST(p), 0);
  }
  EXPECT_EQ(file_bytes("distance"), before);
  EXPECT_EQ(module_dimension::NBCWAL, 0);
}

// An old file that does not fit, read after "n": refused, and no file is
// written or left behind.
TEST_F(WallDistance, AnOldFileThatDoesNotFitIsRefused) {
  struct Bad {
    const char* name;
    std::function<void(int)> write;
    std::string lines;
    int status;
  };
  const Bad bad[] = {
      {"another count", [](int ncv) { write_distance("distance", ncv + 1, {}, {}); },
       rec(" #### ERR: reading wall file error") + rec("STOP Subroutine name: wall_distance") +
           rec("STOP ERROR CODE NO.= ", 2, " MY_RANK= ", 0),
       1},
      {"distances cut short", [](int ncv) { write_distance("distance", ncv, {1.0}, {}); },
       rec(" ### ERR : file ", "distance", " read error at ", "DISALL") +
           rec("record of", std::int64_t{8}, " bytes, expected", std::int64_t{8 * 120}) +
           rec("STOP Subroutine name: File [distance] reading error"),
       15},
      {"a position beyond the boundary faces",
       [](int ncv) {
         std::vector<int> near(static_cast<std::size_t>(ncv), 1);
         near[4] = 500;
         write_distance("distance", ncv, std::vector<double>(static_cast<std::size_t>(ncv), 1.0), near);
       },
       rec("### error : data error") + rec("file ", "distance", ": ", "WALL_NEAREST(5)", " =", 500) +
           rec("it must be in 0 .. 148") + rec("STOP Subroutine name: File [distance] reading error"),
       15},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.name);
    reset_modules();
    clear_output();
    channel();
    b.write(g_.NCV);
    const std::string before = file_bytes("distance");
    answer("n\n");
    EXPECT_EQ(stop_status([&] { run(); }), b.status);
    EXPECT_EQ(out(), question + b.lines);
    EXPECT_EQ(file_bytes("distance"), before);
    EXPECT_FALSE(std::filesystem::exists("distance.tmp"));
  }
}

TEST_F(WallDistance, WallCountOfAnotherGridEndsTheRun) {
  channel();
  module_dimension::NBCWAL_L = 99;
  EXPECT_EQ(stop_status([&] { run(); }), 15);
  EXPECT_EQ(out(), rec("error") + rec("NBCWAL is NOT equal to NBCWAL_L", 20, 99) +
                       rec(" ####    ", "Please run prekstrv program again") + rec("at metric_admin") +
                       rec("STOP Subroutine name: METR_KSTRV"));
  EXPECT_FALSE(std::filesystem::exists("distance"));
}

// Calls after the first: nothing on a fixed grid; with a moving grid all
// again but the clearing of FACE_VFLUX; the time-increment check.
TEST_F(WallDistance, LaterCallsAndTheTimeIncrementCheck) {
  channel();
  vflux_.fill(5.0);
  run();
  EXPECT_EQ(vflux_(1), 0.0);
  vflux_.fill(5.0);
  m_.DISALL(1) = -1.0;
  clear_output();
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(m_.DISALL(1), -1.0);
  EXPECT_EQ(out(), "");

  reset_modules();
  std::filesystem::remove("distance");
  channel();
  module_movegrid::NGRID = 2;
  module_movegrid::grid_dtmin = 0.5;
  run();
  vflux_.fill(5.0);
  m_.DISALL(1) = -1.0;
  answer("y\n");
  clear_output();
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(vflux_(1), 5.0);
  EXPECT_NEAR(m_.DISALL(1), g_.CVCENT(3, 1), 1e-12);
  EXPECT_EQ(out(), question + start_line + end_line);

  module_movegrid::grid_dtmin = -2.0;
  clear_output();
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(out(), rec("### error : data error") +
                       rec("time increment is bigger than minimum ", "time interval of grid tables") +
                       rec("time increment = ", -1.0) + rec("minimum time interval = ", -2.0) + rec("(metric_admin)"));
}

// A progress line for every 2000th control volume measured.
TEST_F(WallDistance, ProgressLineEveryTwoThousandControlVolumes) {
  const NewGeometry n = renumber(build_grid({{1, {20, 10, 10}, {0, 0, 0}, {2, 1, 1}, {1, 1, 1, 1, 1, 1}}}, 1));
  set_domains({wall});
  set_materials({fluid(1, true)}, {});
  allocate(n, n.NSSFBC);
  vflux_.allocate(n.NCVFAC);
  ASSERT_TRUE(write_geom("geom", n));
  read_geom(g_);
  run();
  // Control volume 2000 is the vertex (0.4, 0.7, 0.8); its nearest wall
  // face is the top's, 0.2 above, at position 242 + 462 + 231 + 152.
  EXPECT_EQ(out(), start_line +
                       "            Processing ... NO.     2000 FINISHED,   Dis. & BC     0.2000E+00    1087   at my_rank   0\n" +
                       end_line);
}

}  // namespace
