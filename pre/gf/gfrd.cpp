// The general-file reader: form probe and file header, the header walk,
// and the reading or skipping of data items.
#include "gfrd.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "gf_binary.hpp"
#include "gf_message.hpp"
#include "gf_unit.hpp"

namespace gf {
namespace {

using detail::cformat;
using detail::line;

constexpr std::string_view fatal_line = " ## SUBROUTINE GFRD  : FATAL      ERROR OCCURENCE; RETURNED";
constexpr std::string_view warning_line = " ## SUBROUTINE GFRD  : WARNING";
constexpr std::string_view insufficient = " INSUFFICIENT ARRAY SIZE. DATA HAS NOT BEEN READ IN.";
constexpr std::string_view not_gf = " THIS FILE IS NOT A GENERAL FILE VER. 2. FILE WAS CLOSED.";
constexpr std::string_view cannot_open = " CANNOT OPEN THE SPECIFIED FILE.";
constexpr std::string_view illegal = " AN ILLEGAL VALUE WAS SPECIFIED FOR A CONTROL PARAMETER";

// What the reader keeps per file number. Forms 1 and 2 read through the
// record routines on the unit of the same number; form 3 through its stream.
struct ReadFile {
  int form = 0;  // 0: not open
  detail::ByteStream bin;
  bool reverse = false;  // the binary file's byte-order mark was reversed
  int pending = 0;       // type of the item whose header was read last
};

std::array<ReadFile, nfile>& files() {
  static std::array<ReadFile, nfile> f;
  return f;
}

void fail(int iut, int& ierr, std::string_view reason) {
  line(iut, fatal_line);
  line(iut, reason);
  ierr = 1;
}

// Closes what the reader holds on this number (the writer's files stay).
void close_file(int ifile) {
  ReadFile& rf = files()[static_cast<std::size_t>(ifile)];
  rf.bin.discard();
  if (rf.form == form_ascii || rf.form == form_unformat) {
    int ignored = 0;
    gf_close(ifile, ignored);
  }
  rf.form = 0;
  rf.reverse = false;
  rf.pending = 0;
}

// The elements of an open file, read in its form.
class In {
 public:
  In(ReadFile& rf, int unit) : rf_(rf), unit_(unit) {}

  // A word that cannot be read leaves `w` as it was.
  void word(word8& w) {
    if (binary()) {
      word8 t;
      if (rf_.bin.read(t.data(), t.len)) w = t;
      return;
    }
    int e = 0;
    gf_rw_keyword(dir_read, rf_.form, unit_, w, e);
  }
  void comment(comment30& c) {
    int e = 0;
    if (binary())
      rf_.bin.need(c.data(), c.len, "an item comment");
    else
      gf_rw_comment(dir_read, rf_.form, unit_, c, e);
  }
  void title(line60& l) {
    int e = 0;
    if (binary())
      rf_.bin.need(l.data(), l.len, "a comment line");
    else
      gf_rw_title(dir_read, rf_.form, unit_, l, e);
  }
  std::int32_t integer(const std::string& what) {
    if (binary()) return rf_.bin.value<std::int32_t>(rf_.reverse, what);
    std::array<std::int32_t, 1> v{};
    int e = 0;
    gf_rw_int(dir_read, rf_.form, unit_, 1, 1, v, e);
    return v[0];
  }
  void sizes(int& num2, int& num, const std::string& what) {
    if (binary()) {
      num2 = rf_.bin.value<std::int32_t>(rf_.reverse, what);
      num = rf_.bin.value<std::int32_t>(rf_.reverse, what);
      return;
    }
    std::array<std::int32_t, 2> v{};
    int e = 0;
    gf_rw_int(dir_read, rf_.form, unit_, 2, 2, v, e);
    num2 = v[0];
    num = v[1];
  }

  // The num x num2 values of an item (both positive), in item order, into
  // `out`; an empty `out` skips them.
  template <class S>
  void values(int num, int num2, std::span<S> out, const std::string& what) {
    const std::int64_t n = std::int64_t{num} * num2;
    if (binary()) {
      if (n > rf_.bin.remaining() / static_cast<std::int64_t>(sizeof(S)))
        detail::io_fail("end of file " + rf_.bin.path() + " while reading " + what);
      if (out.empty()) {
        rf_.bin.skip(n * static_cast<std::int64_t>(sizeof(S)), what);
        return;
      }
      rf_.bin.need(out.data(), out.size_bytes(), what);
      if (rf_.reverse)
        for (S& v : out) gf_swap_bytes(&v, sizeof v);
      return;
    }
    int e = 0;
    const int idir = out.empty() ? dir_skip : dir_read;
    if constexpr (std::is_same_v<S, std::int32_t>)
      gf_rw_int2d(idir, rf_.form, unit_, num, num2, num, num2, out, e);
    else if constexpr (std::is_same_v<S, float>)
      gf_rw_flt2d(idir, rf_.form, unit_, num, num2, num, num2, out, e);
    else
      gf_rw_dbl2d(idir, rf_.form, unit_, num, num2, num, num2, out, e);
  }

 private:
  bool binary() const { return rf_.form == form_binary; }
  ReadFile& rf_;
  int unit_;
};

// A count of comment lines and the lines; those beyond the capacity are read
// and dropped.
void read_lines(In& in, std::span<line60> lines, int cap, int& n) {
  n = in.integer("the number of comment lines");
  const std::int64_t keep = std::max<std::int64_t>(0, std::min<std::int64_t>({n, cap, std::ssize(lines)}));
  for (std::int64_t i = 0; i < n; ++i) {
    line60 l;
    in.title(l);
    if (i < keep) lines[static_cast<std::size_t>(i)] = l;
  }
}

// Code of a header word: 4 to 8, or 0 for any other word.
int header_code(const word8& w) {
  for (int c = op_set; c <= type_dbl; ++c)
    if (w.view() == header_word[static_cast<std::size_t>(c)]) return c;
  return 0;
}

// Operation 1: open the file, find its form (binary, unformatted, text, in
// this order) and read the file header.
void open_file(int ifile, std::string_view fname, int& iform, int& ipos, std::span<line60> lines, int& num2,
               int maxnum2, int iut, int& ierr) {
  const std::string path = detail::file_name(fname);
  if (path.empty()) {
    line(iut, fatal_line);
    detail::refuse_name(iut, fname);
    ierr = 1;
    return;
  }
  close_file(ifile);
  ReadFile& rf = files()[static_cast<std::size_t>(ifile)];
  if (!rf.bin.open_read(path)) return fail(iut, ierr, cannot_open);

  word8 w;
  if (rf.bin.read(w.data(), w.len) && w.view().substr(0, 7) == "#B_GF_V") {
    std::int32_t mark = 0;
    rf.bin.read(&mark, sizeof mark);
    if (mark == 16777216) {
      rf.reverse = true;
      line(iut, warning_line);
      line(iut, " ENDIAN WILl BE REVERSED WHEN READING IN BINARY MODE");
    } else if (mark != 1) {
      close_file(ifile);
      return fail(iut, ierr, not_gf);
    }
    rf.form = form_binary;
  } else {
    rf.bin.discard();
    int e = 0;
    gf_open(dir_read, ifile, form_unformat, path, e);
    if (e != 0) return fail(iut, ierr, cannot_open);
    w = "NOTUNFMT";
    gf_rw_keyword(dir_read, form_unformat, ifile, w, e);
    if (w.view().substr(0, 7) == "#U_GF_V") {
      rf.form = form_unformat;
    } else {
      gf_close(ifile, e);
      gf_open(dir_read, ifile, form_ascii, path, e);
      if (e != 0) return fail(iut, ierr, cannot_open);
      gf_rw_keyword(dir_read, form_ascii, ifile, w, e);
      if (w.view().substr(0, 7) != "#A_GF_V") {
        gf_close(ifile, e);
        return fail(iut, ierr, not_gf);
      }
      rf.form = form_ascii;
    }
  }
  iform = rf.form;
  In in(rf, ifile);
  read_lines(in, lines, maxnum2, num2);
  ipos = pos_header;
  if (num2 > maxnum2) {
    line(iut, cformat("%d %d ", num2, maxnum2));
    fail(iut, ierr, insufficient);
  }
}

// Whether an item of these sizes fits the caller's capacities and storage.
template <class D>
bool fits(int ishape, int num, int num2, int maxnum, int maxnum2, const Values<D>& dst) {
  if (num > maxnum || num2 > maxnum2) return false;
  switch (ishape) {
    case shape_scalar:
      return num <= 1 && num2 <= 1 && dst.scalar != nullptr;
    case shape_list:
      if (num2 > 3) return false;
      for (int j = 0; j < num2; ++j)
        if (std::ssize(dst.list[static_cast<std::size_t>(j)]) < num) return false;
      return true;
    default:
      return std::int64_t{maxnum2} * (num - 1) + num2 <= std::ssize(dst.table);
  }
}

// Reads the values stored as S into the caller's storage of type D.
template <class S, class D>
void read_into(In& in, int ishape, int num, int num2, int maxnum2, const Values<D>& dst, const std::string& what) {
  std::vector<S> v(static_cast<std::size_t>(std::int64_t{num} * num2));
  in.values<S>(num, num2, std::span<S>(v), what);
  for (std::int64_t i = 0; i < num; ++i)
    for (std::int64_t j = 0; j < num2; ++j) {
      const D x = static_cast<D>(v[static_cast<std::size_t>(i * num2 + j)]);
      if (ishape == shape_scalar)
        *dst.scalar = x;
      else if (ishape == shape_list)
        dst.list[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] = x;
      else
        dst.table[static_cast<std::size_t>(i * maxnum2 + j)] = x;
    }
}

template <class S>
void skip_values(In& in, int num, int num2, const std::string& what) {
  in.values<S>(num, num2, std::span<S>(), what);
}

void skip_item(In& in, int stored, int num, int num2, const std::string& what) {
  if (stored == type_int)
    skip_values<std::int32_t>(in, num, num2, what);
  else if (stored == type_flt)
    skip_values<float>(in, num, num2, what);
  else
    skip_values<double>(in, num, num2, what);
}

// Stored and caller's types differ: single and double convert with the
// permission; integers and reals never do. False: the call fails.
bool type_check(int stored, int caller, int iconv, int iut, int& ierr) {
  if (stored == caller) return true;
  line(iut, warning_line);
  line(iut, " THE DATA TYPE IS DIFFERENT BETWEEN DATA AND ARGUMENT");
  line(iut, " TYPE OF THE FILE DATA IS " + std::string(type_name(stored)));
  line(iut, " TYPE OF THE AURGEMENT IS " + std::string(type_name(caller)));
  if (stored == type_int || caller == type_int) {
    fail(iut, ierr, " INTEGER AND REAL DATA CANNOT BE CASTED TO EACH OTHER.");
    return false;
  }
  if (iconv == 0) {
    line(iut, fatal_line);
    ierr = 1;
    return false;
  }
  line(iut, warning_line);
  line(iut, " THE DATA WILL BE CASTED TO THE TYPE OF THE ARGUMENT");
  return true;
}

template <class D>
bool read_values(In& in, int stored, int ishape, int num, int num2, int maxnum, int maxnum2,
                 const Values<D>& dst, const std::string& what) {
  if (!fits(ishape, num, num2, maxnum, maxnum2, dst)) return false;
  if (stored == type_int)
    read_into<std::int32_t>(in, ishape, num, num2, maxnum2, dst, what);
  else if (stored == type_flt)
    read_into<float>(in, ishape, num, num2, maxnum2, dst, what);
  else
    read_into<double>(in, ishape, num, num2, maxnum2, dst, what);
  return true;
}

// The arguments of one walk.
struct Walk {
  int& iop;
  int itype;
  int ishape;
  int& ipos;
  int iconv;
  word8& keyword;
  comment30& comment;
  std::span<line60> lines;
  const ItemData& data;
  int& num;
  int& num2;
  int maxnum;
  int maxnum2;
  int iut;
  int& ierr;
};

// Reads the sizes and the values of the item whose header was just read:
// into the caller's storage when it is the selected item and fits, else
// skipped. The sizes of a selected item go back to the caller, who counts
// through its arrays by them, so they must fit the capacities also when the
// item carries no values. False when the call fails on the type check.
bool item_values(In& in, ReadFile& rf, const Walk& w, bool to_read, bool& unfit) {
  const int stored = rf.pending;
  in.sizes(w.num2, w.num, "the sizes of an item");
  if (w.num <= 0 || w.num2 <= 0) {
    if (to_read && (w.num > w.maxnum || w.num2 > w.maxnum2)) unfit = true;
  } else {
    const std::string what =
        "the values of an item (NUM2 = " + std::to_string(w.num2) + ", NUM = " + std::to_string(w.num) + ")";
    if (to_read && !type_check(stored, w.itype, w.iconv, w.iut, w.ierr)) return false;
    bool done = false;
    if (to_read) {
      if (w.itype == type_int)
        done = read_values(in, stored, w.ishape, w.num, w.num2, w.maxnum, w.maxnum2, w.data.i, what);
      else if (w.itype == type_flt)
        done = read_values(in, stored, w.ishape, w.num, w.num2, w.maxnum, w.maxnum2, w.data.f, what);
      else
        done = read_values(in, stored, w.ishape, w.num, w.num2, w.maxnum, w.maxnum2, w.data.d, what);
      unfit = !done;
    }
    if (!done) skip_item(in, stored, w.num, w.num2, what);
  }
  w.ipos = pos_header;
  return true;
}

// Operations 0, -1, 4, 6 to 8 and -6 to -8 from a valid position.
void walk(In& in, ReadFile& rf, const Walk& w) {
  const bool skip_mode = w.iop <= -type_int;
  const int want = skip_mode ? -w.iop : w.iop;
  bool unfit = false;
  for (;;) {
    bool selected = true;
    if (w.ipos == pos_header) {
      word8 head;
      in.word(head);
      const int code = header_code(head);
      if (code == 0) {
        w.ipos = pos_unknown;
        return fail(w.iut, w.ierr, " UNKNOWN HEADDER READ IN.    CANNOT CONTINUE READING.");
      }
      if (code == op_close) {
        if (want != op_next_header && want != op_next_item) {
          line(w.iut, " SPECIFIED DATA NOT FOUND TO THE END OF THE FILE.");
          w.ierr = 1;
        }
        w.iop = op_close;
        w.ipos = pos_end;
        return;
      }
      if (code == op_set) {
        read_lines(in, w.lines, w.maxnum2, w.num2);
        w.ipos = pos_header;
        if (want == op_next_header || want == op_next_item || want == op_set) {
          if (w.num2 > w.maxnum2) fail(w.iut, w.ierr, insufficient);
          w.iop = op_set;
          return;
        }
        continue;
      }
      word8 kw;
      comment30 cm;
      in.word(kw);
      in.comment(cm);
      rf.pending = code;
      w.ipos = pos_values;
      if (want == op_next_header) {
        w.iop = code;
        w.keyword = kw;
        w.comment = cm;
        return;
      }
      selected = want == op_next_item || (code == want && kw.view() == w.keyword.view());
      if (selected) {
        if (want == op_next_item) w.iop = code;
        w.keyword = kw;
        w.comment = cm;
      }
    }
    if (!item_values(in, rf, w, selected && !skip_mode, unfit)) return;
    if (selected) break;
  }
  if (unfit) fail(w.iut, w.ierr, insufficient);
}

bool valid_op(int iop) {
  switch (iop) {
    case op_next_header:
    case op_next_item:
    case op_set:
    case type_int:
    case type_flt:
    case type_dbl:
    case -type_int:
    case -type_flt:
    case -type_dbl:
      return true;
    default:
      return false;
  }
}

}  // namespace

void GFRD(int& iop, int itype, int ishape, int& iform, int& ipos, int iconv, int ifile, std::string_view fname,
          word8& keyword, comment30& comment, std::span<line60> lines, const ItemData& data, int& num, int& num2,
          int maxnum, int maxnum2, int iut, int& ierr) {
  ierr = 0;
  if (ifile < 0 || ifile >= nfile) return fail(iut, ierr, " FILE UNINT NUMBER IS ILLEAGAL");
  if (iop == op_open) return open_file(ifile, fname, iform, ipos, lines, num2, maxnum2, iut, ierr);
  if (iop == op_close) return close_file(ifile);

  if (ipos == pos_end) return fail(iut, ierr, " ALREADY AT THE END OF FILE. CANNOT CONTINUE READING.");
  if (ipos != pos_header && ipos != pos_values) {
    ipos = pos_unknown;
    return fail(iut, ierr, " UNKNOWN FILE POSITION.      CANNOT CONTINUE READING.");
  }
  if (ipos == pos_values && (iop == op_next_header || iop == op_next_item || iop == op_set))
    return fail(iut, ierr, " FILE POSITION DOES NOT MATCH TO SPECIFIED READING ACTION.");
  const bool reads = iop == op_next_item || iop == type_int || iop == type_flt || iop == type_dbl;
  if (iform < form_ascii || iform > form_binary || !valid_op(iop) ||
      (reads && (ishape < shape_scalar || ishape > shape_table || itype < type_int || itype > type_dbl))) {
    ipos = pos_unknown;
    return fail(iut, ierr, illegal);
  }
  ReadFile& rf = files()[static_cast<std::size_t>(ifile)];
  if (rf.form != iform) return fail(iut, ierr, " THE SPECIFIED FILE IS NOT OPEN FOR READING IN THIS FORM.");

  In in(rf, ifile);
  walk(in, rf, Walk{iop, itype, ishape, ipos, iconv, keyword, comment, lines, data, num, num2, maxnum, maxnum2,
                    iut, ierr});
}

void gfrd_reset() {
  for (int i = 0; i < nfile; ++i) close_file(i);
}

}  // namespace gf
