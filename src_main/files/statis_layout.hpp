// The layout of the time statistics that the statistics file "statis" and
// the result file share: the switch record, the stored quantities in file
// order, and the checked reading of "statis".
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/records.hpp"
#include "src_main/fields/cv_fields.hpp"

namespace solver {

// Statistics switches (1 = on) in switch-record order; the tables have one
// entry per species and per transported scalar.
struct StatSwitches {
  std::int32_t uvw = 0, ave_p = 0, ave_t = 0;
  std::vector<std::int32_t> ave_comp, ave_rans;
  std::int32_t rms_t = 0, rms_p = 0;
  std::vector<std::int32_t> rms_comp, rms_rans;
  std::int32_t re_t = 0;
  std::vector<std::int32_t> re_rans;
};

// The les group's switches for ncomp species and nrnsx scalars.
StatSwitches current_switches(int ncomp, int nrnsx);
runtime::RecordBuilder switch_record(const StatSwitches& s);

// A factor of a stored product: a velocity component, the pressure, the
// temperature, species `index` or scalar `index`.
enum class StatVar { u, v, w, p, T, Y, s };
struct StatOperand {
  StatVar var = StatVar::u;
  int index = 0;
  bool velocity() const { return var == StatVar::u || var == StatVar::v || var == StatVar::w; }
  // Level 1 of the field at control volume k.
  double at(const Fields& f, std::int64_t k) const;
};

// One stored quantity: the running mean of a (no b) or of a * b, kept when
// its switch (a scalar switch, or entry `entry` of a table) is 1.
struct StatQuantity {
  StatOperand a;
  std::optional<StatOperand> b;
  std::int32_t StatSwitches::*flag = nullptr;
  std::vector<std::int32_t> StatSwitches::*table = nullptr;
  int entry = 0;
  bool on(const StatSwitches& s) const {
    return (flag != nullptr ? s.*flag : (s.*table)[static_cast<std::size_t>(entry - 1)]) == 1;
  }
};

// Every quantity in file order: the nine velocity means and products, p,
// p*p, T, T*T, u*T, v*T, w*T, per species Y, Y*Y, per scalar s, s*s, u*s,
// v*s, w*s.
std::vector<StatQuantity> stat_quantities(int ncomp, int nrnsx);

inline constexpr const char* statis_file = "statis";

// Reads "statis" record by record, each record's length checked against
// what the switches and NCV say it holds. A failure writes its lines on the
// error unit, naming the file, and answers false.
class StatisReader {
 public:
  bool open();
  bool switches(int ncomp, int nrnsx, StatSwitches& s);
  // One record of ncv reals.
  bool values(std::int64_t ncv, std::vector<double>& v);

 private:
  bool next(std::size_t bytes);
  runtime::RecordReader r_;
  std::vector<std::byte> rec_;
  int recno_ = 0;
};

}  // namespace solver
