/*
 * Fills the solver's size globals from the dimension file. The first n_size_serial call with mode
 * 0 or 1 goes through read_build_sizes, which loads the whole file, has parse_sizes turn the text
 * into build_sizes, and sets build_sizes_read so that later calls reuse the stored values. Mode 0
 * then copies two counts and mode 1 copies the full list into both global sets. Counts, bounds and
 * globals are matched by row number alone, so the name list and the two pointer lists must keep
 * one order.
 */
#include "module_dimension.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <charconv>
#include <cstdint>
#include <map>
#include <sstream>

#include "control/error_stop.hpp"
#include "control/units.hpp"
#include "runtime/ascii.hpp"
#include "runtime/fstr.hpp"
#include "runtime/units.hpp"

namespace module_dimension {

// The row order is also used as bare numbers elsewhere: n_size_serial takes rows 10 and 11, and
// field_sizes and geometry_sizes take rows 6 to 12. A new name in the middle would shift all of
// them.
const std::array<const char*, ncount> count_names = {
    "VRTX", "CELL", "CELB", "FACE", "EDGE",  "CVIN",  "CV",    "ALLCV", "CVFAC", "SSFBC", "COMP",
    "RANS", "MAT",  "IE",   "BCINL", "BCWAL", "BCCYC", "BCOUT", "BCSYM", "BCTCI", "BCTOT"};

namespace {

// Pointers in the row order of count_names, so row i here receives build_sizes.nn[i]; row 13,
// "IE", lands in IEMAX_L.
std::array<int*, ncount> as_read() {
  return {&NVRTX_L, &NCELL_L, &NCELB_L, &NFACE_L, &NEDGE_L, &NCVIN_L, &NCV_L,
          &NALLCV_L, &NCVFAC_L, &NSSFBC_L, &NCOMP_L, &NRANS_L, &NMAT_L, &IEMAX_L,
          &NBCINL_L, &NBCWAL_L, &NBCCYC_L, &NBCOUT_L, &NBCSYM_L, &NBCTCI_L, &NBCTOT_L};
}
std::array<int*, ncount> working() {
  return {&NVRTX, &NCELL, &NCELB, &NFACE, &NEDGE, &NCVIN, &NCV,    &NALLCV, &NCVFAC, &NSSFBC, &NCOMP,
          &NRANS, &NMAT,  &IEMAX, &NBCINL, &NBCWAL, &NBCCYC, &NBCOUT, &NBCSYM, &NBCTCI, &NBCTOT};
}

// Names of the bound and the count of row i ("IE" is MAXIE / NNIE).
std::string mx_name(int i) {
  const std::string n = count_names[static_cast<std::size_t>(i)];
  return n == "IE" ? "MAXIE" : "MX" + n;
}
std::string nn_name(int i) { return "NN" + std::string(count_names[static_cast<std::size_t>(i)]); }

// The carriage return is stripped at the end only, which lets the last value of a line with CR LF
// ending still parse as a number.
std::string upper_trimmed(std::string_view s) {
  const std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  const std::size_t e = s.find_last_not_of(" \t\r");
  std::string r(s.substr(b, e - b + 1));
  for (char& c : r) c = runtime::ascii::to_upper(c);
  return r;
}

// Reads: the declaration lines "INTEGER,PARAMETER :: NAME = value, NAME = value".
// Writes: every name and value found; false with `fault` on a value that is
// not a 32-bit integer.
bool scan_declarations(const std::string& text, std::map<std::string, int>& values, std::string& fault) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // The comment is cut off before "::" is looked for, so a declaration that is commented out
    // adds no values.
    const std::size_t bang = line.find('!');
    if (bang != std::string::npos) line.resize(bang);
    const std::size_t colons = line.find("::");
    if (colons == std::string::npos) continue;
    std::istringstream items(line.substr(colons + 2));
    std::string item;
    while (std::getline(items, item, ',')) {
      const std::size_t eq = item.find('=');
      if (eq == std::string::npos) continue;
      const std::string name = upper_trimmed(std::string_view(item).substr(0, eq));
      const std::string value = upper_trimmed(std::string_view(item).substr(eq + 1));
      int v = 0;
      const auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
      // The number must use up the whole value: "120" passes, while "12.5", an empty value or one
      // beyond the int range is a fault.
      if (ec != std::errc() || p != value.data() + value.size()) {
        fault = "bad value of " + name + ": " + value;
        return false;
      }
      // A name declared twice keeps its last value.
      values[name] = v;
    }
  }
  return true;
}

// Ends the run: the fault line and the error stop.
[[noreturn]] void size_file_fault(const std::string& what) {
  runtime::units::list(control::err_unit, "ERR: file: ", serial_file, " ", what);
  error_stop(1, "module_dimension/n_size_serial");
}

void read_build_sizes() {
  if (build_sizes_read) return;
  // Cleared first so that a value left by an earlier call is not reported as the reason; 2 stands
  // in when fopen sets none.
  errno = 0;
  std::FILE* f = std::fopen(serial_file, "rb");
  if (f == nullptr) {
    const int iostat = errno != 0 ? errno : 2;
    runtime::units::list(control::err_unit, "ERR: file: ", serial_file, " open error");
    runtime::units::list(control::err_unit, "iostat =", iostat);
    error_stop(1, "module_dimension/n_size_serial");
  }
  std::string text;
  char buf[4096];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  const std::string fault = parse_sizes(text, build_sizes);
  if (!fault.empty()) size_file_fault(fault);
  build_sizes_read = true;
}

}  // namespace

// Stops at the first fault in row order, so out may then be partly filled. Names in the text that
// match no row are ignored.
std::string parse_sizes(const std::string& text, BuildSizes& out) {
  std::map<std::string, int> values;
  std::string fault;
  if (!scan_declarations(text, values, fault)) return fault;
  for (int i = 0; i < ncount; ++i) {
    const std::string nn = nn_name(i);
    const std::string mx = mx_name(i);
    const auto n = values.find(nn);
    if (n == values.end()) return "lack of data : " + nn;
    if (n->second < 0) return nn + " must be >= 0";
    const auto m = values.find(mx);
    out.nn[static_cast<std::size_t>(i)] = n->second;
    // The count is required but the bound is optional. Without a bound, a count of 0 gives 1 and a
    // count of 50 gives 50; a bound that is present is taken as it stands and must reach the
    // count.
    out.mx[static_cast<std::size_t>(i)] = m == values.end() ? std::max(n->second, 1) : m->second;
    if (out.mx[static_cast<std::size_t>(i)] < n->second) return mx + " must be >= " + nn;
  }
  return {};
}

void n_size_serial(int mode) {
  // Tested before the read, so another mode never touches the file.
  if (mode != 0 && mode != 1) return;
  read_build_sizes();
  if (mode == 0) {
    // Rows 11 and 10 are "RANS" and "COMP"; the other counts and the _L set keep their values in
    // this mode.
    NRANS = build_sizes.nn[11];
    NCOMP = build_sizes.nn[10];
    return;
  }
  const auto r = as_read();
  const auto w = working();
  for (std::size_t i = 0; i < ncount; ++i) *r[i] = *w[i] = build_sizes.nn[i];
}

// Clearing the flag along with the values makes the next n_size_serial call read the file again.
void reset() {
  for (int* p : as_read()) *p = 0;
  for (int* p : working()) *p = 0;
  build_sizes = {};
  build_sizes_read = false;
}

}  // namespace module_dimension
