// Transfers of the record routines: words, comments, comment lines and runs
// of values, in the ASCII form (fixed edit descriptors, several values to a
// line) or the unformatted form (all values of a call in one record).
#include <algorithm>
#include <array>
#include <type_traits>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "gf_records.hpp"
#include "gf_unit.hpp"
#include "runtime/format.hpp"
#include "runtime/format_input.hpp"

namespace gf {
namespace {

using detail::Unit;

// The ASCII shape of each kind of value: "(6I12)", "(5(1PE14.6))", "(5(1PE22.14))".
template <class T>
struct Text;
// Six fields of 12 columns, 72 characters to a full line. The reader cuts lines by the same width
// and count, so a change here alters both directions and makes existing ASCII files unreadable.
template <>
struct Text<std::int32_t> {
  static constexpr int per_line = 6;
  static constexpr int width = 12;
  static std::string field(std::int32_t v) { return runtime::fmt::I(v, width); }
};
// Five fields of 14 columns, 70 characters to a full line; digits serves the writer and also
// parse_field.
template <>
struct Text<float> {
  static constexpr int per_line = 5;
  static constexpr int width = 14;
  static constexpr int digits = 6;
  static std::string field(float v) { return runtime::fmt::PE(v, width, digits, 1); }
};
// Five fields of 22 columns, 110 characters to a full line, so a reader must not assume that float
// and double lines look alike.
template <>
struct Text<double> {
  static constexpr int per_line = 5;
  static constexpr int width = 22;
  static constexpr int digits = 14;
  static std::string field(double v) { return runtime::fmt::PE(v, width, digits, 1); }
};

// Whether a real field carries an exponent; without one the scale factor 1P
// divides the value read by 10, as formatted input does.
bool has_exponent(std::string_view f) {
  // Blanks go first, so that position 0 below is the first real character of the number.
  std::string s;
  for (char c : f)
    if (c != ' ') s.push_back(c);
  if (s.find_first_of("EeDdQq") != std::string::npos) return true;
  // The search starts at 1 to pass over the number's own sign: "-1.5" has no exponent, while
  // "1.5-3" has one written without a letter.
  return s.find_first_of("+-", 1) != std::string::npos;
}

template <class T>
std::optional<T> parse_field(std::string_view f) {
  if constexpr (std::is_same_v<T, std::int32_t>) {
    const std::optional<std::int64_t> v = runtime::fmt::read_I(f);
    // The value is parsed in 64 bits, so a field such as 3000000000 is refused here instead of
    // wrapping in the cast.
    if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
      return std::nullopt;
    return static_cast<std::int32_t>(*v);
  } else {
    std::optional<double> v = runtime::fmt::read_F(f, Text<T>::digits);
    if (!v) return std::nullopt;
    // "2.5" is thus stored as 0.25 and "2.5E+00" as 2.5. The writer's fields carry an exponent and
    // are not affected; fields typed by hand may be.
    if (!has_exponent(f)) *v /= 10.0;
    return static_cast<T>(*v);
  }
}

// Where value k of a transfer lives: component k % ncomp of item k / ncomp,
// in list columns or in a table column of leading dimension ld. No columns:
// the values are read and dropped.
template <class T>
struct Access {
  std::array<T*, 3> col{};
  std::int64_t ncomp = 1;
  std::int64_t ld = 0;  // 0: list columns
  T* at(std::int64_t k) const {
    // The null result is how a skip works: the readers still parse each value but store nothing.
    if (col[0] == nullptr) return nullptr;
    const std::int64_t item = k / ncomp;
    const std::int64_t comp = k % ncomp;
    // For pairs in list columns, k = 5 is item 2, component 1, so b[2]. For a table with ncomp 4
    // and ld 8, k = 5 is column 1, component 1, at offset 9; the 4 unused places of each column
    // are stepped over.
    return ld == 0 ? col[static_cast<std::size_t>(comp)] + item : col[0] + item * ld + comp;
  }
};

template <class T>
void write_text(Unit& u, std::int64_t n, const Access<T>& a) {
  std::string line;
  for (std::int64_t k = 0; k < n; ++k) {
    line += Text<T>::field(*a.at(k));
    // Seven integers make a line of 6 and a line of 1; twelve make two lines and no empty third,
    // since the buffer is clear when the loop ends.
    if ((k + 1) % Text<T>::per_line == 0) {
      detail::write_line(u, line);
      line.clear();
    }
  }
  // A transfer of no values still writes its (empty) line.
  if (!line.empty() || n == 0) detail::write_line(u, line);
}

template <class T>
void read_text(Unit& u, std::int64_t n, const Access<T>& a) {
  std::string line;
  std::int64_t k = 0;
  // The body runs before the test, so a transfer of no values still takes one line, the partner of
  // the empty line write_text puts out. Without it the next element would be read one line too
  // early.
  do {
    if (!detail::read_line(u, line)) detail::io_fail("end of file " + u.path);
    for (int f = 0; f < Text<T>::per_line && k < n; ++f, ++k) {
      // Fields are found by column, not by separators, so a value shifted by one blank is cut in
      // the wrong place.
      const std::size_t at = static_cast<std::size_t>(f) * Text<T>::width;
      std::string field = at < line.size() ? line.substr(at, Text<T>::width) : std::string();
      // A line that ends early, for example with its trailing blanks stripped, is treated as if
      // blanks followed; parse_field then decides what a blank field means.
      field.resize(Text<T>::width, ' ');
      const std::optional<T> v = parse_field<T>(field);
      if (!v)
        detail::io_fail("bad value \"" + field + "\" in line " + std::to_string(u.count) + " of file " + u.path);
      if (T* p = a.at(k)) *p = *v;
    }
  } while (k < n);
}

template <class T>
void write_unformatted(Unit& u, std::int64_t n, const Access<T>& a) {
  runtime::RecordBuilder b;
  // The values of a call share one record even when n is 0, so the reader must ask for them with
  // one matching call.
  for (std::int64_t k = 0; k < n; ++k) b << *a.at(k);
  detail::write_record(u, b);
}

template <class T>
void read_unformatted(Unit& u, std::int64_t n, const Access<T>& a) {
  std::vector<std::byte> rec;
  // The last argument is the soft flag that rw_chars also passes; false here, because a missing
  // record of values may not go unnoticed.
  detail::read_record(u, rec, false);
  runtime::RecordParser p(rec);
  for (std::int64_t k = 0; k < n; ++k) {
    T v{};
    // A record with too few values is fatal, but one with more is accepted and its remainder
    // ignored.
    if (!p.get(v))
      detail::io_fail("record " + std::to_string(u.count) + " of file " + u.path + " holds fewer than " +
                      std::to_string(n) + " values");
    if (T* q = a.at(k)) *q = v;
  }
}

template <class T>
void transfer(int idir, int iform, int iunit, std::int64_t n, const Access<T>& a) {
  // A skip is mapped to the read direction, since it moves the file on just as a read does. The
  // callers have checked direction and form by now, so a refused call never gets as far as the
  // unit.
  Unit& u = detail::connected_unit(iunit, iform, idir == dir_write ? dir_write : dir_read);
  if (iform == form_ascii)
    idir == dir_write ? write_text(u, n, a) : read_text(u, n, a);
  else
    idir == dir_write ? write_unformatted(u, n, a) : read_unformatted(u, n, a);
}

bool valid_form(int iform) { return iform == form_ascii || iform == form_unformat; }

// num items of one to three components, each component in its own array.
template <class T>
void rw_list(int idir, int iform, int iunit, int ndim, int num, std::initializer_list<std::span<T>> cols,
             int& ierr) {
  if (idir != dir_read && idir != dir_write) {
    ierr = 1;
    return;
  }
  // A negative num counts as 0 and passes on as an empty transfer, which still writes or reads a
  // line or record.
  const std::int64_t n = std::max(num, 0);
  bool fits = num <= ndim;
  // Each component array must hold n items on its own; the sizes are not added up.
  for (const std::span<T>& c : cols) fits = fits && n <= static_cast<std::int64_t>(c.size());
  if (!fits || !valid_form(iform)) {
    ierr = 1;
    return;
  }
  ierr = 0;
  Access<T> a;
  std::size_t i = 0;
  // Access has room for three columns, which is the most the callers below pass.
  for (const std::span<T>& c : cols) a.col[i++] = c.data();
  a.ncomp = static_cast<std::int64_t>(cols.size());
  transfer(idir, iform, iunit, n * a.ncomp, a);
}

// num columns of ncomp values of a table of leading dimension ld.
template <class T>
void rw_table(int idir, int iform, int iunit, int ndim, int ld, int num, int ncomp, std::span<T> t,
              int& ierr) {
  if (idir != dir_skip && idir != dir_read && idir != dir_write) {
    ierr = 1;
    return;
  }
  // Widened before multiplying, so large tables do not overflow int; a count of 0 or less on
  // either side gives an empty transfer.
  const std::int64_t n = num > 0 && ncomp > 0 ? std::int64_t{num} * ncomp : 0;
  // Skipping touches no table, so only reads and writes are held to it.
  if (idir != dir_skip) {
    bool fits = num <= ndim;
    // The last column needs just its ncomp values, not the full ld: with ld 8, num 3 and ncomp 4
    // the span must hold 8 * 2 + 4 = 20 elements, not 24.
    if (n > 0)
      fits = fits && ncomp <= ld &&
             std::int64_t{ld} * (num - 1) + ncomp <= static_cast<std::int64_t>(t.size());
    if (!fits) {
      ierr = 1;
      return;
    }
  }
  if (!valid_form(iform)) {
    ierr = 1;
    return;
  }
  ierr = 0;
  Access<T> a;
  // Left null for a skip, which makes Access::at drop the values, so the caller may pass an empty
  // span.
  if (idir != dir_skip) a.col[0] = t.data();
  // Keeps the division in Access::at away from zero.
  a.ncomp = std::max(ncomp, 1);
  // An ld of 0 would select list columns in Access::at, so a table's is at least 1.
  a.ld = std::max(ld, 1);
  transfer(idir, iform, iunit, n, a);
}

// One character element. A word read that fails (soft) leaves the field as it was.
template <std::size_t N>
void rw_chars(int idir, int iform, int iunit, runtime::fstr<N>& s, bool soft, int& ierr) {
  if ((idir != dir_read && idir != dir_write) || !valid_form(iform)) {
    ierr = 1;
    return;
  }
  ierr = 0;
  Unit& u = detail::connected_unit(iunit, iform, idir);
  if (idir == dir_write) {
    if (iform == form_ascii) {
      detail::write_line(u, s.view());
    } else {
      runtime::RecordBuilder b;
      b << s;
      detail::write_record(u, b);
    }
    return;
  }
  if (iform == form_ascii) {
    std::string line;
    if (!detail::read_line(u, line)) {
      // ierr is already 0 here, so the caller learns of the failure only by finding the word
      // unchanged; it should set the word to a known value before the call.
      if (soft) return;
      detail::io_fail("end of file " + u.path);
    }
    s = line;
    return;
  }
  std::vector<std::byte> rec;
  if (!detail::read_record(u, rec, soft)) return;
  runtime::RecordParser p(rec);
  // A record of fewer than N characters ends the program for comments and comment lines, while a
  // soft read returns quietly.
  if (!p.get(s) && !soft)
    detail::io_fail("record " + std::to_string(u.count) + " of file " + u.path + " is shorter than " +
                    std::to_string(N) + " characters");
}

}  // namespace

// The one soft element: a header word may be looked for where the file has already ended.
void gf_rw_keyword(int idir, int iform, int iunit, word8& word, int& ierr) {
  rw_chars(idir, iform, iunit, word, true, ierr);
}
void gf_rw_comment(int idir, int iform, int iunit, comment30& comment, int& ierr) {
  rw_chars(idir, iform, iunit, comment, false, ierr);
}
void gf_rw_title(int idir, int iform, int iunit, line60& line, int& ierr) {
  rw_chars(idir, iform, iunit, line, false, ierr);
}

// The typed entry points only pick the value type and bundle the arrays; the checks and the order
// of values come from rw_list, which takes the component count from the length of the braced list.
void gf_rw_int(int idir, int iform, int iunit, int ndim, int num, std::span<std::int32_t> a, int& ierr) {
  rw_list(idir, iform, iunit, ndim, num, {a}, ierr);
}
void gf_rw_flt(int idir, int iform, int iunit, int ndim, int num, std::span<float> a, int& ierr) {
  rw_list(idir, iform, iunit, ndim, num, {a}, ierr);
}
void gf_rw_dbl(int idir, int iform, int iunit, int ndim, int num, std::span<double> a, int& ierr) {
  rw_list(idir, iform, iunit, ndim, num, {a}, ierr);
}
void gf_rw_int2(int idir, int iform, int iunit, int ndim, int num, std::span<std::int32_t> a,
                std::span<std::int32_t> b, int& ierr) {
  rw_list(idir, iform, iunit, ndim, num, {a, b}, ierr);
}
void gf_rw_flt2(int idir, int iform, int iunit, int ndim, int num, std::span<float> a, std::span<float> b,
                int& ierr) {
  rw_list(idir, iform, iunit, ndim, num, {a, b}, ierr);
}
void gf_rw_dbl2(int idir, int iform, int iunit, int ndim, int num, std::span<double> a, std::span<double> b,
                int& ierr) {
  rw_list(idir, iform, iunit, ndim, num, {a, b}, ierr);
}
// Values go item by item, a(1), b(1), c(1), a(2) and so on, so two triples fill exactly one ASCII
// line of six integers.
void gf_rw_int3(int idir, int iform, int iunit, int ndim, int num, std::span<std::int32_t> a,
                std::span<std::int32_t> b, std::span<std::int32_t> c, int& ierr) {
  rw_list(idir, iform, iunit, ndim, num, {a, b, c}, ierr);
}
void gf_rw_flt3(int idir, int iform, int iunit, int ndim, int num, std::span<float> a, std::span<float> b,
                std::span<float> c, int& ierr) {
  rw_list(idir, iform, iunit, ndim, num, {a, b, c}, ierr);
}
void gf_rw_dbl3(int idir, int iform, int iunit, int ndim, int num, std::span<double> a, std::span<double> b,
                std::span<double> c, int& ierr) {
  rw_list(idir, iform, iunit, ndim, num, {a, b, c}, ierr);
}
// The table forms go through rw_table and are the only ones to accept dir_skip. Lines are filled
// without regard to columns: two columns of 4 integers give a line of 6 and a line of 2.
void gf_rw_int2d(int idir, int iform, int iunit, int ndim, int ld, int num, int ncomp,
                 std::span<std::int32_t> t, int& ierr) {
  rw_table(idir, iform, iunit, ndim, ld, num, ncomp, t, ierr);
}
void gf_rw_flt2d(int idir, int iform, int iunit, int ndim, int ld, int num, int ncomp, std::span<float> t,
                 int& ierr) {
  rw_table(idir, iform, iunit, ndim, ld, num, ncomp, t, ierr);
}
void gf_rw_dbl2d(int idir, int iform, int iunit, int ndim, int ld, int num, int ncomp, std::span<double> t,
                 int& ierr) {
  rw_table(idir, iform, iunit, ndim, ld, num, ncomp, t, ierr);
}

}  // namespace gf
