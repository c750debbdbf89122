/*
 * Builds in memory the contents of the grid and distance files used by the tests and returns them
 * paired with their paths; nothing is stored at those paths here. Each grid is built and
 * renumbered, and its geom records, dimen text and distances come from that one result, so they
 * fit together. Writers that need a file go through a scratch file whose bytes are read back. The
 * cases with a missing, truncated or foreign geom leave a piece out or combine pieces of different
 * grids.
 */
#include "src_main/geometry/fixture_files.hpp"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "src_main/geometry/geom_fixture.hpp"

namespace geom_fixture {
namespace {

// The bytes a writer puts into a file, through a scratch file.
template <class W>
std::string written(W&& write) {
  // The process number keeps two processes apart, but calls within one process share the name, so
  // they must run one after another. A failed write gives an empty string.
  const std::filesystem::path p =
      std::filesystem::temp_directory_path() / ("kstrv_fixture_" + std::to_string(::getpid()));
  if (!write(p.string())) return {};
  std::ifstream in(p, std::ios::binary);
  std::string s{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  in.close();
  std::filesystem::remove(p);
  return s;
}

std::string geom_bytes(const std::vector<Record>& r) {
  return written([&](const std::string& p) { return write_records(p, r); });
}

// The channel's wall distances: the height of each centre above the wall
// z = 0, and the position of the wall face right below it.
std::string channel_distance(const NewGeometry& g) {
  std::vector<double> dis;
  std::vector<int> nearest;
  for (int p = 1; p <= g.NCV; ++p) {
    const Point3& c = g.CVCENT[static_cast<std::size_t>(p)];
    dis.push_back(c[2]);
    int below = 0;
    // Looks through the faces of the first boundary for one with the x and y of the centre. The
    // comparison is exact, so both must come out bit for bit equal; with no match the position
    // stays 0. The stored number is the place j in the face list, counted from 1, not the face
    // number.
    for (int j = 1; j <= g.BC_SSFIDX[1] && below == 0; ++j) {
      const Point3& s = g.SFCENT[static_cast<std::size_t>(g.LBC_SSF[static_cast<std::size_t>(j)])];
      if (s[0] == c[0] && s[1] == c[1]) below = j;
    }
    nearest.push_back(below);
  }
  return written([&](const std::string& p) { return write_distance(p, g.NCV, dis, nearest); });
}

std::string untouched_distance(int n) {
  return written([&](const std::string& p) {
    return write_distance(p, n, std::vector<double>(static_cast<std::size_t>(n), 1.0e25),
                          std::vector<int>(static_cast<std::size_t>(n), 0));
  });
}

// "wall_dist" of a run that measured no wall distance: the integers 1 and
// n, then n values 1e25.
std::string untouched_wall_dist(int n) {
  Record dis(static_cast<std::size_t>(n) * sizeof(double));
  const double far = 1.0e25;
  // Record is filled as raw bytes, so each value is copied to its offset: value i starts at byte 8
  // * i.
  for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) std::memcpy(dis.data() + i * sizeof far, &far, sizeof far);
  return geom_bytes({ints({1, n}), dis});
}

}  // namespace

std::vector<FixtureFile> fixture_files() {
  std::vector<FixtureFile> f;
  const NewGeometry cavity = renumber(build_grid(cavity_boxes(), 2));
  f.push_back({"tests/fixtures/cavity/geom", geom_bytes(geom_records(cavity))});
  // The second argument is the number of wall sub-faces, here those of the whole boundary.
  f.push_back({"tests/fixtures/cavity/dimen.h_serial", dimen_text(cavity, cavity.NSSFBC)});

  const std::string e2e = "tests/e2e/kestrovan/";
  const NewGeometry box = renumber(build_grid({{1, {2, 2, 2}, {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1, 1, 2}}}, 2));
  const std::string normal = e2e + "normal_end_log_and_error_files/";
  f.push_back({normal + "input/geom", geom_bytes(geom_records(box))});
  f.push_back({normal + "input/dimen.h_serial", dimen_text(box, box.NSSFBC)});
  f.push_back({normal + "files/distance", untouched_distance(box.NCV)});
  for (const char* c : {"monitor_three_inner_iterations", "monitor_steady_flow"}) {
    f.push_back({e2e + c + "/input/geom", geom_bytes(geom_records(box))});
    f.push_back({e2e + c + "/input/dimen.h_serial", dimen_text(box, box.NSSFBC)});
    f.push_back({e2e + c + "/files/wall_dist", untouched_wall_dist(box.NCV)});
  }

  const NewGeometry channel = renumber(build_grid(channel_boxes(), 5));
  const std::vector<Record> records = geom_records(channel);
  const std::string geom = geom_bytes(records);
  const std::string dimen = dimen_text(channel, positions_of(channel, {1}));
  const std::string distance = channel_distance(channel);
  for (const char* c : {"channel_wall_distance", "material_list_wrong", "distance_question_without_answer"}) {
    f.push_back({e2e + c + "/input/geom", geom});
    f.push_back({e2e + c + "/input/dimen.h_serial", dimen});
  }
  f.push_back({e2e + "channel_wall_distance/files/distance", distance});
  f.push_back({e2e + "distance_question_without_answer/input/distance", distance});
  f.push_back({e2e + "distance_question_without_answer/files/distance", distance});

  // Without walls: the top and floor free-slip, so no wall sub-faces.
  f.push_back({e2e + "no_walls_leave_distance_alone/input/geom", geom});
  f.push_back({e2e + "no_walls_leave_distance_alone/input/dimen.h_serial", dimen_text(channel, 0)});
  f.push_back({e2e + "no_walls_leave_distance_alone/input/distance", distance});
  f.push_back({e2e + "no_walls_leave_distance_alone/files/distance", distance});

  f.push_back({e2e + "geom_missing/input/dimen.h_serial", dimen});
  std::vector<Record> truncated = records;
  // A whole record is dropped, so the file ends between two records and not within one.
  truncated.pop_back();
  f.push_back({e2e + "geom_truncated/input/geom", geom_bytes(truncated)});
  f.push_back({e2e + "geom_truncated/input/dimen.h_serial", dimen});
  std::vector<Box> finer = channel_boxes();
  // Changing this one number gives a different grid, while the dimen text stays the channel's, so
  // the two files contradict each other.
  finer[0].n[2] = 6;
  f.push_back({e2e + "geom_from_another_grid/input/geom", geom_bytes(geom_records(renumber(build_grid(finer, 5))))});
  f.push_back({e2e + "geom_from_another_grid/input/dimen.h_serial", dimen});
  return f;
}

}  // namespace geom_fixture
