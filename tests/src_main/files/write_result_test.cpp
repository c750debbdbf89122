// The result file: its header, names and field records in the grid's
// vertex order, when it is written, the statistics fields, and the
// failures.
#include <cmath>
#include <filesystem>
#include <functional>

#include "files_harness.hpp"
#include "result_reader.hpp"

namespace {

using namespace testing_files;
using testing_control::rec;

// The blank before the name is dropped and the suffix .kestrovan added, which is why read() opens
// run.res.kestrovan.
const std::string every_step = " &files RESULT=' run.res' /\n &output FILE='result', TYPE='inter_i', START=0, INTER=1 /\n";

class Result : public FilesTest {
 protected:
  ResultFile read(const std::string& name = "run.res.kestrovan") {
    ResultFile r;
    EXPECT_TRUE(read_result_file(name, r));
    return r;
  }
  // Variable v (0-based) holds level 1 of field id, column c, at MAT_CVINV(i).
  void expect_field(const ResultFile& r, std::size_t v, int id, int c = 1) const {
    ASSERT_LT(v, r.vars.size());
    for (int i = 1; i <= r.NCV; ++i)
      ASSERT_EQ(r.vars[v][static_cast<std::size_t>(i - 1)], value(id, g_.MAT_CVINV(i), c)) << r.names[v] << " node " << i;
  }
};

TEST_F(Result, HeaderNamesAndFieldsInVertexOrder) {
  sizes({9223, 14115, 60766, 1, 2});
  module_species::spec_name(1) = "  O2";
  groups(every_step);
  ASSERT_EQ(result(12), 0) << out();
  const ResultFile r = read();
  EXPECT_EQ(r.iter, 12);
  EXPECT_EQ(r.time, 0.12);
  EXPECT_EQ((std::vector<std::int32_t>{r.NCV, r.NCVFAC, r.ncomp, r.nrnsx, r.numVar, r.ieul2ph}),
            (std::vector<std::int32_t>{9223, 60766, 1, 2, 11, 0}));
  EXPECT_EQ(r.names, (std::vector<std::string>{"pressu", "back_p", "densty", "temperature", "tur_mu", "velo_u;Velocity",
                                               "velo_v", "velo_w", "O2", "q1", "q2"}));
  // The header has 4 + 8 + 6 * 4 = 36 bytes and each name 80. Of the eight field records, the
  // velocity's holds 3 * 9223 = 27669 values and the scalars' 2 * 9223 = 18446.
  std::vector<std::size_t> bytes{36};
  bytes.insert(bytes.end(), 11, 80);
  for (std::size_t n : {9223, 9223, 9223, 9223, 9223, 27669, 9223, 18446}) bytes.push_back(n * 8);
  EXPECT_EQ(r.bytes, bytes);
  expect_field(r, 0, pressure);
  expect_field(r, 1, state_pressure);
  expect_field(r, 2, density);
  expect_field(r, 3, temperature);
  expect_field(r, 4, turbvisc);
  for (int c = 1; c <= 3; ++c) expect_field(r, 4 + static_cast<std::size_t>(c), velocity, c);
  expect_field(r, 8, mass_fraction);
  expect_field(r, 9, scalars, 1);
  expect_field(r, 10, scalars, 2);
}

TEST_F(Result, NoSpeciesGivesAnEmptyRecordAndASecondWriteReplacesTheFirst) {
  sizes({4, 6, 9, 0, 0});
  groups(every_step);
  ASSERT_EQ(result(1), 0);
  ASSERT_EQ(result(2), 0);
  const ResultFile r = read();
  EXPECT_EQ(r.iter, 2);
  EXPECT_EQ(r.numVar, 8);
  // With no species the reader still expects their record, now of 0 bytes, and with no scalars it
  // expects none. That leaves the header, eight names and seven field records: five single fields,
  // the velocity and the empty one.
  EXPECT_EQ(r.bytes.back(), 0u);
  EXPECT_EQ(r.bytes.size(), 1u + 8u + 7u);
  EXPECT_FALSE(std::filesystem::exists("run.res.kestrovan.tmp"));
}

struct WhenCase {
  const char* name;
  std::string output;
  int step;
  bool last;
  bool written;
};

TEST_F(Result, WrittenWhenDueAndAtTheLastStepOfAScheduledRun) {
  const WhenCase cases[] = {
      {"due", " &output FILE='result', TYPE='inter_i', START=0, INTER=10 /\n", 10, false, true},
      {"not due", " &output FILE='result', TYPE='inter_i', START=0, INTER=10 /\n", 3, false, false},
      {"not due at the last step", " &output FILE='result', TYPE='inter_i', START=0, INTER=10 /\n", 3, true, true},
      {"not scheduled at the last step", " &output FILE='restart', TYPE='inter_i', START=0, INTER=1 /\n", 3, true,
       false},
  };
  for (const WhenCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    sizes({});
    groups(" &files RESULT='run.res' /\n" + c.output);
    // The call returns 0 whether or not it writes, so the file itself tells the cases apart.
    ASSERT_EQ(result(c.step, c.last), 0);
    EXPECT_EQ(std::filesystem::exists("run.res.kestrovan"), c.written);
  }
}

TEST_F(Result, Failures) {
  // Scheduled without a name: the error stop, at the first call.
  sizes({});
  groups(" &output FILE='result', TYPE='inter_i', START=5, INTER=5 /\n");
  // A missing name stops the program with status 15 instead of returning 1, so the call goes
  // through stop_status().
  EXPECT_EQ(stop_status([&] { result(1); }), 15);
  EXPECT_EQ(out(), rec("STOP Subroutine name: call getfil at write_result"));
  EXPECT_EQ(err(), "STOP 9999\n");

  // A file that cannot be written: the run fails naming it, the earlier
  // file stays as it was.
  TearDown();
  SetUp();
  sizes({});
  groups(every_step);
  ASSERT_EQ(result(1), 0);
  const std::string before = read_file("run.res.kestrovan");
  // The directory blocks the temporary name, so opening it for writing fails before the finished
  // file is replaced.
  std::filesystem::create_directories("run.res.kestrovan.tmp/held");
  clear_output();
  EXPECT_EQ(result(2), 1);
  EXPECT_EQ(read_file("run.res.kestrovan"), before);
  const std::string head = rec(" ### ERR : file ", "run.res.kestrovan", " write error") +
                           " cannot open file run.res.kestrovan.tmp for writing";
  EXPECT_EQ(out().substr(0, head.size()), head) << out();
  EXPECT_EQ(out().substr(out().size() - 16), rec("(write_result)"));
}

// Statistics of a large-eddy run over synthetic steps: means, fluctuations
// and correlations of the fields of steps NSTART + 1 .. the step, as
// population moments, under their names and switches.
class ResultStatistics : public Result {
 protected:
  // Eight fixed variables, two species and one scalar make 11, so the statistics start at index 11
  // of the variables read back.
  void SetUp() override {
    Result::SetUp();
    sizes({5, 8, 10, 2, 1});
    module_species::spec_name(2) = "N2";
    module_scalar::sclname(1) = "phi";
  }
  void les(const std::string& group) {
    groups(every_step + group);
    module_model::turb_model = 3;
  }
  // Fields of step s: value() scaled by a factor of the step and column.
  void step(int s) {
    fill();
    for (solver::rarr2* a : {&f_.PRESSURE, &f_.TEMPERATURE})
      for (std::int64_t k = 1; k <= a->ubound(1); ++k) (*a)(k, 1) *= 1.0 + 0.1 * s * s;
    for (solver::rarr3* a : {&f_.VELOCITY, &f_.MASS_FRACTION, &f_.SCALARS})
      for (std::int64_t c = 1; c <= a->ubound(2); ++c)
        for (std::int64_t k = 1; k <= a->ubound(1); ++k)
          (*a)(k, c, 1) *= 1.0 + 0.1 * s * s * static_cast<double>(c) + 0.01 * static_cast<double>(k);
    // The statistics have to take in this step before result() writes them; history_ then keeps
    // the fields for the test's own means.
    solver::cal_statis(s, f_, w_);
    ASSERT_EQ(result(s), 0) << out();
    history_.push_back({f_.VELOCITY, f_.PRESSURE, f_.TEMPERATURE, f_.MASS_FRACTION, f_.SCALARS});
  }
  // The fields of one step, set by position in step(), so the order of the members here and of the
  // list there must agree.
  struct Level {
    solver::rarr3 vel;
    solver::rarr2 p, T;
    solver::rarr3 Y, s;
  };
  // The mean over the steps after the first of history_ of x(level, k).
  template <class X>
  double mean(int k, X&& x) const {
    double sum = 0.0;
    // Entry 0 is step NSTART itself, which the statistics leave out. After steps 3 to 6 the mean
    // is over 4, 5 and 6; with a single entry the divisor would be 0.
    for (std::size_t h = 1; h < history_.size(); ++h) sum += x(history_[h], k);
    return sum / static_cast<double>(history_.size() - 1);
  }
  std::vector<Level> history_;
};

TEST_F(ResultStatistics, EveryStatisticFromTheMeansOfTheStepsAfterNstart) {
  les(" &les NSTART=3, AVERAGE_P=1, RMS_P=1, AVERAGE_T=1, RMS_T=1, RE_UVW_T=1, AVERAGE_COMP=0, 1, RMS_COMP=0, 1,"
      " AVERAGE_RANS=1, RMS_RANS=1, RE_UVW_RANS=1 /\n");
  step(3);
  EXPECT_EQ(read().numVar, 11);
  step(4);
  step(5);
  step(6);
  const ResultFile r = read();
  const std::vector<std::string> stats{
      "aver_u;Average_velocity", "aver_v", "aver_w", "RMS_u", "RMS_v", "RMS_w", "Re_uv", "Re_vw", "Re_uw",
      "aver_p", "RMS_p", "aver_T", "RMS_T", "Re_uT", "Re_vT", "Re_wT", "AVE_N2", "RMS_N2",
      "AVE_phi", "RMS_phi", "Re_u_phi", "Re_v_phi", "Re_w_phi"};
  ASSERT_EQ(r.numVar, 11 + static_cast<int>(stats.size()));
  EXPECT_EQ(std::vector<std::string>(r.names.begin() + 11, r.names.end()), stats);
  // For two species and one scalar the switch record has 6 + 2 * 2 + 3 * 1 = 13 entries.
  EXPECT_EQ(r.switches, (std::vector<std::int32_t>{1, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1}));

  using X = std::function<double(const Level&, int)>;
  const auto vel = [](int c) { return X([c](const Level& l, int k) { return l.vel(k, c, 1); }); };
  const X p = [](const Level& l, int k) { return l.p(k, 1); };
  const X T = [](const Level& l, int k) { return l.T(k, 1); };
  const X Y2 = [](const Level& l, int k) { return l.Y(k, 2, 1); };
  const X phi = [](const Level& l, int k) { return l.s(k, 1, 1); };
  // Mean, root of the variance or covariance, and the covariance alone.
  const auto avg = [&](const X& a) { return X([&, a](const Level&, int k) { return mean(k, a); }); };
  // The population moment |mean(ab) - mean(a) mean(b)|: a quantity with the values 1 and 3 has the
  // variance 5 - 4 = 1. The absolute value keeps rounding from putting a negative number under the
  // root, but it also drops the sign of a covariance.
  const auto cov = [&](const X& a, const X& b, bool root) {
    return X([&, a, b, root](const Level&, int k) {
      const double c = std::fabs(mean(k, [&](const Level& l, int j) { return a(l, j) * b(l, j); }) - mean(k, a) * mean(k, b));
      return root ? std::sqrt(c) : c;
    });
  };
  const X u = vel(1), v = vel(2), w = vel(3);
  // Entry s here, name s in stats and variable 11 + s of the file belong together, so the three
  // orders must match.
  const std::vector<X> want{avg(u), avg(v), avg(w), cov(u, u, true), cov(v, v, true), cov(w, w, true),
                            cov(u, v, true), cov(v, w, true), cov(u, w, true), avg(p), cov(p, p, true), avg(T),
                            cov(T, T, true), cov(u, T, false), cov(v, T, false), cov(w, T, false), avg(Y2),
                            cov(Y2, Y2, true), avg(phi), cov(phi, phi, true), cov(u, phi, false), cov(v, phi, false),
                            cov(w, phi, false)};
  for (std::size_t s = 0; s < want.size(); ++s)
    for (int i = 1; i <= 5; ++i) {
      const int k = g_.MAT_CVINV(i);
      // The level passed in is not used: avg and cov go through history_ themselves.
      const double x = want[s](history_[0], k);
      EXPECT_NEAR(r.vars[11 + s][static_cast<std::size_t>(i - 1)], x, 1e-9 * std::fabs(x) + 1e-9) << stats[s] << " node " << i;
    }
}

// Means the statistics file lacks: the velocity's from the current
// velocity (so RMS_u is |u|), the others 0.
TEST_F(ResultStatistics, MeansTheFileLacks) {
  les(" &les NSTART=3, UVW_AVE_RMS_RE=0, AVERAGE_T=1 /\n");
  step(3);
  step(4);
  // The switches go on after the steps were gathered, so result(5) asks for means that the
  // statistics file does not have. cal_statis() is not called for step 5, and f_ still holds the
  // fields of step 4.
  module_les::stat_uvw = 1;
  module_les::stat_rms_p = 1;
  ASSERT_EQ(result(5), 0);
  const ResultFile r = read();
  ASSERT_EQ(r.numVar, 11 + 9 + 2);
  EXPECT_EQ(r.names[20], "RMS_p");
  for (int i = 1; i <= 5; ++i) {
    const std::size_t n = static_cast<std::size_t>(i - 1);
    const int k = g_.MAT_CVINV(i);
    for (int c = 1; c <= 3; ++c) {
      EXPECT_EQ(r.vars[10 + static_cast<std::size_t>(c)][n], f_.VELOCITY(k, c, 1));
      // The mean square counts as 0, and the root of |0 - u * u| is |u|.
      EXPECT_EQ(r.vars[13 + static_cast<std::size_t>(c)][n], std::fabs(f_.VELOCITY(k, c, 1)));
    }
    EXPECT_EQ(r.vars[20][n], 0.0);
    // Step 4 is the only one gathered after NSTART, so the mean is the current temperature itself.
    EXPECT_EQ(r.vars[21][n], f_.TEMPERATURE(k, 1));
  }
}

TEST_F(ResultStatistics, NoStatisticsUpToNstartAndStatisDeletedBefore) {
  les(" &les NSTART=3 /\n");
  write_file("statis", "old");
  ASSERT_EQ(result(2), 0);
  EXPECT_FALSE(std::filesystem::exists("statis"));
  EXPECT_EQ(read().numVar, 11);
  step(3);
  EXPECT_EQ(read().numVar, 11);
  EXPECT_TRUE(read().switches.empty());
  step(4);
  // The first step after NSTART brings the nine velocity statistics, although the group sets
  // nothing but NSTART.
  EXPECT_EQ(read().numVar, 20);
}

}  // namespace
