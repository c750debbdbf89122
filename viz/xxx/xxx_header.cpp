// The XXX file's header and the table of its data blocks.
#include <algorithm>
#include <ctime>

#include "runtime/units.hpp"
#include "viz/files/record_out.hpp"
#include "viz/xxx/xxx_writer.hpp"

namespace viz {

using runtime::units::console;
using runtime::units::list;

namespace {

// Today in local time as CCYYMMDD.
std::int32_t today() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return (t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday;
}

bool set(const std::vector<std::int32_t>& table, std::size_t k) { return k < table.size() && is_set(table[k]); }

}  // namespace

void writeXXXHeader(const runtime::fstr<80>& out_file, const XxxGrid& x, const ResultData& rd, int& err) {
  const std::int32_t date = today();
  list(console, " #### Today is", date);
  err = create_record_file("(writeXXXHeader)", std::string(out_file.trim()), [&](const auto& rec) {
    rec(runtime::fstr<8>("CRDL-FLD"));
    rec(std::int32_t{2});
    rec(runtime::fstr<8>("XXXYUTET"));
    rec(std::int32_t{1}, x.ndim, x.node_base);
    rec(date);
    rec(runtime::fstr<80>());
    rec(rd.header.iter, static_cast<float>(rd.header.time));
    rec(1.0E20f);
  });
}

// Slots: 1..5 the single fields, 6..8 u v w, 8 + k species k; the
// statistics from P + 1 on, P = 8 + ncomp (+ ncomp + 6 with the second
// phase) + nrnsx, consecutive in the order of the table, only those whose
// switch is set.
std::vector<XxxDataBlock> xxx_data_blocks(const ResultData& rd, std::string_view species_line) {
  const ResultHeader& h = rd.header;
  const StatSwitches& sw = rd.switches;
  std::vector<XxxDataBlock> b;
  const auto add = [&b](std::string name, std::string label, bool vector, std::int32_t slot) {
    XxxDataBlock d{name, std::move(label), vector, {slot, slot + 1, slot + 2}, " #### (data) " + name, false};
    b.push_back(std::move(d));
  };
  add("Scalar:BG-PRES", "Background Pressure", false, 1);
  add("Scalar:PRES", "Pressure", false, 2);
  add("Scalar:DENS", "Density", false, 3);
  add("Scalar:TEMP", "Temperature, K", false, 4);
  add("Scalar:RMUT", "Eddy Viscosity", false, 5);
  add("Vector:FLOW", "Flow velocity, m/s", true, 6);
  // A name the table does not hold is left blank (its slot is refused later).
  const auto species = [&rd](std::int32_t k) {
    return 8 + k <= rd.var_names.extent(1) ? std::string(rd.var_names(8 + k).trim()) : std::string();
  };
  for (std::int32_t k = 1; k <= h.ncomp; ++k) {
    add("Scalar:Y-" + species(k), "Species #" + std::to_string(std::min(k, 9)), false, 8 + k);
    b.back().line = std::string(species_line) + species(k);
    b.back().species_warning = k > 9;
  }
  std::int32_t next = 8 + h.ncomp + (h.ieul2ph == 1 ? h.ncomp + 6 : 0) + std::max(h.nrnsx, 0) + 1;
  const auto stat = [&](std::int32_t sw_value, std::string name, std::string label, bool vector) {
    if (!is_set(sw_value)) return;
    add(std::move(name), std::move(label), vector, next);
    next += vector ? 3 : 1;
  };
  stat(sw.UVW_AVE_RMS_RE, "Vector:AVE-FLOW", "Averaged Flow Velocity", true);
  stat(sw.UVW_AVE_RMS_RE, "Vector:TURB", "Turbulence intensity (rms)", true);
  stat(sw.UVW_AVE_RMS_RE, "Vector:REYN", "Reynolds Stress Tensor", true);
  stat(sw.AVERAGE_P, "Scalar:AVE-PRES", "Averaged Pressure", false);
  stat(sw.RMS_P, "Scalar:RMS-PRES", "RMS Pressure", false);
  stat(sw.AVERAGE_T, "Scalar:AVE-TEMP", "Averaged Temperature", false);
  stat(sw.RMS_T, "Scalar:RMS-TEMP", "RMS Temperature", false);
  stat(sw.RE_UVW_T, "Vector:ENER", "Product of RMS (uT,vT,wT)", true);
  for (std::int32_t k = 1; k <= h.ncomp; ++k) {
    const auto s = static_cast<std::size_t>(k - 1);
    stat(set(sw.AVERAGE_COMP, s) ? 1 : 0, "Scalar:AVE_Y-" + species(k), "Ave mass fraction", false);
    stat(set(sw.RMS_COMP, s) ? 1 : 0, "Scalar:RMS_Y-" + species(k), "RMS mass fraction", false);
  }
  return b;
}

}  // namespace viz
