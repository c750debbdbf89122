// The request interface of the general-file library: the caller names the
// keywords it wants in one keyword list and hands over, per keyword, where
// its data come from or go to; one call reads or writes a whole set, or
// opens or closes a file.
//
// Request codes: 1 read the first set that holds every keyword (open, read,
// close; 7 when the end mark came first), 2 write a file of one set, 3 open
// a file for reading, 4 create a file, 5 read the next complete set of a
// file opened by 3 (closes it and sets 7 at the end mark), 6 append a set to
// a file created by 4, 7 close a file being read, 8 end and close a file
// being written.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "gf_records.hpp"

namespace gf {

// One keyword's entry: its comment buffer and its storage, by the keyword's
// kind (TYPEI0/TYPEF0 a scalar; TYPEI1-3/TYPEF1-3 a list of one to three
// arrays; TYPEIN/TYPEFN a table). Floating kinds take float storage, or
// double when the keyword is followed by "%D" in the list. The count (and a
// table's number of components) is written by a read.
template <class T>
struct ScalarEntry {
  comment30* comment;
  T* value;
};
template <class T>
struct ListEntry {
  comment30* comment;
  int capacity;
  int* count;
  std::array<std::span<T>, 3> arrays;
  int narrays;
};
template <class T>
struct TableEntry {
  comment30* comment;
  int capacity;
  int ld;
  int* count;
  int* ncomp;
  std::span<T> table;
};
using Entry = std::variant<ScalarEntry<std::int32_t>, ScalarEntry<float>, ScalarEntry<double>,
                           ListEntry<std::int32_t>, ListEntry<float>, ListEntry<double>,
                           TableEntry<std::int32_t>, TableEntry<float>, TableEntry<double>>;

template <class T>
Entry scalar_entry(comment30& comment, T& value) {
  return ScalarEntry<T>{&comment, &value};
}
template <class T>
Entry list_entry(comment30& comment, int capacity, int& count, std::span<T> a) {
  return ListEntry<T>{&comment, capacity, &count, {a, {}, {}}, 1};
}
template <class T>
Entry list_entry(comment30& comment, int capacity, int& count, std::span<T> a, std::span<T> b) {
  return ListEntry<T>{&comment, capacity, &count, {a, b, {}}, 2};
}
template <class T>
Entry list_entry(comment30& comment, int capacity, int& count, std::span<T> a, std::span<T> b, std::span<T> c) {
  return ListEntry<T>{&comment, capacity, &count, {a, b, c}, 3};
}
template <class T>
Entry table_entry(comment30& comment, int capacity, int ld, int& count, int& ncomp, std::span<T> table) {
  return TableEntry<T>{&comment, capacity, ld, &count, &ncomp, table};
}

// The value that must follow the last entry.
inline constexpr int end_marker = 999999;
// Keywords one request can hold.
inline constexpr int max_keywords = 100;

// One request.
//   iut, itr       message unit (failures, corrections), trace unit (progress)
//   ifile, fname   file number (0 to 99) and name field (up to its first blank)
//   maxfcom, nfcom, fcom  file comment lines: capacity, number (in for a
//                  write, out for a read), lines
//   maxscom, nscom, scom  the same for the set comment lines
//   ireq           request code 1 to 8 (set to 7 when a read meets the end mark)
//   iform          form of a write (1 ASCII, 2 unformatted, 3 binary)
//   iname          1: write each item's standard description as its comment
//                  (and copy it to the entry's buffer); 2: the caller's comment
//   irev           1: the binary form with every integer and real reversed
//   iconv          not 0: a read converts between single and double precision
//   iempty         1: items whose count is 0 or less are written too
//   icomplete      1: a read that ends without a complete set fails
//   ierr           0 success, 1 failure
//   keywords       the keyword list, up to a "!" or its end
//   entries        one entry per keyword, in the list's order; then `marker`,
//                  which must be end_marker.
void GFALL(int iut, int itr, int ifile, std::string_view fname, int maxfcom, int& nfcom, std::span<line60> fcom,
           int maxscom, int& nscom, std::span<line60> scom, int& ireq, int iform, int iname, int irev, int iconv,
           int iempty, int icomplete, int& ierr, std::string_view keywords, std::span<const Entry> entries,
           int marker);

// Back to the state at program start: every file of the library closed (tests).
void gfall_reset();

}  // namespace gf
