/*
 * Turns the system clock into the solver's date array and into fixed-width log records. A
 * utl_clock call with mode 0 has to come first, since later calls print the seconds passed since
 * the stored start_time. clock_line and banner_lines only format what they are given, while
 * utl_clock and write_banner fetch the time and write to the log unit.
 */
#include "utl_clock.hpp"

#include <chrono>
#include <ctime>

#include "control/parallel_context.hpp"
#include "control/units.hpp"
#include "runtime/format.hpp"
#include "runtime/units.hpp"

namespace {

bool is_root() { return parallel_context::my_rank == parallel_context::root; }

// Takes the date position counted from 1, so 5 is the hour, and widens it to the integer type
// handed to the formatter.
std::int64_t d(const std::array<int, 8>& date, int i) { return date[static_cast<std::size_t>(i - 1)]; }

}  // namespace

std::array<int, 8> date_and_time() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm lt{};
  localtime_r(&t, &lt);
  // Taken from the same instant as t, so the milliseconds belong to the second stored beside them.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  // The C library counts years from 1900 and months from 0, and gives the UTC offset in seconds:
  // 19800 becomes 330 minutes.
  return {lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, static_cast<int>(lt.tm_gmtoff / 60),
          lt.tm_hour,        lt.tm_min,     lt.tm_sec,  static_cast<int>(ms)};
}

// Reads: the elapsed seconds and the date. Writes: nothing; returns the
// 112-column record "| Wall time : h:mm:ss | Stop in Year: ..." (or Used/Date).
std::string clock_line(int mode, int elapsed, const std::array<int, 8>& date) {
  // For example, 3725 seconds give 1 hour, a rest of 125, then 2 minutes and 5 seconds.
  const int hours = elapsed / 3600;
  const int r = elapsed - 3600 * hours;
  const int minutes = r / 60;
  const int seconds = r - 60 * minutes;
  const bool final_line = mode == 999;
  // The alternative texts are equally long, 13 and 16 characters, so both kinds of line have the
  // same width.
  const std::string fmt = std::string("(2X,'|',10X,'") + (final_line ? " Wall time : " : " Used time : ") +
                          "',I4,':',I2,':',I2,2X,'" + (final_line ? " | Stop in Year:" : " | Date in Year:") +
                          "',I4,2X,'Mon :',I2,2X,'Day :',I2,2X,'Hour:',I2,2X,'Min :',I2,2X,'Sec :',I2,8X,'|')";
  return runtime::fmt::format(fmt, {std::int64_t{hours}, std::int64_t{minutes}, std::int64_t{seconds}, d(date, 1),
                                    d(date, 2), d(date, 3), d(date, 5), d(date, 6), d(date, 7)});
}

std::array<std::string, 9> banner_lines(const std::array<int, 8>& date) {
  // Each record after the empty one is 111 columns wide: 2 blanks, 4 marks, 101 inner columns and
  // 4 marks. A changed title must stay 23 characters long to keep the right edge straight.
  const std::string rule = "  ####" + std::string(101, '#') + "####";
  const std::string blank = "  ####" + std::string(101, ' ') + "####";
  const std::string edge = "  ####" + std::string(39, ' ');
  return {"",
          rule,
          blank,
          edge + " WELCOME TO Kestrovan  " + std::string(39, ' ') + "####",
          edge + " Kestrovan Version 2.0 " + std::string(39, ' ') + "####",
          runtime::fmt::format("(2X,'####',38X,'Year:',I4,2X,'Mon :',I2,2X,'Date:',I2,36X,'####')",
                               {d(date, 1), d(date, 2), d(date, 3)}),
          runtime::fmt::format("(2X,'####',38X,'Hour:',I4,2X,'Min :',I2,2X,'Sec :',I2,36X,'####')",
                               {d(date, 5), d(date, 6), d(date, 7)}),
          blank,
          rule};
}

// Reads: the wall clock and the date. Writes: start_time (mode 0) or the
// clock line on the log unit.
void utl_clock(int mode) {
  utl_clock_data::date = date_and_time();
  const int now = static_cast<int>(std::time(nullptr));
  if (mode == 0) {
    utl_clock_data::start_time = now;
    return;
  }
  // Comes after the mode 0 branch, so every process that calls it stores its date and start time
  // and only the printing is limited to the root.
  if (!is_root()) return;
  runtime::units::write(control::log_unit, clock_line(mode, now - utl_clock_data::start_time, utl_clock_data::date));
}

void write_banner() {
  // There is no rank test here, so each process that calls this writes the banner.
  for (const std::string& line : banner_lines(date_and_time())) runtime::units::write(control::log_unit, line);
}
