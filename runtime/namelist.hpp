// Namelist input over an in-memory copy of a text file, with a cursor.
//
// A group is found from the cursor: "&NAME" (or "$NAME") with NAME matched
// whole and without regard to case; it ends at "/", "&END" or "$END".
// Statuses: 0 success; below 0 when the text ends before the group starts;
// above 0 when the group cannot be read (unknown key, bad value, subscript out
// of range, too many values, or the text ends inside the group). After a bad
// group the cursor stands past that group's end; values assigned before the
// bad item are kept.
//
// Values are read as the GNU Fortran runtime reads them: separators, "r*v"
// and "r*" repeats, null values, "!" comments; KEY(i)=, KEY(i,j)= and
// sections KEY(a:b:s,...)=. A key subscripted by single indices only, such as
// B(2,3)=, takes its values for the section B(2:,3:) (the GNU extension).
// A character key takes a substring, alone or after its subscripts:
// C(2:4)=, NAMES(3)(1:2)=.
// A character value must be quoted unless it starts with a digit or follows
// "r*" (elsewhere an unquoted word makes the group bad). Between groups any
// text is ignored; a group of another name is skipped to its end, past
// quoted strings and comments (a quote inside an unquoted word, as in a'b,
// belongs to the word). A "&NAME" where a key is expected ends the
// group in error, and the next read starts at that "&NAME". After a group
// the cursor stands just past its "/" or "&END", so the next read may find a
// group on the same line.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fstr.hpp"
#include "logical.hpp"

namespace runtime {

// Status values, as the GNU Fortran runtime reports them.
inline constexpr int nml_status_end = -1;
// A bad group (the runtime's "bad value" status, used for every failure of a
// group; the runtime reports -1 for a group the file ends inside, we do not).
inline constexpr int nml_status_bad = 5010;

// The keys of one group, bound to the variables a read fills.
class NamelistGroup {
 public:
  enum class Type { i32, r32, r64, l4, chr };

  struct Binding {
    std::string key;          // upper case
    Type type;
    void* data;               // first element
    std::size_t width;        // character width (chr only)
    int rank;                 // 0 scalar, 1 or 2
    std::int64_t extent[2];   // extents (rank >= 1)
    std::int64_t lbound[2];   // lower bounds (rank >= 1)
  };

  explicit NamelistGroup(std::string name);
  const std::string& name() const { return name_; }
  const std::vector<Binding>& bindings() const { return keys_; }

  // Scalars.
  void bind(std::string_view key, std::int32_t& v);
  void bind(std::string_view key, float& v);
  void bind(std::string_view key, double& v);
  void bind(std::string_view key, logical4& v);
  void bind(std::string_view key, CharField v);
  template <std::size_t N>
  void bind(std::string_view key, fstr<N>& v) { bind(key, v.field()); }

  // 1-D arrays (contiguous), lower bound lb.
  void bind(std::string_view key, std::span<std::int32_t> v, std::int64_t lb = 1);
  void bind(std::string_view key, std::span<float> v, std::int64_t lb = 1);
  void bind(std::string_view key, std::span<double> v, std::int64_t lb = 1);
  void bind(std::string_view key, std::span<logical4> v, std::int64_t lb = 1);
  template <std::size_t N>
  void bind(std::string_view key, std::span<fstr<N>> v, std::int64_t lb = 1) {
    static_assert(sizeof(fstr<N>) == N, "fields of an array lie side by side");
    add({std::string(key), Type::chr, v.data(), N, 1, {static_cast<std::int64_t>(v.size()), 1}, {lb, 1}});
  }

  // 2-D arrays in column-major order: element (i, j) at (i-lb1) + (j-lb2)*n1.
  void bind2(std::string_view key, std::span<std::int32_t> v, std::int64_t n1, std::int64_t n2,
             std::int64_t lb1 = 1, std::int64_t lb2 = 1);
  void bind2(std::string_view key, std::span<float> v, std::int64_t n1, std::int64_t n2,
             std::int64_t lb1 = 1, std::int64_t lb2 = 1);
  void bind2(std::string_view key, std::span<double> v, std::int64_t n1, std::int64_t n2,
             std::int64_t lb1 = 1, std::int64_t lb2 = 1);
  void bind2(std::string_view key, std::span<logical4> v, std::int64_t n1, std::int64_t n2,
             std::int64_t lb1 = 1, std::int64_t lb2 = 1);
  template <std::size_t N>
  void bind2(std::string_view key, std::span<fstr<N>> v, std::int64_t n1, std::int64_t n2,
             std::int64_t lb1 = 1, std::int64_t lb2 = 1) {
    static_assert(sizeof(fstr<N>) == N, "fields of an array lie side by side");
    check_extents(v.size(), n1, n2);
    add({std::string(key), Type::chr, v.data(), N, 2, {n1, n2}, {lb1, lb2}});
  }

 private:
  // Binding faults are program errors: they throw std::invalid_argument.
  static void check_extents(std::size_t size, std::int64_t n1, std::int64_t n2);
  void add(Binding b);
  std::string name_;
  std::vector<Binding> keys_;
};

// An in-memory text file with a read position.
class NamelistFile {
 public:
  NamelistFile() = default;
  explicit NamelistFile(std::string text);

  // Reads a whole file; false when it cannot be opened or read (it is opened
  // for reading only and never created). `iostat` receives the failure
  // status (the system's error number, as the runtime reports it), or 0.
  bool load(const std::string& path, int& iostat);

  void rewind();
  // Reads the next group of the given name from the cursor into its bindings.
  int read(const NamelistGroup& group);
  // A short description of the last failure (for diagnostics; not part of
  // any message the programs print). Emptied by a read that succeeds.
  const std::string& last_error() const { return last_error_; }

 private:
  std::size_t line_of(std::size_t pos);
  std::string text_;
  std::size_t pos_ = 0;
  std::string last_error_;
  // Line count up to line_pos_, so numbering errors stays linear.
  std::size_t line_pos_ = 0;
  std::size_t line_no_ = 1;
};

}  // namespace runtime
