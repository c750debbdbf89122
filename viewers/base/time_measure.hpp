// Timing lines of the viewers and of the mesh tools: " START " when a step
// starts and " END time = %f " with its seconds when it ends, each a line of
// its own on standard error. The clock is the steady millisecond tick count,
// read through time_measure::gettimeofday, a routine of this module's own
// that leaves the system's routine of that name alone.
#pragma once

#include <cstdint>

namespace time_measure {

struct TimeValue {
  std::int64_t seconds;
  std::int64_t microseconds;
};

// seconds = ticks / 1000, microseconds = (ticks mod 1000) x 1000; tz is
// ignored.
void gettimeofday(TimeValue* tv, void* tz);
// Seconds since the whole second of the first call.
double TimeNow();
void StartMeasureTime();
// The time since the latest StartMeasureTime.
void EndMeasureTime();

// Module data.
inline double StartTime = 0.0;
inline std::int32_t timeIsInitialized = 0;
inline std::int64_t secondAtInitialization = 0;

}  // namespace time_measure
