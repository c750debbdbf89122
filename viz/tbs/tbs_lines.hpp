// The lines of a TBS file: fields written with the edit descriptors of
// the formatted record services, an overflowing field as asterisks, and
// the parts that the single-domain and the merged writers share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "viz/files/text_out.hpp"
#include "viz/result/result_data.hpp"

namespace viz::tbs {

// One line built field by field; `overflow` is set when a number does not
// fit its field.
class Line {
 public:
  explicit Line(bool& overflow) : overflow_(overflow) {}
  Line& I(std::int64_t v, int w);
  Line& F(float v, int w, int d);
  Line& F(double v, int w, int d);
  Line& A(std::string_view s, int w);
  Line& X(int n) {
    s_.append(static_cast<std::size_t>(n), ' ');
    return *this;
  }
  const std::string& str() const { return s_; }

 private:
  void check(std::size_t from);
  bool& overflow_;
  std::string s_;
};

// I8, 3F13.7: node i and its coordinates.
template <class T>
void node_line(TextOut& out, bool& overflow, std::int32_t i, T x, T y, T z) {
  out.line(Line(overflow).I(i, 8).F(x, 13, 7).F(y, 13, 7).F(z, 13, 7).str());
}

// I8, 1X, I1, A4 (A6 for "prism"), n x I8: cell c, material 0, its kind
// (so each kind follows one blank) and its vertex ids.
void cell_line(TextOut& out, bool& overflow, std::int32_t c, std::string_view kind, const std::int32_t* ids, int n);

// Components of the node data: m = 8 + ncomp. A result whose values table
// holds fewer than m variables, or a count of species below 0, is refused
// (a data error line, false).
bool node_data_fits(const ResultData& rd, std::int64_t variables);

// The unit text of variable v's label.
std::string_view unit_text(std::int32_t v);
// The component lines and the labels.
void node_data_head(TextOut& out, const ResultData& rd, std::int32_t m);
// Closes the file and stops after the line for more than 7 species.
[[noreturn]] void too_many_species(TextOut& out);

// The node data section: the component lines (A2, 2X, A1 and
// (m+1) x (A2, 1X)), one label line per variable 1..m (list-directed: the
// name and its unit text) and per node I8, m x F14.5. `value(v, i)` gives
// variable v at node i. More than 7 species: "This version cannot deal
// with ncompKVR>7", the file closed with what it has, and the stop.
template <class Value>
void node_data(TextOut& out, bool& overflow, const ResultData& rd, std::int32_t nvrtx, Value&& value) {
  if (rd.header.ncomp > 7) too_many_species(out);
  const std::int32_t m = 8 + rd.header.ncomp;
  node_data_head(out, rd, m);
  for (std::int32_t i = 1; i <= nvrtx; ++i) {
    Line l(overflow);
    l.I(i, 8);
    for (std::int32_t v = 1; v <= m; ++v) l.F(value(v, i), 14, 5);
    out.line(l.str());
  }
}

}  // namespace viz::tbs
