// Timing lines: " START " then " END time = %f ", each a line of its own on
// standard error; nested pairs report from the latest start.
#include "viewers/base/time_measure.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace time_measure;

// " END time = " and a non-negative "%f" (six decimals), then a blank.
bool IsEndLine(const std::string& line) {
  const std::string head = " END time = ";
  if (line.rfind(head, 0) != 0 || line.size() < head.size() + 9 || line.back() != ' ') return false;
  const std::string number = line.substr(head.size(), line.size() - head.size() - 1);
  char* end = nullptr;
  const double seconds = std::strtod(number.c_str(), &end);
  return *end == '\0' && seconds >= 0 && number.size() > 7 && number[number.size() - 7] == '.';
}

TEST(TimeMeasure, PairsWriteStartThenTheSecondsSinceTheLatestStart) {
  ::testing::internal::CaptureStderr();
  StartMeasureTime();
  const double outer = StartTime;
  StartMeasureTime();
  EndMeasureTime();
  EndMeasureTime();
  const std::string err = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(err.back(), '\n');
  std::vector<std::string> lines;
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u) << err;
  EXPECT_EQ(lines[0], " START ");
  EXPECT_EQ(lines[1], " START ");
  EXPECT_TRUE(IsEndLine(lines[2])) << lines[2];
  EXPECT_TRUE(IsEndLine(lines[3])) << lines[3];
  EXPECT_GE(StartTime, outer);
}

TEST(TimeMeasure, TheClockCountsFromTheWholeSecondOfItsFirstReading) {
  const double t0 = TimeNow();
  ASSERT_EQ(timeIsInitialized, 1);
  TimeValue now{};
  gettimeofday(&now, nullptr);
  EXPECT_EQ(now.microseconds % 1000, 0);  // milliseconds only
  EXPECT_LT(now.microseconds, 1000000);
  EXPECT_GE(TimeNow(), t0);
  EXPECT_LT(t0, static_cast<double>(now.seconds - secondAtInitialization) + 1.0);
  EXPECT_GE(t0, 0.0);
}

}  // namespace
