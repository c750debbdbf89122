// The time statistics: when "statis" is made, kept and deleted, its
// records, the running means over synthetic steps, and its failures.
#include <cmath>
#include <filesystem>

#include "files_harness.hpp"
#include "src_main/files/statis_layout.hpp"

namespace {

using namespace testing_files;
using testing_control::rec;

class Statistics : public FilesTest {
 protected:
  // A large-eddy run of the given les group; the fields of step s are
  // field(step) below.
  void les(const std::string& group, const Counts& c = {}, const char* model = "DNS") {
    sizes(c);
    groups(group);
    module_model::turb_model = std::string(model) == "KE" ? 1 : 5;
  }
  // Level 1 of every field: its value() times a factor of the step, so
  // that every mean differs from every current value.
  void step_fields(int step) {
    fill();
    const double s = 1.0 + 0.1 * step * step;
    for (solver::rarr2* a : {&f_.PRESSURE, &f_.TEMPERATURE})
      for (std::int64_t k = 1; k <= a->ubound(1); ++k) (*a)(k, 1) *= s;
    for (solver::rarr3* a : {&f_.VELOCITY, &f_.MASS_FRACTION, &f_.SCALARS})
      for (std::int64_t c = 1; c <= a->ubound(2); ++c)
        for (std::int64_t k = 1; k <= a->ubound(1); ++k) (*a)(k, c, 1) *= s * (1.0 + 0.01 * static_cast<double>(c));
  }
  void statis(int step) {
    step_fields(step);
    solver::cal_statis(step, f_, w_);
  }
};

TEST_F(Statistics, NoFileBeforeNstartThenMeansOfTheCurrentField) {
  les(" &les NSTART=3 /\n");
  statis(1);
  statis(2);
  EXPECT_FALSE(std::filesystem::exists("statis"));
  statis(3);
  const auto all = ReadRecords("statis");
  ASSERT_EQ(all.size(), 10u);
  EXPECT_EQ(ValuesOf<std::int32_t>(all[0]), (std::vector<std::int32_t>{1, 0, 0, 0, 0, 0, 0, 0}));
  for (int c = 1; c <= 3; ++c)
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(ValuesOf<double>(all[static_cast<std::size_t>(c)])[static_cast<std::size_t>(k - 1)],
                f_.VELOCITY(k, c, 1));
  for (std::size_t r = 4; r <= 9; ++r) EXPECT_EQ(ValuesOf<double>(all[r]), std::vector<double>(4, 0.0)) << r;
  EXPECT_FALSE(std::filesystem::exists("statis.tmp"));
}

// Every switch on: after step NSTART + n each record is the plain average
// of its quantity over steps NSTART + 1 .. NSTART + n.
TEST_F(Statistics, EveryMeanIsTheAverageOverTheStepsAfterNstart) {
  les(" &les NSTART=3, AVERAGE_P=1, RMS_P=1, AVERAGE_T=1, RMS_T=1, RE_UVW_T=1, AVERAGE_COMP=1, 1, RMS_COMP=1, 1,"
      " AVERAGE_RANS=1, RMS_RANS=1, RE_UVW_RANS=1 /\n",
      {5, 8, 10, 2, 1});
  const std::vector<solver::StatQuantity> qs = solver::stat_quantities(2, 1);
  ASSERT_EQ(qs.size(), 9u + 7u + 4u + 5u);
  std::vector<std::vector<double>> sum(qs.size(), std::vector<double>(5, 0.0));
  for (int step = 3; step <= 6; ++step) {
    statis(step);
    if (step == 3) continue;
    for (std::size_t q = 0; q < qs.size(); ++q)
      for (int k = 1; k <= 5; ++k)
        sum[q][static_cast<std::size_t>(k - 1)] += qs[q].a.at(f_, k) * (qs[q].b ? qs[q].b->at(f_, k) : 1.0);
  }
  const auto all = ReadRecords("statis");
  ASSERT_EQ(all.size(), 1 + qs.size());
  EXPECT_EQ(ValuesOf<std::int32_t>(all[0]), (std::vector<std::int32_t>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
  for (std::size_t q = 0; q < qs.size(); ++q) {
    const std::vector<double> got = ValuesOf<double>(all[q + 1]);
    ASSERT_EQ(got.size(), 5u);
    for (int k = 1; k <= 5; ++k) {
      const double want = sum[q][static_cast<std::size_t>(k - 1)] / 3.0;
      EXPECT_NEAR(got[static_cast<std::size_t>(k - 1)], want, 1e-14 * std::fabs(want)) << "quantity " << q << " cv " << k;
    }
  }
}

// A continued run: a mean the file lacks starts from 0 (m(u) from the
// current velocity) with weight n - 1; one the file holds but the switches
// drop is left out.
TEST_F(Statistics, SwitchesOfAContinuedRun) {
  les(" &les NSTART=3, UVW_AVE_RMS_RE=0, RMS_P=1, AVERAGE_P=0 /\n");
  statis(3);
  statis(4);
  ASSERT_EQ(ReadRecords("statis").size(), 2u);
  module_les::stat_ave_p = 1;
  module_les::stat_rms_p = 0;
  module_les::stat_uvw = 1;
  statis(7);
  const auto all = ReadRecords("statis");
  ASSERT_EQ(all.size(), 11u);
  EXPECT_EQ(ValuesOf<std::int32_t>(all[0]), (std::vector<std::int32_t>{1, 1, 0, 0, 0, 0, 0, 0}));
  for (int k = 1; k <= 4; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    EXPECT_DOUBLE_EQ(ValuesOf<double>(all[1])[i], f_.VELOCITY(k, 1, 1));
    EXPECT_DOUBLE_EQ(ValuesOf<double>(all[4])[i], f_.VELOCITY(k, 1, 1) * f_.VELOCITY(k, 1, 1) / 4.0);
    EXPECT_DOUBLE_EQ(ValuesOf<double>(all[10])[i], f_.PRESSURE(k, 1) / 4.0);
  }
}

TEST_F(Statistics, DeletedOutsideAveraging) {
  les(" &les NSTART=3 /\n", {}, "KE");
  write_file("statis", "old");
  statis(5);
  EXPECT_FALSE(std::filesystem::exists("statis"));
  module_model::turb_model = 5;
  write_file("statis", "old");
  statis(2);
  EXPECT_FALSE(std::filesystem::exists("statis"));
}

TEST_F(Statistics, Failures) {
  les(" &les NSTART=3 /\n");
  EXPECT_EQ(stop_status([&] { statis(5); }), 15);
  EXPECT_EQ(out(), rec("   ### ERR: Statise file NOT existing") + rec("   ### Set [NSTART] > ", 5) +
                       rec("STOP Subroutine name: cal_statis"));

  // A file of another grid: its record lengths are refused.
  sizes({6, 8, 10, 1, 0});
  statis(3);
  sizes({});
  clear_output();
  EXPECT_EQ(stop_status([&] { statis(4); }), 15);
  EXPECT_EQ(out(), rec("### error : data error") +
                       rec("file statis, record 2 holds 48 bytes: it must hold 32") +
                       rec("STOP Subroutine name: cal_statis"));

  // The rename refused (a directory named statis): the message, and the run goes on.
  std::filesystem::remove("statis");
  std::filesystem::create_directories("statis/held");
  clear_output();
  EXPECT_EQ(stop_status([&] { statis(3); }), -1);
  EXPECT_EQ(out(), rec("  ### ERR: rename function in cal_statis"));
}

}  // namespace
