/*
 * Builds the fixed-width lines of the TBS file and checks that the result has the variables they
 * need. Line appends one field after another and raises the caller's overflow flag when a number
 * does not fit, so writing goes on and the caller can fail afterwards.
 */
#include "viz/tbs/tbs_lines.hpp"

#include "runtime/format_edit.hpp"
#include "runtime/listio.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"
#include "viz/files/text_in.hpp"

namespace viz::tbs {

namespace edit = runtime::fmt::edit;

// A field that does not fit is all asterisks.
void Line::check(std::size_t from) {
  // Only the field just added is looked at, and the flag is never lowered: 12345 in width 4 adds
  // four asterisks and sets it for good.
  if (s_.size() > from && s_.find_first_not_of('*', from) == std::string::npos) overflow_ = true;
}

Line& Line::I(std::int64_t v, int w) {
  const std::size_t from = s_.size();
  edit::put_int(s_, v, w, -1, false);
  check(from);
  return *this;
}

Line& Line::F(float v, int w, int d) {
  const std::size_t from = s_.size();
  edit::put_real(s_, v, 'F', w, d, -1, 0, false);
  check(from);
  return *this;
}

Line& Line::F(double v, int w, int d) {
  const std::size_t from = s_.size();
  edit::put_real(s_, v, 'F', w, d, -1, 0, false);
  check(from);
  return *this;
}

Line& Line::A(std::string_view s, int w) {
  edit::put_text(s_, s, w);
  return *this;
}

void cell_line(TextOut& out, bool& overflow, std::int32_t c, std::string_view kind, const std::int32_t* ids, int n) {
  Line l(overflow);
  // A kind of 4 columns with 4 nodes gives 8 + 1 + 1 + 4 + 4 * 8 = 46 columns; "prism" needs the
  // wider field for its five letters.
  l.I(c, 8).X(1).I(0, 1).A(kind, kind == "prism" ? 6 : 4);
  for (int k = 0; k < n; ++k) l.I(ids[k], 8);
  out.line(l.str());
}

bool node_data_fits(const ResultData& rd, std::int64_t variables) {
  const std::int32_t ncomp = rd.header.ncomp;
  if (ncomp < 0) {
    data_error("ncomp of the result = " + std::to_string(ncomp) + ", it must be >= 0");
    return false;
  }
  // ncomp 2 needs 10 variables. Above 7 the count is not tested, as that case has its own message
  // in too_many_species.
  if (ncomp > 7 || variables >= 8 + ncomp) return true;
  data_error("the variables of the result = " + std::to_string(variables) + ", it must be >= " +
             std::to_string(8 + ncomp) + ", the node data components 8 + ncomp");
  return false;
}

std::string_view unit_text(std::int32_t v) {
  static constexpr std::string_view units[] = {", Pa", ", Pa", ", kg/m^3", ", K", ", N", ", m/s", ", m/s", ", m/s"};
  // Variable 4 gives ", K" and 6 to 8 give ", m/s"; 9 and up, the species among them, have no
  // unit.
  return v >= 1 && v <= 8 ? units[v - 1] : ", Non-D";
}

void node_data_head(TextOut& out, const ResultData& rd, std::int32_t m) {
  // Only text fields are written here and A makes no overflow test, so this flag is never raised.
  bool unused = false;
  const std::string ms = std::to_string(m);
  out.line(Line(unused).A(ms, 2).X(2).A("0", 1).str());
  Line l(unused);
  l.A(ms, 2);
  for (std::int32_t k = 1; k <= m; ++k) l.X(1).A("1", 2);
  out.line(l.str());
  for (std::int32_t v = 1; v <= m; ++v) out.line(runtime::list_record(rd.var_names(v).trim(), unit_text(v)));
}

void too_many_species(TextOut& out) {
  // Closed before the stop, so that a failure to finish the file is still reported.
  if (!out.close()) runtime::units::list(runtime::units::console, out.message());
  runtime::units::list(runtime::units::console, "This version cannot deal with ncompKVR>7");
  runtime::stop_plain(1);
}

}  // namespace viz::tbs
