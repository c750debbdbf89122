// The general-file writer. Forms 1 and 2 write through the record routines,
// on units of their own (file number + 100) so that one number can be open
// for reading and for writing at the same time; form 3 through a stream.
#include "gfwrt.hpp"

#include <array>
#include <string>
#include <vector>

#include "gf_binary.hpp"
#include "gf_message.hpp"

namespace gf {
namespace {

using detail::line;

// Writes a general file piece by piece, one operation per GFWRT call. GFWRT checks the operation,
// form, sizes and file number before it touches a file, then create opens the file and records its
// form in the slot for that number. Set headers, items and the end mark follow through Out, which
// sends each element to the byte stream or to the record routines. A create must come first and
// later calls must name the same form, because finish clears it. The byte order is not kept in the
// slot but taken from irev on each call, so a caller must repeat it.
constexpr std::string_view fatal_line = " ## SUBROUTINE GFWRT : FATAL      ERROR OCCURENCE; RETURNED";
constexpr std::string_view illegal = " AN ILLEGAL VALUE WAS SPECIFIED FOR A CONTROL PARAMETER";
constexpr std::string_view too_large = " SPECIFIED DATA SIZE (NUM2 AND/OR NUM) IS TO LARGE.";

// State that lasts between calls for one file number. The form is set only after a successful
// open, and the path is kept so that finish can name the file if closing fails.
struct WriteFile {
  int form = 0;  // 0: not open
  detail::ByteStream bin;
  std::string path;
};

std::array<WriteFile, nfile>& files() {
  static std::array<WriteFile, nfile> f;
  return f;
}

// File 12 is written on unit 112 while the reader uses unit 12.
int unit_of(int ifile) { return ifile + nfile; }

// Reports and sets ierr but closes nothing; returning void lets the void operations end with
// "return fail(...)".
void fail(int iut, int& ierr, std::string_view reason) {
  line(iut, fatal_line);
  line(iut, reason);
  ierr = 1;
}

// The elements of a file being written, in its form.
class Out {
 public:
  Out(WriteFile& wf, int ifile, bool reverse) : wf_(wf), unit_(unit_of(ifile)), rev_(reverse) {}

  // The text length picks the record routine: 8 is a keyword or header word, 30 an item comment,
  // and any other length goes out as a title line.
  template <std::size_t N>
  void chars(const runtime::fstr<N>& s) {
    if (binary()) {
      wf_.bin.write(s.data(), N);
      return;
    }
    // The record routines also serve reading and take the text by non-const reference, so they get
    // a copy rather than the caller's constant.
    runtime::fstr<N> t = s;
    int e = 0;
    if constexpr (N == 8)
      gf_rw_keyword(dir_write, wf_.form, unit_, t, e);
    else if constexpr (N == 30)
      gf_rw_comment(dir_write, wf_.form, unit_, t, e);
    else
      gf_rw_title(dir_write, wf_.form, unit_, t, e);
  }
  void word(std::string_view w) { chars(word8(w)); }
  // One integer, or the pair NUM2 NUM (one line or record).
  void integers(std::initializer_list<std::int32_t> v) {
    if (binary()) {
      for (std::int32_t x : v) wf_.bin.put(x, rev_);
      return;
    }
    // The buffer holds two integers, so a call may pass one or two, not more.
    std::array<std::int32_t, 2> a{};
    std::copy(v.begin(), v.end(), a.begin());
    const int n = static_cast<int>(v.size());
    int e = 0;
    gf_rw_int(dir_write, wf_.form, unit_, n, n, std::span<std::int32_t>(a.data(), v.size()), e);
  }

  // The num x num2 values of an item, in item order.
  template <class T>
  void values(int ishape, int num, int num2, int ld, const Values<T>& v) {
    if (binary()) {
      // Values are gathered into one block first: this leaves out the unused tail of each table
      // row and lets the bytes be swapped without changing the caller's data.
      std::vector<T> out;
      out.reserve(static_cast<std::size_t>(std::int64_t{num} * num2));
      // With num 2 and num2 3 the order is item 0 components 0, 1, 2, then item 1 components 0, 1,
      // 2.
      for (std::int64_t i = 0; i < num; ++i)
        for (std::int64_t j = 0; j < num2; ++j) out.push_back(value(ishape, ld, v, i, j));
      if (rev_)
        for (T& x : out) gf_swap_bytes(&x, sizeof x);
      wf_.bin.write(out.data(), out.size() * sizeof(T));
      return;
    }
    int e = 0;
    const int f = wf_.form;
    // Both sizes are 1 here: sizes_fit refuses larger ones for a scalar and item returns early on
    // zero or less.
    if (ishape == shape_scalar) {
      rw(dir_write, f, unit_, 1, 1, std::span<T>(v.scalar, 1), e);
    } else if (ishape == shape_table) {
      rw2d(dir_write, f, unit_, num, ld, num, num2, v.table, e);
    } else if (num2 == 1) {
      rw(dir_write, f, unit_, num, num, v.list[0], e);
    } else if (num2 == 2) {
      rw2(dir_write, f, unit_, num, num, v.list[0], v.list[1], e);
    } else {
      // Three components remain, since sizes_fit limits a list to three arrays.
      rw3(dir_write, f, unit_, num, num, v.list[0], v.list[1], v.list[2], e);
    }
  }

 private:
  template <class T>
  static T value(int ishape, int ld, const Values<T>& v, std::int64_t i, std::int64_t j) {
    if (ishape == shape_scalar) return *v.scalar;
    if (ishape == shape_list) return v.list[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)];
    // Rows are ld apart, not num2: with ld 4, component 1 of item 2 is element 9.
    return v.table[static_cast<std::size_t>(i * ld + j)];
  }
  // The record routines of each value type.
  static void rw(int d, int f, int u, int n, int m, std::span<std::int32_t> a, int& e) { gf_rw_int(d, f, u, n, m, a, e); }
  static void rw(int d, int f, int u, int n, int m, std::span<float> a, int& e) { gf_rw_flt(d, f, u, n, m, a, e); }
  static void rw(int d, int f, int u, int n, int m, std::span<double> a, int& e) { gf_rw_dbl(d, f, u, n, m, a, e); }
  template <class T>
  static void rw2(int d, int f, int u, int n, int m, std::span<T> a, std::span<T> b, int& e) {
    if constexpr (std::is_same_v<T, std::int32_t>)
      gf_rw_int2(d, f, u, n, m, a, b, e);
    else if constexpr (std::is_same_v<T, float>)
      gf_rw_flt2(d, f, u, n, m, a, b, e);
    else
      gf_rw_dbl2(d, f, u, n, m, a, b, e);
  }
  template <class T>
  static void rw3(int d, int f, int u, int n, int m, std::span<T> a, std::span<T> b, std::span<T> c, int& e) {
    if constexpr (std::is_same_v<T, std::int32_t>)
      gf_rw_int3(d, f, u, n, m, a, b, c, e);
    else if constexpr (std::is_same_v<T, float>)
      gf_rw_flt3(d, f, u, n, m, a, b, c, e);
    else
      gf_rw_dbl3(d, f, u, n, m, a, b, c, e);
  }
  template <class T>
  static void rw2d(int d, int f, int u, int n, int ld, int m, int c, std::span<T> t, int& e) {
    if constexpr (std::is_same_v<T, std::int32_t>)
      gf_rw_int2d(d, f, u, n, ld, m, c, t, e);
    else if constexpr (std::is_same_v<T, float>)
      gf_rw_flt2d(d, f, u, n, ld, m, c, t, e);
    else
      gf_rw_dbl2d(d, f, u, n, ld, m, c, t, e);
  }

  bool binary() const { return wf_.form == form_binary; }
  WriteFile& wf_;
  int unit_;
  bool rev_;
};

// Sizes against the shape, and the caller's storage against the sizes.
template <class T>
bool sizes_fit(int ishape, int num, int num2, int ld, const Values<T>& v) {
  // The shape limits come before the test for empty items, so a scalar with num 5 and num2 0 is
  // still refused.
  if (ishape == shape_scalar && (num > 1 || num2 > 1)) return false;
  if (ishape == shape_list && num2 > 3) return false;
  if (ishape == shape_table && num2 > ld) return false;
  // An item without values never reads the storage, so none is required.
  if (num <= 0 || num2 <= 0) return true;
  if (ishape == shape_scalar) return v.scalar != nullptr;
  if (ishape == shape_list) {
    for (int j = 0; j < num2; ++j)
      if (std::ssize(v.list[static_cast<std::size_t>(j)]) < num) return false;
    return true;
  }
  // The last row needs only its num2 components: ld 10, num 3 and num2 4 need 24 elements, not 30.
  // The product is formed in 64 bits so that large tables do not overflow int.
  return std::int64_t{ld} * (num - 1) + num2 <= std::ssize(v.table);
}

// The operation code of an item is also its type code; whatever is neither integer nor single is
// checked as double, so call this for item operations only.
bool item_fits(int iop, int ishape, int num, int num2, int ld, const ItemData& data) {
  if (iop == type_int) return sizes_fit(ishape, num, num2, ld, data.i);
  if (iop == type_flt) return sizes_fit(ishape, num, num2, ld, data.f);
  return sizes_fit(ishape, num, num2, ld, data.d);
}

// Operation 1: create the file and write the file header.
void create(int iform, bool reverse, int ifile, std::string_view fname, std::span<const line60> lines, int num2,
            int iut, int& ierr) {
  const std::string path = detail::file_name(fname);
  // A refused name returns before the slot is touched, so a file already open on this number stays
  // open.
  if (path.empty()) {
    line(iut, fatal_line);
    detail::refuse_name(iut, fname);
    ierr = 1;
    return;
  }
  WriteFile& wf = files()[static_cast<std::size_t>(ifile)];
  // A file still open on this number is dropped without an end mark. The form is cleared before
  // the new open, so a failed open leaves the slot marked as not open.
  wf.bin.discard();
  int e = 0;
  gf_close(unit_of(ifile), e);
  wf.form = 0;
  // The result of closing the old unit is ignored; from here e tells only whether the new open
  // worked.
  e = 0;
  if (iform == form_binary) {
    if (!wf.bin.open_write(path)) e = 1;
  } else {
    gf_open(dir_write, unit_of(ifile), iform, path, e);
  }
  if (e != 0) return fail(iut, ierr, "  CANNOT OPEN THE SPECIFIED FILE.");
  wf.form = iform;
  wf.path = path;
  Out out(wf, ifile, reverse);
  // The same word table is indexed by form for the file mark and by operation code for set, end
  // and item headers.
  out.word(header_word[static_cast<std::size_t>(iform)]);
  // The byte-order mark passes through the same reversal as the data: the reader finds 1 in a
  // plain file and 16777216 in a reversed one, and swaps accordingly.
  if (iform == form_binary) out.integers({1});
  out.integers({num2});
  for (int i = 0; i < num2; ++i) out.chars(lines[static_cast<std::size_t>(i)]);
  if (iform == form_binary && reverse) {
    line(iut, " ## SUBROUTINE GFWRT : WARNING");
    line(iut, " ENDIAN WILl BE REVERSED WHEN WRITING IN BINARY MODE");
  }
}

// Operation 5: the end mark, then the file is closed; a file that could not
// be completed is a failure.
void finish(WriteFile& wf, Out& out, int ifile, int iut, int& ierr) {
  out.word(header_word[op_close]);
  int e = 0;
  if (wf.form == form_binary) {
    if (!wf.bin.close()) e = 1;
  } else {
    gf_close(unit_of(ifile), e);
  }
  // The slot is released even when closing failed, so a further write needs a new create.
  wf.form = 0;
  if (e != 0) {
    fail(iut, ierr, " CANNOT COMPLETE THE FILE; IT IS CUT SHORT:");
    gf_wrt_line(iut, " [" + wf.path + "]");
  }
}

void item(Out& out, int iop, int ishape, const word8& keyword, const comment30& comment, const ItemData& data,
          int num, int num2, int ld) {
  out.word(header_word[static_cast<std::size_t>(iop)]);
  out.chars(keyword);
  out.chars(comment);
  // NUM2 goes before NUM, the order in which the reader takes them.
  out.integers({num2, num});
  // An empty item still has its header and sizes; the reader expects no values when either size is
  // zero or less.
  if (num <= 0 || num2 <= 0) return;
  if (iop == type_int)
    out.values(ishape, num, num2, ld, data.i);
  else if (iop == type_flt)
    out.values(ishape, num, num2, ld, data.f);
  else
    out.values(ishape, num, num2, ld, data.d);
}

}  // namespace

void GFWRT(int iop, int ishape, int iform, int irev, int ifile, std::string_view fname, const word8& keyword,
           const comment30& comment, std::span<const line60> lines, const ItemData& data, int num, int num2,
           int ld, int iut, int& ierr) {
  ierr = 0;
  const bool is_item = iop == type_int || iop == type_flt || iop == type_dbl;
  const bool is_header = iop == op_open || iop == op_set;
  if ((!is_item && !is_header && iop != op_close) || (is_item && (ishape < shape_scalar || ishape > shape_table)))
    return fail(iut, ierr, illegal);
  if (iform < form_ascii || iform > form_binary) return fail(iut, ierr, illegal);
  // Checking sizes before any output keeps a refused item from leaving a partial header in the
  // file, and a refused create from opening one. It also keeps the comment-line loops within
  // lines.
  if ((is_item && !item_fits(iop, ishape, num, num2, ld, data)) ||
      (is_header && num2 > std::ssize(lines)))
    return fail(iut, ierr, too_large);
  if (ifile < 0 || ifile >= nfile) return fail(iut, ierr, " SPECIFIED FILE NUMSER MUST BE LESS THAN 100.");
  // Any other irev in binary form is reported and replaced by 0, and the call goes on with ierr
  // still 0; the other forms ignore irev.
  if (iform == form_binary && irev != 0 && irev != 1) {
    line(iut, " ## SUBROUTINE GFWRT : RECOVERBLE ERROR OCCURENCE; CONTINUE");
    line(iut, " ## THE PARAMETER 'IREV'  WILL BE SET TO THE DEFAULT VALUE");
    irev = 0;
  }
  const bool reverse = iform == form_binary && irev == 1;
  if (iop == op_open) return create(iform, reverse, ifile, fname, lines, num2, iut, ierr);

  WriteFile& wf = files()[static_cast<std::size_t>(ifile)];
  // An unopened slot has form 0, which no accepted iform equals, so this one test catches both an
  // unopened file and a wrong form.
  if (wf.form != iform) return fail(iut, ierr, " THE SPECIFIED FILE IS NOT OPEN FOR WRITING IN THIS FORM.");
  Out out(wf, ifile, reverse);
  if (iop == op_close) return finish(wf, out, ifile, iut, ierr);
  if (iop == op_set) {
    out.word(header_word[op_set]);
    out.integers({num2});
    for (int i = 0; i < num2; ++i) out.chars(lines[static_cast<std::size_t>(i)]);
    return;
  }
  item(out, iop, ishape, keyword, comment, data, num, num2, ld);
}

void gfwrt_reset() {
  for (int i = 0; i < nfile; ++i) {
    WriteFile& wf = files()[static_cast<std::size_t>(i)];
    wf.bin.discard();
    int e = 0;
    // Only forms 1 and 2 hold a record unit; the stream of form 3 is dropped by the discard above.
    if (wf.form == form_ascii || wf.form == form_unformat) gf_close(unit_of(i), e);
    wf.form = 0;
  }
}

}  // namespace gf
