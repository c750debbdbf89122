/*
 * Keeps the order of the time statistics in one place, so that writing and reading their records
 * agree. current_switches copies the switches in force, switch_record turns such a set into a
 * record, and StatisReader::switches takes one apart in the same order. stat_quantities lists the
 * quantities that may follow; a caller walks that list and calls values for each one whose stored
 * switch is on. The reader must therefore be opened first, then asked for the switches, then for
 * the values.
 */
#include "src_main/files/statis_layout.hpp"


#include "control/module_les.hpp"
#include "control/units.hpp"
#include "runtime/units.hpp"

namespace solver {

namespace {

// Entries past the upper bound of t stay 0, that is off, so the result has n entries whatever the
// size of t and the switch record keeps its length.
std::vector<std::int32_t> table(const runtime::farray<std::int32_t, 1>& t, int n) {
  std::vector<std::int32_t> v(static_cast<std::size_t>(n), 0);
  for (int i = 1; i <= n && i <= t.ubound(1); ++i) v[static_cast<std::size_t>(i - 1)] = t(i);
  return v;
}

void put(runtime::RecordBuilder& b, const std::vector<std::int32_t>& t) {
  for (const std::int32_t v : t) b << v;
}

}  // namespace

StatSwitches current_switches(int ncomp, int nrnsx) {
  using namespace module_les;
  StatSwitches s;
  s.uvw = stat_uvw;
  s.ave_p = stat_ave_p;
  s.ave_t = stat_ave_t;
  s.ave_comp = table(stat_ave_comp, ncomp);
  s.ave_rans = table(stat_ave_rans, nrnsx);
  s.rms_t = stat_rms_t;
  s.rms_p = stat_rms_p;
  s.rms_comp = table(stat_rms_comp, ncomp);
  s.rms_rans = table(stat_rms_rans, nrnsx);
  s.re_t = stat_re_t;
  s.re_rans = table(stat_re_rans, nrnsx);
  return s;
}

// The order must match StatisReader::switches value for value. With ncomp = 2 and nrnsx = 1 it
// gives 6 + 2 * 2 + 3 * 1 = 13 integers, 52 bytes, the length that switches asks for.
runtime::RecordBuilder switch_record(const StatSwitches& s) {
  runtime::RecordBuilder b;
  b << s.uvw << s.ave_p << s.ave_t;
  put(b, s.ave_comp);
  put(b, s.ave_rans);
  b << s.rms_t << s.rms_p;
  put(b, s.rms_comp);
  put(b, s.rms_rans);
  b << s.re_t;
  put(b, s.re_rans);
  return b;
}

double StatOperand::at(const Fields& f, std::int64_t k) const {
  switch (var) {
    case StatVar::u: return f.VELOCITY(k, 1, 1);
    case StatVar::v: return f.VELOCITY(k, 2, 1);
    case StatVar::w: return f.VELOCITY(k, 3, 1);
    case StatVar::p: return f.PRESSURE(k, 1);
    case StatVar::T: return f.TEMPERATURE(k, 1);
    case StatVar::Y: return f.MASS_FRACTION(k, index, 1);
    case StatVar::s: return f.SCALARS(k, index, 1);
  }
  return 0.0;
}

// Means come before the products that use them. write_statistics keeps the three velocity means
// but only the latest other mean, so no other such mean may come between T and T*T or u*T, nor
// between a species and its square. The list has 16 + 2 * ncomp + 5 * nrnsx quantities: 25 for 2
// species and 1 scalar.
std::vector<StatQuantity> stat_quantities(int ncomp, int nrnsx) {
  using S = StatSwitches;
  using V = StatVar;
  const StatOperand u{V::u}, v{V::v}, w{V::w}, p{V::p}, T{V::T};
  std::vector<StatQuantity> q;
  // Leaves the table pointer null, and entry leaves the flag pointer null; StatQuantity::on tells
  // the two kinds apart by that.
  const auto flag = [&q](StatOperand a, std::optional<StatOperand> b, std::int32_t S::*sw) {
    q.push_back({a, b, sw, nullptr, 0});
  };
  const auto entry = [&q](StatOperand a, std::optional<StatOperand> b, std::vector<std::int32_t> S::*t, int i) {
    q.push_back({a, b, nullptr, t, i});
  };
  for (const StatOperand c : {u, v, w}) flag(c, std::nullopt, &S::uvw);
  for (const StatOperand c : {u, v, w}) flag(c, c, &S::uvw);
  flag(u, v, &S::uvw);
  flag(v, w, &S::uvw);
  flag(u, w, &S::uvw);
  flag(p, std::nullopt, &S::ave_p);
  flag(p, p, &S::rms_p);
  flag(T, std::nullopt, &S::ave_t);
  flag(T, T, &S::rms_t);
  for (const StatOperand c : {u, v, w}) flag(c, T, &S::re_t);
  for (int i = 1; i <= ncomp; ++i) {
    const StatOperand y{V::Y, i};
    entry(y, std::nullopt, &S::ave_comp, i);
    entry(y, y, &S::rms_comp, i);
  }
  for (int r = 1; r <= nrnsx; ++r) {
    const StatOperand s{V::s, r};
    entry(s, std::nullopt, &S::ave_rans, r);
    entry(s, s, &S::rms_rans, r);
    for (const StatOperand c : {u, v, w}) entry(c, s, &S::re_rans, r);
  }
  return q;
}

bool StatisReader::open() {
  if (r_.open(statis_file) == 0) return true;
  runtime::units::list(control::err_unit, " ### ERR : file ", statis_file, " read error");
  runtime::units::list(control::err_unit, r_.message());
  return false;
}

// Reads the next record, which must hold `bytes` bytes.
bool StatisReader::next(std::size_t bytes) {
  // Counted before the read, so a message names the record being read, the first being 1.
  ++recno_;
  using runtime::units::list;
  if (r_.read(rec_) != 0) {
    list(control::err_unit, " ### ERR : file ", statis_file, " read error");
    list(control::err_unit, r_.message());
    return false;
  }
  if (rec_.size() == bytes) return true;
  list(control::err_unit, "### error : data error");
  list(control::err_unit, "file " + std::string(statis_file) + ", record " + std::to_string(recno_) + " holds " +
                              std::to_string(rec_.size()) + " bytes: it must hold " + std::to_string(bytes));
  return false;
}

bool StatisReader::switches(int ncomp, int nrnsx, StatSwitches& s) {
  if (!next(static_cast<std::size_t>(6 + 2 * ncomp + 3 * nrnsx) * 4)) return false;
  // The record's length was checked: every value is there.
  runtime::RecordParser p(rec_);
  const auto one = [&p] {
    std::int32_t x = 0;
    p.get(x);
    return x;
  };
  const auto many = [&p](int n) {
    std::vector<std::int32_t> t(static_cast<std::size_t>(n));
    p.get_array(std::span(t));
    return t;
  };
  // The parser moves on with each call, so swapping two of these lines would swap their switches
  // without any error.
  s.uvw = one();
  s.ave_p = one();
  s.ave_t = one();
  s.ave_comp = many(ncomp);
  s.ave_rans = many(nrnsx);
  s.rms_t = one();
  s.rms_p = one();
  s.rms_comp = many(ncomp);
  s.rms_rans = many(nrnsx);
  s.re_t = one();
  s.re_rans = many(nrnsx);
  return true;
}

bool StatisReader::values(std::int64_t ncv, std::vector<double>& v) {
  // A failure returns before v is touched.
  if (!next(static_cast<std::size_t>(ncv) * 8)) return false;
  v.resize(static_cast<std::size_t>(ncv));
  runtime::RecordParser(rec_).get_array(std::span(v));
  return true;
}

}  // namespace solver
