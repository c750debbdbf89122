/*
 * Prints two-dimensional arrays as text on the console, by columns or by rows. The four public
 * functions only choose the layout, the gap and the ruler; the templates dump_columns and
 * dump_rows do the work for both element types through the value overloads. Extents are checked
 * before anything is printed, and an exception is thrown if they do not fit the array. Element (i,
 * j), counted from 0, lies at j * m + i in both layouts.
 */
#include "dbg_dump.hpp"

#include <stdexcept>
#include <string>

#include "control/module_debug.hpp"
#include "runtime/format.hpp"
#include "runtime/units.hpp"

namespace {

namespace fmt = runtime::fmt;
constexpr int out = runtime::units::console;

std::string value(std::int32_t v) { return fmt::I(v, 10); }
std::string value(double v) { return fmt::PE(v, 12, 5, 1); }

template <class T>
void check_extents(std::span<const T> a, std::int64_t m, std::int64_t n) {
  // Divides instead of forming m * n, which could overflow. For 10 elements and m = 4, n may be at
  // most 2; with m = 0 any n that is not negative passes.
  if (m < 0 || n < 0 || (m > 0 && n > static_cast<std::int64_t>(a.size()) / m))
    throw std::invalid_argument("array dump: extents beyond the array");
}

void header(std::string_view label) {
  runtime::units::write(out, "array " + std::string(label) + " : iter =" + fmt::I(dbg_dump_iter, 10) +
                                 ", time =" + fmt::PE(dbg_dump_time, 12, 5, 1));
}

// Column layout; integers follow one another, each real is followed by one
// blank.
template <class T>
void dump_columns(std::string_view label, std::span<const T> a, std::int64_t m, std::int64_t n,
                  std::string_view gap) {
  check_extents(a, m, n);
  header(label);
  // With m or n at 0 only the header and the closing empty line appear.
  for (std::int64_t j = 0; m > 0 && j < n; ++j) {
    std::string line = fmt::I(j + 1, 10) + ":";
    for (std::int64_t i = 0; i < m; ++i) {
      // The full line goes out only when another value follows, so m = 10 gives one line and m =
      // 25 gives three. The continuation indent has the width of the column number.
      if (i > 0 && i % 10 == 0) {
        runtime::units::write(out, line);
        line = std::string(10, ' ') + ":";
      }
      line += value(a[static_cast<std::size_t>(j * m + i)]);
      line += gap;
    }
    runtime::units::write(out, line);
  }
  runtime::units::write(out, "");
}

// Row layout: row i of the (m, n) array holds a(i, 1), ..., a(i, n).
template <class T>
void dump_rows(std::string_view label, std::span<const T> a, std::int64_t m, std::int64_t n,
               const std::string& ruler) {
  check_extents(a, m, n);
  // The header is repeated for each row, so an array without rows or columns prints just the empty
  // line.
  for (std::int64_t i = 0; n > 0 && i < m; ++i) {
    header(label);
    runtime::units::write(out, "N = " + fmt::I(i + 1, 4));
    runtime::units::write(out, ruler);
    runtime::units::write(out, "-----" + std::string(10 * 11, '-'));
    for (std::int64_t j0 = 0; j0 < n; j0 += 10) {
      // The label is the number of columns already printed: add the ruler's number to get the
      // column, so label 10 under ruler number 3 is column 13.
      std::string line = fmt::I(j0, 4) + ":";
      for (std::int64_t j = j0; j < std::min(n, j0 + 10); ++j)
        line += value(a[static_cast<std::size_t>(j * m + i)]) + " ";
      runtime::units::write(out, line);
    }
  }
  runtime::units::write(out, "");
}

std::string ruler(int lead, int width) {
  std::string r(static_cast<std::size_t>(lead), ' ');
  for (int k = 1; k <= 10; ++k) r += fmt::I(k, width) + " ";
  return r;
}

}  // namespace

void dbg_dump_iary2(std::string_view label, std::span<const std::int32_t> a, std::int64_t m, std::int64_t n) {
  dump_columns(label, a, m, n, "");
}

void dbg_dump_rary2(std::string_view label, std::span<const double> a, std::int64_t m, std::int64_t n) {
  dump_columns(label, a, m, n, " ");
}

void dbg_dump_iary1(std::string_view label, std::span<const std::int32_t> a, std::int64_t m, std::int64_t n) {
  // The lead of 5 matches the four-digit label and its colon, which puts the ruler's numbers over
  // the integers.
  dump_rows(label, a, m, n, ruler(5, 10));
}

void dbg_dump_rary1(std::string_view label, std::span<const double> a, std::int64_t m, std::int64_t n) {
  dump_rows(label, a, m, n, ruler(0, 12));
}

// The range test comes first, so a k outside the table gives false without indexing it.
bool debug_on(int k) { return k >= 1 && k <= module_debug::nswitch && module_debug::debug_switch(k) != 0; }
