// Record routines of the general file: one element of the layout (a word, a
// comment, a comment line, a run of integers or reals) read from or written
// to a unit in the ASCII form (formatted text lines) or the unformatted form
// (records framed by 4-byte little-endian lengths). The binary form does not
// use them. Also the message-line writer and the byte services.
//
// Codes: direction 1 read, 2 write, 0 skip (the table routines only); form 1
// ASCII, 2 unformatted. A transfer checks, in this order, the direction, the
// count against the dimension (and the caller's spans) and the form; a failed
// check sets ierr to 1 and transfers nothing, else ierr is set to 0.
//
// A read that fails (end of file, a field that is not a number, a record too
// short) and any failed write end the program with a message naming the
// file, status 1 -- except inside an 8-character word, where a failed read
// leaves the word as it was.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "runtime/fstr.hpp"

namespace gf {

inline constexpr int dir_skip = 0;
inline constexpr int dir_read = 1;
inline constexpr int dir_write = 2;

inline constexpr int form_ascii = 1;
inline constexpr int form_unformat = 2;
inline constexpr int form_binary = 3;

using word8 = runtime::fstr<8>;
using comment30 = runtime::fstr<30>;
using line60 = runtime::fstr<60>;

// Connects the unit to the file: form 1 formatted, 2 unformatted. Direction
// 1 opens an existing file for reading only; 2 creates or replaces it. A
// unit already connected is closed first. ierr := 1 for a bad form or a
// failed open, unchanged on success.
void gf_open(int idir, int iunit, int iform, std::string_view fname, int& ierr);
// Closes the unit (nothing when it is not connected); ierr := 1 when a file
// being written could not be completed, unchanged on success.
void gf_close(int iunit, int& ierr);

void gf_rw_keyword(int idir, int iform, int iunit, word8& word, int& ierr);
void gf_rw_comment(int idir, int iform, int iunit, comment30& comment, int& ierr);
void gf_rw_title(int idir, int iform, int iunit, line60& line, int& ierr);

// num values of a(1:ndim).
void gf_rw_int(int idir, int iform, int iunit, int ndim, int num, std::span<std::int32_t> a, int& ierr);
void gf_rw_flt(int idir, int iform, int iunit, int ndim, int num, std::span<float> a, int& ierr);
void gf_rw_dbl(int idir, int iform, int iunit, int ndim, int num, std::span<double> a, int& ierr);
// num pairs a(i), b(i).
void gf_rw_int2(int idir, int iform, int iunit, int ndim, int num, std::span<std::int32_t> a,
                std::span<std::int32_t> b, int& ierr);
void gf_rw_flt2(int idir, int iform, int iunit, int ndim, int num, std::span<float> a, std::span<float> b,
                int& ierr);
void gf_rw_dbl2(int idir, int iform, int iunit, int ndim, int num, std::span<double> a, std::span<double> b,
                int& ierr);
// num triples a(i), b(i), c(i).
void gf_rw_int3(int idir, int iform, int iunit, int ndim, int num, std::span<std::int32_t> a,
                std::span<std::int32_t> b, std::span<std::int32_t> c, int& ierr);
void gf_rw_flt3(int idir, int iform, int iunit, int ndim, int num, std::span<float> a, std::span<float> b,
                std::span<float> c, int& ierr);
void gf_rw_dbl3(int idir, int iform, int iunit, int ndim, int num, std::span<double> a, std::span<double> b,
                std::span<double> c, int& ierr);
// num columns of ncomp values of a table t(ld, ndim), column after column;
// direction 0 reads num * ncomp values and drops them.
void gf_rw_int2d(int idir, int iform, int iunit, int ndim, int ld, int num, int ncomp,
                 std::span<std::int32_t> t, int& ierr);
void gf_rw_flt2d(int idir, int iform, int iunit, int ndim, int ld, int num, int ncomp, std::span<float> t,
                 int& ierr);
void gf_rw_dbl2d(int idir, int iform, int iunit, int ndim, int ld, int num, int ncomp, std::span<double> t,
                 int& ierr);

// One text line of 90 characters (blank-padded; a longer line is written whole).
void gf_wrt_line(int iunit, std::string_view line);
// Writes the buffer's text blank-padded to 90 characters, then empties the
// buffer for the next message. The text is cut at 90 characters.
void gf_pad_name(int iunit, std::string& buffer);

// Reverses the order of nbytes bytes (1 to 8; other counts do nothing).
void gf_swap_bytes(void* value, int nbytes);
// 0 when the nbytes bytes are equal, -1 at the first difference.
int gf_cmp_bytes(int nbytes, const void* a, const void* b);

// Closes every unit without a report (tests).
void gf_reset_units();

}  // namespace gf
