// The general-file reader: opens a file and finds its form, walks its
// headers, finds a data item by type and keyword, reads or skips it.
//
// A general file is a file header with comment lines, any number of sets
// ("#NEW_SET", comment lines, data items) and the end mark "#ENDFILE". A data
// item is its type word ("#INT_ARY", "#FLT_ARY", "#DBL_ARY"), an 8-character
// keyword, a 30-character comment, NUM2 and NUM (components per item and
// items), then NUM x NUM2 values when both are positive. The forms: ASCII
// text, unformatted records, binary byte stream with a byte-order mark.
#pragma once

#include <span>
#include <string_view>

#include "gf_codes.hpp"
#include "gf_item.hpp"
#include "gf_records.hpp"

namespace gf {

// One reading operation on file number ifile (0 to 99).
//   iop    operation: 1 open (iform out: the form found; num2 out: the number
//          of file comment lines, kept in `lines` up to maxnum2), 5 close,
//          0 next header (returns 6/7/8 for an item header, 4 for a set
//          header, 5 for the end mark), -1 next item of any keyword, 4 next
//          set header, 6/7/8 read and -6/-7/-8 skip the item just met or the
//          next one of that type whose keyword equals `keyword`.
//   itype  the data type of the caller's storage (6, 7 or 8).
//   ishape 0 scalar, 1 list (NUM2 <= 3 arrays), 2 table of leading
//          dimension maxnum2.
//   iform  the form (in, or out of the open), ipos the reading position,
//          both kept by the caller between calls.
//   iconv  not 0: convert between single and double precision.
//   fname  name field: the file name up to its first blank, 60 characters
//          at most (open only).
//   keyword in: the keyword sought; out: the keyword found. comment out.
//   data   where the values go; num, num2 out: the item's sizes.
//   maxnum, maxnum2: capacities for NUM and NUM2.
//   iut    message unit; ierr 0 success, 1 failure (messages written).
void GFRD(int& iop, int itype, int ishape, int& iform, int& ipos, int iconv, int ifile, std::string_view fname,
          word8& keyword, comment30& comment, std::span<line60> lines, const ItemData& data, int& num, int& num2,
          int maxnum, int maxnum2, int iut, int& ierr);

// Closes every file the reader holds (tests).
void gfrd_reset();

}  // namespace gf
