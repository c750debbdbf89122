/*
 * Measures elapsed time between a start and an end call, which share StartTime; a second start
 * before the end replaces the first.
 */
#include "time_measure.hpp"

#include <chrono>
#include <cstdio>

namespace time_measure {

void gettimeofday(TimeValue* tv, void* /*tz*/) {
  const std::int64_t ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
  tv->seconds = ticks / 1000;
  // 12345 ticks become 12 seconds and 345000 microseconds.
  tv->microseconds = (ticks % 1000) * 1000;
}

double TimeNow() {
  TimeValue tv{};
  gettimeofday(&tv, nullptr);
  if (!timeIsInitialized) {
    // Only whole seconds are taken off, so a first call at 12.345 returns 0.345, not 0.
    secondAtInitialization = tv.seconds;
    timeIsInitialized = 1;
  }
  return static_cast<double>(tv.seconds - secondAtInitialization) +
         static_cast<double>(tv.microseconds) * 1e-6;
}

void StartMeasureTime() {
  std::fprintf(stderr, " START \n");
  StartTime = TimeNow();
}

void EndMeasureTime() { std::fprintf(stderr, " END time = %f \n", TimeNow() - StartTime); }

}  // namespace time_measure
