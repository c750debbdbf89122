// The summary of the reactions on the log unit: the header, each reaction
// as an equation with its rate parameters (elementary summary), or the first
// reaction with its orders (overall summary).
#include <string>
#include <vector>

#include "control/chemreac/module_chemreac_group.hpp"
#include "control/module_species.hpp"
#include "runtime/format.hpp"
#include "runtime/units.hpp"

namespace module_chemreac::group {
namespace {

using Items = std::vector<runtime::fmt::Item>;
using runtime::fmt::A;
using runtime::fmt::F;

constexpr int side_width = 24;

void put(int unit, std::string_view fmt, const Items& items) {
  runtime::units::write(unit, runtime::fmt::format(fmt, items));
}

std::string name6(int k) { return A(module_species::spec_name(k).view(), 6); }

bool has_third(int i) { return ncomp >= 1 && reac_third(1, i) != -1.0; }

// The arrow from the backward pre-exponential slot: 0 means no backward
// reaction.
std::string arrow(int i) { return reac_rate(1, 2, i) != 0.0 ? " <=> " : "  => "; }

// Text `s` at columns `col`.. of the side text (1-based); what falls outside
// the 24 columns is dropped.
void place(std::string& side, int col, std::string_view s) {
  for (std::size_t n = 0; n < s.size(); ++n) {
    const int at = col + static_cast<int>(n);
    if (at >= 1 && at <= side_width) side[static_cast<std::size_t>(at - 1)] = s[n];
  }
}

// Side s of reaction i in 24 columns: at most three names, a coefficient
// above 1 shown by the name written twice, then " + M" for a third body.
std::string side_text(int s, int i) {
  std::string side(side_width, ' ');
  int t = 0;
  for (int k = 1; k <= ncomp; ++k) {
    const double coef = reac_coef(k, s, i);
    if (coef == 0.0) continue;
    const std::string name = name6(k);
    if (t == 0) {
      place(side, 1, name);
      t = 1;
      if (coef > 1.0) {
        place(side, 7, " + ");
        place(side, 10, name);
        t = 2;
      }
    } else if (t == 1) {
      place(side, 7, " + ");
      place(side, 10, name);
      t = 2;
      if (coef > 1.0) {
        place(side, 16, " + ");
        place(side, 19, name);
        t = 3;
      }
    } else if (t == 2) {
      // t is left at 2 on purpose: the summary's layout writes a third
      // body's " + M" from column 16, over this third name.
      place(side, 16, " + ");
      place(side, 19, name);
    }
  }
  if (has_third(i) && t < 3) place(side, 9 * t - 2, " + M");
  return side;
}

// Values after a label: the first on the label's line, each further one at
// the start of a line of its own.
void put_values(int lunit, std::string_view label, std::string_view edit, const std::vector<double>& values) {
  Items items{std::string(label)};
  items.insert(items.end(), values.begin(), values.end());
  put(lunit, "(7X,A," + std::string(edit) + ":/(" + std::string(edit) + "))", items);
}

void prt_eqhead(int lunit) {
  const int code = reac_model(1);
  // The word as the list holds it: blank-padded to the list's width.
  std::string word(code >= 1 && code <= 4 ? model_words[static_cast<std::size_t>(code - 1)] : "");
  word.resize(model_width, ' ');
  runtime::units::write(lunit, std::string(80, '-'));
  put(lunit, "(A,A11)", {std::string("chemical reaction model     : "), word});
  put(lunit, "(A,I3)", {std::string("number of chemical equation : "), std::int64_t{nneq}});
}

void prt_rate(int lunit, int i, int n) {
  const auto slots = [&](int s) {
    std::vector<double> v;
    for (int m = 1; m <= n; ++m) v.push_back(reac_rate(m, s, i));
    return v;
  };
  put_values(lunit, "forward reaction : ", "E12.3", slots(1));
  const double ab = reac_rate(1, 2, i);
  if (ab == undef_d)
    put(lunit, "(7X,A,A)", {std::string("backward reaction: "), std::string("<-- calculation")});
  else if (ab == 0.0)
    put(lunit, "(7X,A,A)", {std::string("backward reaction: "), std::string("<-- NOT consider")});
  else
    put_values(lunit, "backward reaction: ", "E12.3", slots(2));
  if (!has_third(i)) return;
  std::vector<double> m;
  for (int k = 1; k <= ncomp; ++k) m.push_back(reac_third(k, i));
  put_values(lunit, "coefficients of M: ", "F5.1", m);
}

void prt_equation(int lunit, int i) {
  put(lunit, "(I3,2X,A24,A5,A24)", {std::int64_t{i}, side_text(1, i), arrow(i), side_text(2, i)});
  prt_rate(lunit, i, 3);
}

// The terms of side s of reaction 1 with their coefficients.
std::string overall_terms(int s) {
  std::string text;
  bool first = true;
  for (int k = 1; k <= ncomp; ++k) {
    const double coef = reac_coef(k, s, 1);
    if (coef == 0.0) continue;
    if (!first) text += " + ";
    first = false;
    text += F(coef, 5, 1) + " " + name6(k);
  }
  return text;
}

void prt_overall(int lunit) {
  prt_eqhead(lunit);
  runtime::units::write(lunit, overall_terms(1) + arrow(1) + overall_terms(2));
  prt_rate(lunit, 1, 4);
  std::string orders = std::string(7, ' ') + "index number     : ";
  for (int k = 1; k <= ncomp; ++k)
    if (reac_order(k) != 0.0) orders += "  " + name6(k) + "->" + F(reac_order(k), 5, 1);
  runtime::units::write(lunit, orders);
}

}  // namespace

// The last reaction's model chooses: "overall" the overall summary,
// "elementary" every reaction as an equation, the others none.
void print_summary(int lunit) {
  if (nneq < 1) return;
  const int last = reac_model(nneq);
  if (last == model_overall) {
    prt_overall(lunit);
  } else if (last == model_elementary) {
    prt_eqhead(lunit);
    for (int i = 1; i <= nneq; ++i) prt_equation(lunit, i);
  }
}

}  // namespace module_chemreac::group
