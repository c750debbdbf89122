// The request interface: a whole set read or written per call, driving the
// reader and the writer, with trace lines for progress.
#include "gfall.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "gf_codes.hpp"
#include "gf_message.hpp"
#include "gfall_table.hpp"
#include "gfrd.hpp"
#include "gfwrt.hpp"

namespace gf {
namespace {

using detail::cformat;
using detail::line;
using detail::Requested;

constexpr std::string_view fatal_line = " ## SUBROUTINE GFALL : FATAL      ERROR OCCURENCE; RETURNED";

// The form of each file being read, from its open request to its close
// request, and one reading position for all files.
std::array<int, nfile> read_form{};
// Kept between calls and handed to every GFRD call, so that a request 5 carries on where the
// request before it stopped.
int position = pos_unknown;

// Indexed by request code. Entry 0 is a filler because codes start at 1, and GFALL checks the
// range before it looks here.
constexpr std::array<std::string_view, 9> banner = {
    "",
    " GFALL: LOOKING FOR A DATA SET",
    " GFALL: WRITING     A DATA SET",
    " GFALL: OPENING     A DATA FILE",
    " GFALL: OPENING     A DATA FILE",
    " GFALL: LOOKING FOR THE NEXT DATA SET",
    " GFALL: APPEND-WRITING     A DATA SET",
    " GFALL: CLOSING     THE DATA FILE",
    " GFALL: CLOSING     THE DATA FILE"};

// Guards the index into read_form.
bool valid_file(int ifile) { return ifile >= 0 && ifile < nfile; }

void trace_lines(int itr, const char* head, std::span<const line60> lines, int n) {
  // n may be larger than the buffer or negative: with 3 lines and n = 5 three are shown, with n =
  // -1 none.
  const int shown = std::clamp(n, 0, static_cast<int>(lines.size()));
  for (int i = 0; i < shown; ++i)
    line(itr, std::string(head) + std::string(lines[static_cast<std::size_t>(i)].view().substr(0, 59)) + " ");
}

// The value of a scalar item for the trace line.
std::string scalar_text(Requested& r, bool reading) {
  if (r.kind == Kind::TYPEI0) return cformat("%8d", *r.data.i.scalar);
  if (r.kind != Kind::TYPEF0) return {};
  // A double that was read is shown with 14 decimals; written doubles and all floats get 6. Lists
  // and tables have returned an empty text above.
  if (r.type == type_dbl) return reading ? cformat("%22.14E", *r.data.d.scalar) : cformat("%14.6E", *r.data.d.scalar);
  return cformat("%14.6E", static_cast<double>(*r.data.f.scalar));
}

std::string item_trace(const char* head, Requested& r, bool reading) {
  return cformat("%s  %s  (%8d,%8d)", head, r.comment->str().c_str(), r.ncomp(), r.count()) +
         scalar_text(r, reading);
}

// Components of what a request writes: a table's own count, else the kind's.
int components(Requested& r) { return r.shape == shape_table ? r.ncomp() : std::max(kind_components(r.kind), 1); }

// The arguments that stay fixed during one request. ireq is left out because a read may change it
// to 7. The table is a reference to GFALL's local vector, so a Request must not outlive that call.
struct Request {
  int iut, itr, ifile;
  std::string_view fname;
  int iform, iname, irev, iconv, iempty;
  std::vector<Requested>& table;
};

// Writing requests 2, 4, 6 and 8. False on a failure.
bool write_request(const Request& q, int ireq, int maxfcom, int nfcom, std::span<line60> fcom, int maxscom,
                   int nscom, std::span<line60> scom) {
  // Placeholders for calls that carry no item: opening, set header and closing.
  const word8 no_word;
  const comment30 no_comment;
  int e = 0;
  if (ireq == 2 || ireq == 4) {
    // The comment span is cut to the smaller of maxfcom and the real buffer size, since first()
    // must not be asked for more than there is: maxfcom = 50 with a buffer of 20 lines passes 20.
    GFWRT(op_open, 0, q.iform, q.irev, q.ifile, q.fname, no_word, no_comment,
          fcom.first(static_cast<std::size_t>(std::clamp(maxfcom, 0, static_cast<int>(fcom.size())))), ItemData{},
          0, nfcom, 0, q.iut, e);
    if (e != 0) return false;
    trace_lines(q.itr, "FILE COMMENT ", fcom, nfcom);
  }
  // From here a failure is remembered instead of returned, so that a request 2 still reaches the
  // close below. A request 6 does not close, which leaves the file open for further sets.
  bool ok = true;
  if (ireq == 2 || ireq == 6) {
    GFWRT(op_set, 0, q.iform, q.irev, q.ifile, q.fname, no_word, no_comment,
          scom.first(static_cast<std::size_t>(std::clamp(maxscom, 0, static_cast<int>(scom.size())))), ItemData{},
          0, nscom, 0, q.iut, e);
    ok = e == 0;
    if (ok) trace_lines(q.itr, "SET  COMMENT ", scom, nscom);
    for (Requested& r : q.table) {
      if (!ok) break;
      // Items without data are left out of the set unless iempty is 1.
      if (r.count() <= 0 && q.iempty != 1) continue;
      // This overwrites the caller's comment buffer, and the same text then goes to the file and
      // to the trace line.
      if (q.iname == 1) *r.comment = r.keyword().description;
      const int ncomp = components(r);
      GFWRT(r.type, r.shape, q.iform, q.irev, q.ifile, q.fname, word8(r.keyword().word), *r.comment, {}, r.data,
            r.count(), ncomp, r.ld, q.iut, e);
      ok = e == 0;
      if (ok)
        line(q.itr, cformat("%s  %s  (%8d,%8d)", "** WRITING OK ***", r.comment->str().c_str(), ncomp, r.count()) +
                        scalar_text(r, false));
    }
  }
  if (ireq == 2 || ireq == 8) {
    GFWRT(op_close, 0, q.iform, q.irev, q.ifile, q.fname, no_word, no_comment, {}, ItemData{}, 0, 0, 0, q.iut, e);
    // A good close must not hide an earlier failure of the set.
    ok = ok && e == 0;
  }
  return ok;
}

// Reads sets until one holds every requested keyword or the end mark comes.
// Returns false on a failure; `complete` tells whether a set was complete.
bool read_sets(const Request& q, int& form, int& ireq, int maxscom, int& nscom, std::span<line60> scom,
               bool& complete) {
  // Stays false until this call has met a set header. Items left over from the previous set may
  // come first; the header clears their found marks, so they cannot complete the new set.
  bool set_open = false;
  for (;;) {
    // Tested before the next header is read, so reading stops right after the last requested item
    // and the rest of the set stays unread. With an empty keyword list all_of is true at once, and
    // the first set header completes the request.
    if (set_open && std::all_of(q.table.begin(), q.table.end(), [](const Requested& r) { return r.found; })) {
      complete = true;
      return true;
    }
    // GFRD replaces iop with what it met: op_close for the end mark, op_set for a set header,
    // otherwise the code of an item whose data come next.
    int iop = op_next_header;
    int num = 0;
    int num2 = 0;
    int e = 0;
    word8 kw;
    comment30 cm;
    GFRD(iop, 0, 0, form, position, q.iconv, q.ifile, q.fname, kw, cm, scom, ItemData{}, num, num2, 0, maxscom,
         q.iut, e);
    if (e != 0) return false;
    if (iop == op_close) {
      // The caller learns of the end mark through this 7, and read_request closes the file because
      // of it.
      ireq = 7;
      return true;
    }
    if (iop == op_set) {
      nscom = num2;
      if (set_open) {
        line(q.itr, " ## SUBROUTINE GFALL : WARNING");
        line(q.itr, " ## GFALL: WARNING INCOMPLETE SET, DISCARD DATA");
      }
      trace_lines(q.itr, "SET  COMMENT ", scom, std::min(nscom, maxscom));
      // Only the marks are cleared. Counts and data of a discarded set stay in the caller's
      // storage until a later item replaces them.
      for (Requested& r : q.table) r.found = false;
      set_open = true;
      continue;
    }
    const int number = keyword_number(kw.view());
    // A keyword missing from the keyword table is a failure, while a known one that was not
    // requested is merely skipped below.
    if (number == 0) {
      line(q.iut, fatal_line);
      line(q.iut, " ## KEYWORD IS NOT DEFINED IN gfc" + kw.str());
      return false;
    }
    // Leaving out found entries lets a keyword be listed twice: its first occurrence in the set
    // goes to the first entry, the second to the next, and a third is skipped.
    const auto it = std::find_if(q.table.begin(), q.table.end(),
                                 [number](const Requested& r) { return r.number == number && !r.found; });
    if (it == q.table.end()) {
      // The negated item code makes GFRD pass over the data, which must happen before the next
      // header can be read.
      int skip = -iop;
      GFRD(skip, 0, 0, form, position, q.iconv, q.ifile, q.fname, kw, cm, scom, ItemData{}, num, num2, 0, 0, q.iut,
           e);
      if (e != 0) return false;
      line(q.itr, cformat("%s  SKIP TO THE NEXT DATA           (%8s)", "** READING OK ***", kw.str().c_str()));
      continue;
    }
    Requested& r = *it;
    int op = iop;
    GFRD(op, r.type, r.shape, form, position, q.iconv, q.ifile, q.fname, kw, cm, scom, r.data, num, num2, r.capacity,
         r.ld, q.iut, e);
    if (e != 0) return false;
    // Count and components are stored before the trace line, because item_trace reads them back
    // from r.
    r.count() = num;
    r.ncomp() = num2;
    r.found = true;
    *r.comment = cm;
    line(q.itr, item_trace("** READING OK ***", r, true));
  }
}

// Reading requests 1, 3, 5 and 7. False on a failure; `complete` as above.
bool read_request(const Request& q, int& ireq, int maxfcom, int& nfcom, std::span<line60> fcom, int maxscom,
                  int& nscom, std::span<line60> scom, bool& complete) {
  // The form found when the file was opened, possibly by an earlier call; 0 when the file is not
  // open or its number is out of range.
  int form = valid_file(q.ifile) ? read_form[static_cast<std::size_t>(q.ifile)] : 0;
  bool ok = true;
  int e = 0;
  word8 kw;
  comment30 cm;
  int num = 0;
  if (ireq == 1 || ireq == 3) {
    int iop = op_open;
    GFRD(iop, 0, 0, form, position, q.iconv, q.ifile, q.fname, kw, cm,
         fcom.first(static_cast<std::size_t>(std::clamp(maxfcom, 0, static_cast<int>(fcom.size())))), ItemData{},
         num, nfcom, 0, maxfcom, q.iut, e);
    ok = e == 0;
    if (ok) trace_lines(q.itr, "FILE COMMENT ", fcom, std::min(nfcom, maxfcom));
  }
  if (ok && (ireq == 1 || ireq == 5))
    ok = read_sets(q, form, ireq, std::clamp(maxscom, 0, static_cast<int>(scom.size())), nscom, scom, complete);
  // ireq is tested again because read_sets may have set it to 7. A request 5 that found its set,
  // or a successful request 3, therefore leaves the file open, while the end mark or a failure
  // closes it.
  if (valid_file(q.ifile) && (ireq == 1 || ireq == 7 || !ok)) {
    int iop = op_close;
    int num2 = 0;
    GFRD(iop, 0, 0, form, position, q.iconv, q.ifile, q.fname, kw, cm, {}, ItemData{}, num, num2, 0, 0, q.iut, e);
    form = 0;
  }
  // Saved for the next request on this file; after a close the stored form is 0.
  if (valid_file(q.ifile)) read_form[static_cast<std::size_t>(q.ifile)] = form;
  return ok;
}

}  // namespace

void GFALL(int iut, int itr, int ifile, std::string_view fname, int maxfcom, int& nfcom, std::span<line60> fcom,
           int maxscom, int& nscom, std::span<line60> scom, int& ireq, int iform, int iname, int irev, int iconv,
           int iempty, int icomplete, int& ierr, std::string_view keywords, std::span<const Entry> entries,
           int marker) {
  std::vector<Requested> table;
  // Keywords and entries are settled first, so a mistake in them returns before a file is opened
  // or ireq is looked at.
  if (!detail::make_table(iut, itr, keywords, entries, marker, table)) {
    ierr = 1;
    return;
  }
  ierr = 0;
  // Odd codes read and even codes write.
  const bool reading = ireq % 2 != 0;
  // A requested keyword that the file does not hold thus ends with count 0 and not with the
  // caller's old value.
  if (reading)
    for (Requested& r : table) r.count() = 0;
  // iform is checked for writes only, since a read works with the form kept in read_form.
  if (ireq < 1 || ireq > 8 || (!reading && (iform < form_ascii || iform > form_binary))) {
    line(iut, fatal_line);
    line(iut, " ## AN ILLEGAL VALUE WAS SPECIFIED FOR A CONTROLLING PARAMETER");
    ierr = 1;
    return;
  }
  // A wrong iname is corrected with a message and the request goes on, unlike the wrong values
  // above.
  if (!reading && iname != 1 && iname != 2) {
    line(iut, " ## SUBROUTINE GFALL : RECOVERBLE ERROR OCCURENCE; CONTINUE");
    line(iut, " ## AN ILLEGAL VALUE WAS SPECIFIED FOR A CONTROLLING PARAMETER");
    line(iut, " ## THE PARAMETER 'INAME' WILL BE SET TO THE DEFAULT VALUE");
    iname = 1;
  }
  line(itr, banner[static_cast<std::size_t>(ireq)]);
  line(itr, " FILENAME       =   " + std::string(runtime::trim(fname)));

  const Request q{iut, itr, ifile, fname, iform, iname, irev, iconv, iempty, table};
  // Taken before the read, because read_request may turn ireq into 7.
  const bool seeks_set = ireq == 1 || ireq == 5;
  bool complete = false;
  const bool ok = reading ? read_request(q, ireq, maxfcom, nfcom, fcom, maxscom, nscom, scom, complete)
                          : write_request(q, ireq, maxfcom, nfcom, fcom, maxscom, nscom, scom);
  // Meeting the end mark is not a failure in itself: ierr stays 0 unless icomplete is 1, and the
  // caller sees the end by ireq being 7.
  if (ok && seeks_set && !complete) {
    line(itr, "GFALL: INCOMPLETE READ (END OF FILE)");
    if (icomplete == 1) {
      line(iut, fatal_line);
      ierr = 1;
    }
    return;
  }
  if (!ok) {
    line(iut, fatal_line);
    ierr = 1;
    return;
  }
  line(itr, "GFALL: SUCCESSFULLY RETURNING");
}

// The forms and the position must go together with the closed units, or the next request would
// carry on with the state of a file that is no longer open.
void gfall_reset() {
  gfrd_reset();
  gfwrt_reset();
  gf_reset_units();
  read_form.fill(0);
  position = pos_unknown;
}

}  // namespace gf
