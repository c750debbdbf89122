// The general-file writer: creates a file and writes its header, set
// headers, data items and end mark, in the ASCII, unformatted or binary form.
#pragma once

#include <span>
#include <string_view>

#include "gf_codes.hpp"
#include "gf_item.hpp"
#include "gf_records.hpp"

namespace gf {

// One writing operation on file number ifile (0 to 99):
//   iop    1 create the file and write the file header (num2 comment lines
//          of `lines`), 4 a set header (num2 lines), 5 the end mark and
//          close, 6/7/8 a data item of integers, single or double reals.
//   ishape 0 scalar, 1 list (num2 <= 3 arrays), 2 table of leading dimension ld.
//   iform  1 ASCII, 2 unformatted, 3 binary; irev 1 reverses the bytes of
//          every integer and real of the binary form.
//   fname  name field: the file name up to its first blank, 60 characters
//          at most (create only).
//   data   the values of the item's type; num items of num2 components.
//   iut    message unit; ierr 0 success, 1 failure (messages written).
void GFWRT(int iop, int ishape, int iform, int irev, int ifile, std::string_view fname, const word8& keyword,
           const comment30& comment, std::span<const line60> lines, const ItemData& data, int num, int num2,
           int ld, int iut, int& ierr);

// Drops every file the writer holds, unfinished (tests).
void gfwrt_reset();

}  // namespace gf
