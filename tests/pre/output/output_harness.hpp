// Runs a fixture grid through the list and metric stages and then the
// output stages in the driver's order, and reads record files back with a
// reader of its own (4-byte length, data, the same length again).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "pre/fixture_grids.hpp"
#include "pre/output/output.hpp"
#include "runtime/console.hpp"

namespace testing_pre {

using Record = std::vector<char>;

// Every record of a record file; a frame whose two lengths differ, or a
// file that ends inside a record, fails the test.
inline std::vector<Record> read_records(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::vector<Record> out;
  std::int32_t head = 0, tail = 0;
  while (in.read(reinterpret_cast<char*>(&head), 4)) {
    Record r(static_cast<std::size_t>(head));
    in.read(r.data(), head);
    in.read(reinterpret_cast<char*>(&tail), 4);
    EXPECT_TRUE(in && head == tail) << name << " record " << out.size() + 1;
    if (!in) break;
    out.push_back(std::move(r));
  }
  return out;
}

template <class T>
std::vector<T> values(const Record& r) {
  EXPECT_EQ(r.size() % sizeof(T), 0u);
  std::vector<T> v(r.size() / sizeof(T));
  if (!v.empty()) std::memcpy(v.data(), r.data(), v.size() * sizeof(T));
  return v;
}
inline std::vector<std::int32_t> ints(const Record& r) { return values<std::int32_t>(r); }
inline std::vector<double> reals(const Record& r) { return values<double>(r); }

class OutputTest : public ListTest {
 protected:
  void TearDown() override {
    runtime::console::set_input_stream(nullptr);
    pre::wall_distances = pre::WallDistances{};
    ListTest::TearDown();
  }
  // The list and metric stages, then the pairing and the counts.
  void run_to_pairs(const FixtureGrid& f) {
    install(f);
    ASSERT_EQ(run_metrics(), 0) << out() << err();
    ::list_touch_inlet(s, c, g);
    ::count_bc_faces(s, c, g);
  }
  // The wall distance and the geometry files as the serial pass writes
  // them; returns what the wall-distance stage set `written` to.
  int run_outputs() {
    int written = -1;
    ::list_wall_distance(s, c, g, 0, written);
    ::list_output_geom(s, c, g, 0, written);
    return written;
  }
  // Answers for the console question, one a line.
  void answers(const std::string& text) {
    answers_.str(text);
    answers_.clear();
    runtime::console::set_input_stream(&answers_);
  }
  std::istringstream answers_;
};

}  // namespace testing_pre
