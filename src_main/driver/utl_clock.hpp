// Wall clock, date lines and the start banner of the solver.
#pragma once

#include <array>
#include <string>

namespace utl_clock_data {
// Wall-clock seconds at the start (mode 0).
inline int start_time = 0;
// year, month, day, UTC offset (minutes), hour, minute, second, millisecond
inline std::array<int, 8> date{};
}  // namespace utl_clock_data

// mode 0 stores the start time; 999 writes the "Wall time" line, any other
// mode the "Used time" line (root process only, on the log unit).
void utl_clock(int mode);
// The nine banner records on the log unit.
void write_banner();

// The clock line for an elapsed time in seconds and a date array.
std::string clock_line(int mode, int elapsed, const std::array<int, 8>& date);
// The banner records (the first is the empty record).
std::array<std::string, 9> banner_lines(const std::array<int, 8>& date);
// The date array of the current local time.
std::array<int, 8> date_and_time();
