// The result stores: the variables of -nr and -pv, the values tables and
// their byte lines, the merge into global node order, the CPU_ID column.
#include <gtest/gtest.h>

#include "viz/result/result_store.hpp"
#include "viz_harness.hpp"

namespace {

using namespace testing_viz;

class ResultStore : public VizTest {
 protected:
  // A list of records of the given CPUs and node counts.
  void domains(std::initializer_list<std::pair<std::int32_t, std::int32_t>> cpu_nodes) {
    head_ = viz::GridObject{};
    viz::GridObject* tail = &head_;
    for (const auto& [cpu, n] : cpu_nodes) {
      tail->next = std::make_unique<viz::GridObject>();
      tail = tail->next.get();
      tail->cpu = cpu;
      tail->nvrtx = n;
      tail->nbface = 3;
    }
  }
  viz::ResultData rd_;
  viz::GridObject head_;
};

TEST_F(ResultStore, CpuIdIsTheLastVariable) {
  rd_.numVar = 8;
  rd_.var_names.allocate(8);
  rd_.var_names(8) = "velo_w";
  viz::add_cpu_id_variable(rd_);
  ASSERT_EQ(rd_.numVar, 9);
  EXPECT_EQ(rd_.var_names(8), "velo_w");
  EXPECT_EQ(rd_.var_names(9).view(), runtime::fstr<80>("CPU_ID").view());

  viz::ResultData none;
  viz::set_no_variables(none);
  viz::add_cpu_id_variable(none);
  ASSERT_EQ(none.numVar, 1);
  EXPECT_EQ(none.var_names(1), "CPU_ID");
}

TEST_F(ResultStore, EveryRecordGetsItsValuesAndItsCpuNumber) {
  domains({{0, 100}, {3, 7}});
  rd_.numVar = 2;
  int err = -1;
  viz::alloc_cpu_results(head_, rd_, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(out(), rec("Allocating memory for CPU", 0, " data") + rec(".....", 800, "bytes allocated.") +
                       rec("Allocating memory for CPU", 3, " data") + rec(".....", 56, "bytes allocated."));
  viz::GridObject& second = *head_.next->next;
  ASSERT_EQ(second.values.extent(1), 7);
  ASSERT_EQ(second.values.extent(2), 2);
  EXPECT_TRUE(second.bnd_values.empty());
  viz::store_cpu_id(head_, rd_, err);
  EXPECT_EQ(err, 0);
  for (int j = 1; j <= 7; ++j) EXPECT_EQ(second.values(j, 2), 3.0f);
  for (int j = 1; j <= 100; ++j) EXPECT_EQ(head_.next->values(j, 2), 0.0f);
  EXPECT_EQ(second.values(7, 1), 0.0f);

  // No variables: no table, a byte count of 0; bytes past the 4-byte range
  // in full.
  clear_out();
  domains({{0, 600000000}});
  rd_.numVar = 0;
  viz::alloc_cpu_results(head_, rd_, err);
  EXPECT_TRUE(head_.next->values.empty());
  EXPECT_EQ(out(), rec("Allocating memory for CPU", 0, " data") + rec(".....", 0, "bytes allocated."));
  rd_.nbvar = 1;
  clear_out();
  domains({{0, 600000000}});
  head_.next->nbface = 0;
  viz::alloc_cpu_results(head_, rd_, err);
  EXPECT_EQ(out(), rec("Allocating memory for CPU", 0, " data") +
                       rec(".....", std::int64_t{2400000000}, "bytes allocated."));
}

// Two CPUs owning nodes 1, 3 and 2, 4: the k-th node of a CPU in global
// order takes its file's local node k.
TEST_F(ResultStore, MergeTakesEachNodeFromTheCpuThatOwnsIt) {
  for (const bool cpu_id : {false, true}) {
    SCOPED_TRACE(cpu_id);
    viz::ResultData rd;
    rd.numVar = cpu_id ? 4 : 3;
    rd.node_cpu.allocate(4);
    const std::int32_t owner[] = {1, 2, 1, 2};
    for (int i = 1; i <= 4; ++i) rd.node_cpu(i) = owner[i - 1];
    rd.cpu_values.allocate(3);  // the third CPU owns no node
    for (int c = 1; c <= 3; ++c) {
      rd.cpu_values(c).allocate(3, 3);
      for (int j = 1; j <= 3; ++j)
        for (int k = 1; k <= 3; ++k) rd.cpu_values(c)(k, j) = 100 * c + 10 * j + k;
    }
    int err = -1;
    viz::merge_cpu_results(rd, 3, cpu_id, err);
    EXPECT_EQ(err, 0);
    ASSERT_EQ(rd.merged_values.extent(1), cpu_id ? 4 : 3);
    ASSERT_EQ(rd.merged_values.extent(2), 4);
    const int local[] = {1, 1, 2, 2};
    for (int i = 1; i <= 4; ++i) {
      for (int k = 1; k <= 3; ++k) EXPECT_EQ(rd.merged_values(k, i), 100 * owner[i - 1] + 10 * local[i - 1] + k);
      if (cpu_id) {
        EXPECT_EQ(rd.merged_values(4, i), owner[i - 1] - 1);
      }
    }
    EXPECT_TRUE(rd.cpu_values.empty());
    EXPECT_TRUE(rd.node_cpu.empty());
  }
}

TEST_F(ResultStore, MergeKeepsToTheFilesItRead) {
  viz::ResultData rd;
  rd.numVar = 2;
  rd.node_cpu.allocate(3);
  rd.node_cpu.fill(1);
  rd.cpu_values.allocate(1);
  rd.cpu_values(1).allocate(1, 2);  // two local nodes, one slot
  rd.cpu_values(1)(1, 1) = 5.0, rd.cpu_values(1)(1, 2) = 6.0;
  int err = -1;
  viz::merge_cpu_results(rd, 1, false, err);
  EXPECT_EQ(err, 0);
  const double want[3][2] = {{5, 0}, {6, 0}, {0, 0}};  // the third node is past the file's nodes
  for (int i = 1; i <= 3; ++i)
    for (int k = 1; k <= 2; ++k) EXPECT_EQ(rd.merged_values(k, i), want[i - 1][k - 1]);

  for (const std::int32_t bad : {0, 3}) {
    clear_out();
    rd.node_cpu.allocate(2);
    rd.node_cpu(1) = 1;
    rd.node_cpu(2) = bad;
    rd.cpu_values.allocate(2);
    viz::merge_cpu_results(rd, 2, false, err);
    EXPECT_EQ(err, 1);
    EXPECT_EQ(out(), rec("### error : data error : node_cpu(2) = " + std::to_string(bad) +
                         ", it must be >= 1 and <= 2"));
  }
}

}  // namespace
