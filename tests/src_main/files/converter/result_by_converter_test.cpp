// A result file of write_result, statistics included, read by the result
// converter's own readers: the names and every value of every variable
// come back as written.
#include <memory>

#include "../files_harness.hpp"
#include "../result_reader.hpp"
#include "viz/result/read_result.hpp"

namespace {

using namespace testing_files;

// Statistics are gathered over steps 3 to 5 with a result written after each, then the file is
// read twice: by the harness reader, which supplies the expected names and values, and by the
// converter's header and field readers, which must agree with it.
TEST_F(FilesTest, TheConvertersReaderTakesTheResultFile) {
  sizes({5, 8, 10, 2, 1});
  groups(" &files RESULT='run.res' /\n &output FILE='result', TYPE='inter_i', START=0, INTER=1 /\n"
         " &les NSTART=3, AVERAGE_P=1, RMS_P=1, AVERAGE_T=1, RMS_T=1, RE_UVW_T=1, AVERAGE_COMP=1, 1,"
         " RMS_COMP=0, 1, AVERAGE_RANS=1, RMS_RANS=1, RE_UVW_RANS=1 /\n");
  module_model::turb_model = 5;
  // The factors 2.5, 3 and 3.5 act on the velocity already scaled in the step before, so the three
  // samples differ.
  for (int s = 3; s <= 5; ++s) {
    for (std::int64_t k = 1; k <= 8; ++k) f_.VELOCITY(k, 1, 1) *= 1.0 + 0.5 * s;
    solver::cal_statis(s, f_, w_);
    ASSERT_EQ(result(s), 0) << out();
  }
  ResultFile want;
  ASSERT_TRUE(read_result_file("run.res.kestrovan", want));
  ASSERT_EQ(want.numVar, 11 + 9 + 7 + 3 + 5);

  viz::ResultData rd;
  viz::RecordIn in;
  ASSERT_EQ(in.open("run.res.kestrovan"), 0);
  std::int32_t count = -1;
  int err = -1;
  viz::read_result_header(in, rd, count, err);
  ASSERT_EQ(err, 0);
  ASSERT_EQ(count, want.numVar);
  for (int v = 1; v <= count; ++v) EXPECT_EQ(rd.var_names(v), want.names[static_cast<std::size_t>(v - 1)]) << v;
  in.close();

  viz::GridObject head;
  head.next = std::make_unique<viz::GridObject>();
  viz::GridObject& g = *head.next;
  g.cpu = 0;
  g.nvrtx = 5;
  g.values.allocate(5, count);
  // Opened again so that the field reader starts at the first record, not where the header read
  // ended.
  ASSERT_EQ(in.open("run.res.kestrovan"), 0);
  viz::read_result_sp(in, 0, head, rd, err);
  ASSERT_EQ(err, 0) << out();
  EXPECT_EQ(rd.header.iter, 5);
  // The expected values are narrowed to float first, so the comparison can be exact.
  for (int v = 1; v <= count; ++v)
    for (int i = 1; i <= 5; ++i)
      EXPECT_EQ(g.values(i, v), static_cast<float>(want.vars[static_cast<std::size_t>(v - 1)][static_cast<std::size_t>(i - 1)]))
          << want.names[static_cast<std::size_t>(v - 1)] << " node " << i;
}

}  // namespace
