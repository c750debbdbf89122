// The delivered initial field: a turbulent channel-flow start in
// materials 1 and 2, the mean velocity from the wall law in wall units
// with a random part scaled by the profile table's column 4.
#include <array>
#include <cmath>
#include <fstream>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "control/error_stop.hpp"
#include "control/units.hpp"
#include "runtime/format_input.hpp"
#include "runtime/units.hpp"
#include "src_main/driver/utl_random.hpp"
#include "src_main/user/user_hooks.hpp"

namespace solver {

namespace {

using runtime::units::list;

constexpr const char* table_file = "dns1200.dat";
constexpr int max_rows = 128;

// The profile table, loaded at the first call of material 1 or 2 and kept
// for the run: rows 1..n of the columns c1..c7 (column 2 the rows' y+ in
// ascending order).
struct ProfileTable {
  bool loaded = false;
  int n = 0;
  std::array<std::array<double, 7>, max_rows> c{};
  double at(int j, int col) const { return c[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(col - 1)]; }
};
ProfileTable table;

[[noreturn]] void unreadable() {
  const int eu = control::err_unit;
  list(eu, "### error : file read error");
  list(eu, "file name = ", table_file);
  list(eu, "it must hold the row count, then per row an integer and seven reals");
  error_stop(1, "usr_initial");
}

// The values of a list-directed text, separated by blanks, commas and line
// ends.
std::vector<std::string> values_of(std::istream& in) {
  std::vector<std::string> v;
  std::string token;
  char ch = 0;
  while (in.get(ch)) {
    if (ch == ' ' || ch == ',' || ch == '\t' || ch == '\n' || ch == '\r') {
      if (!token.empty()) v.push_back(token);
      token.clear();
    } else {
      token += ch;
    }
  }
  if (!token.empty()) v.push_back(token);
  return v;
}

// Reads "dns1200.dat": n from its first line, then n rows of an integer
// (not kept) and c1..c7 from the lines after it; writes c1..c4 of every
// row on standard output. A missing or unreadable file, or n outside
// 1..128, ends the run through the error stop.
void load_table() {
  const int eu = control::err_unit;
  std::ifstream in(table_file);
  if (!in) {
    list(eu, "### error : file error");
    list(eu, "lack of profile file ", table_file);
    error_stop(1, "usr_initial");
  }
  std::string first;
  std::getline(in, first);
  std::istringstream head(first);
  const std::vector<std::string> count = values_of(head);
  const std::optional<std::int64_t> n = count.empty() ? std::nullopt : runtime::fmt::read_I(count[0]);
  if (!n) unreadable();
  if (*n < 1 || *n > max_rows) {
    list(eu, "### error : data error");
    list(eu, "no. of rows in dns1200.dat =", static_cast<std::int32_t>(std::clamp<std::int64_t>(*n, INT32_MIN, INT32_MAX)));
    list(eu, "it must be >= 1 and <= 128");
    error_stop(1, "usr_initial");
  }
  table.n = static_cast<int>(*n);
  const std::vector<std::string> v = values_of(in);
  if (v.size() < static_cast<std::size_t>(8 * table.n)) unreadable();
  for (int j = 0; j < table.n; ++j) {
    const std::size_t row = static_cast<std::size_t>(8 * j);
    if (!runtime::fmt::read_I(v[row])) unreadable();
    for (int k = 0; k < 7; ++k) {
      const std::optional<double> x = runtime::fmt::read_F(v[row + 1 + static_cast<std::size_t>(k)], 0);
      if (!x) unreadable();
      table.c[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)] = *x;
    }
  }
  for (int j = 1; j <= table.n; ++j)
    list(runtime::units::console, table.at(j, 1), table.at(j, 2), table.at(j, 3), table.at(j, 4));
  table.loaded = true;
}

// The table row of y+: the first, the last beyond the ends, else the
// first row j whose c2 bracket y+ with row j + 1.
int row_of(double yplus) {
  const int n = table.n;
  if (yplus <= table.at(1, 2)) return 1;
  if (yplus >= table.at(n, 2)) return n;
  for (int j = 1; j <= n - 1; ++j)
    if ((table.at(j, 2) - yplus) * (table.at(j + 1, 2) - yplus) <= 0.0) return j;
  return n;
}

}  // namespace

// Reads the wall distance, the table and the generator (one draw per
// call). Sets, for material 1, w and for material 2, v to
// U 0.11 / 21.429388841799984 with U = u+ + 7 c4(j) (2 r - 1), where
// y+ = distance 585.08406439 / 0.075 (material 1) or 849.53074699 / 0.025
// (material 2), u+ = y+ below 11.635 (in single precision), else
// 2.5 ln y+ + 5.5. Other materials are left as they are.
void usr_initial(int /*vertex*/, int IMAT, int /*NCOMP*/, int /*NRANS*/, int /*START*/, double /*time*/,
                 double /*x*/, double /*y*/, double /*z*/, double walldist, double /*volume*/, double& /*u*/,
                 double& v, double& w, double& /*p*/, double& /*rho*/, std::span<double> /*ys*/, double& /*T*/,
                 std::span<double> /*aks*/) {
  if (IMAT != 1 && IMAT != 2) return;
  if (!table.loaded) load_table();
  const double yplus = IMAT == 1 ? walldist * 585.08406439 / 0.075 : walldist * 849.53074699 / 0.025;
  const double uplus = yplus < 11.635000228881836 ? yplus : 2.5 * std::log(yplus) + 5.5;
  double r = 0.0;
  utl_random(r);
  const double U = uplus + 7 * table.at(row_of(yplus), 4) * (2 * r - 1);
  if (IMAT == 1) w = U * 0.11 / 21.429388841799984;
  else v = U * 0.11 / 21.429388841799984;
}

void reset_usr_initial() { table = {}; }

}  // namespace solver
