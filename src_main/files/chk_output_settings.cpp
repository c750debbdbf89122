// Settings the output files cannot hold, refused before the first step.
#include <string>
#include <utility>
#include <vector>

#include "control/module_Euler2ph.hpp"
#include "control/units.hpp"
#include "runtime/units.hpp"
#include "src_main/files/file_stages.hpp"
#include "src_main/files/output_counts.hpp"
#include "src_main/files/statis_layout.hpp"

namespace solver {

namespace {

// A switch of the les group with its key (and entry).
struct Key {
  std::string name;
  std::int32_t value;
};

std::string entry(const char* key, int i) { return std::string(key) + "(" + std::to_string(i) + ")"; }

// Every fluctuation and correlation that is on while a mean it needs is
// off, as "KEY = 1 needs MEAN = 1 in the les group".
std::vector<std::string> unkept_means(const StatSwitches& s) {
  std::vector<std::pair<Key, Key>> needs = {
      {{"RMS_P", s.rms_p}, {"AVERAGE_P", s.ave_p}},
      {{"RMS_T", s.rms_t}, {"AVERAGE_T", s.ave_t}},
      {{"RE_UVW_T", s.re_t}, {"AVERAGE_T", s.ave_t}},
      {{"RE_UVW_T", s.re_t}, {"UVW_AVE_RMS_RE", s.uvw}},
  };
  for (std::size_t i = 0; i < s.rms_comp.size(); ++i)
    needs.push_back({{entry("RMS_COMP", static_cast<int>(i) + 1), s.rms_comp[i]},
                     {entry("AVERAGE_COMP", static_cast<int>(i) + 1), s.ave_comp[i]}});
  for (std::size_t r = 0; r < s.rms_rans.size(); ++r) {
    const int n = static_cast<int>(r) + 1;
    const Key mean{entry("AVERAGE_RANS", n), s.ave_rans[r]};
    needs.push_back({{entry("RMS_RANS", n), s.rms_rans[r]}, mean});
    needs.push_back({{entry("RE_UVW_RANS", n), s.re_rans[r]}, mean});
    needs.push_back({{entry("RE_UVW_RANS", n), s.re_rans[r]}, {"UVW_AVE_RMS_RE", s.uvw}});
  }
  std::vector<std::string> lines;
  for (const auto& [on, mean] : needs)
    if (on.value == 1 && mean.value != 1) lines.push_back(on.name + " = 1 needs " + mean.name + " = 1 in the les group");
  return lines;
}

}  // namespace

// Reads: EULER2PH; in a large-eddy or direct simulation the les group's
// switches. Writes: the refusal lines on the error unit, ierr.
void chk_output_settings(int& ierr) {
  ierr = 0;
  using runtime::units::list;
  const int eu = control::err_unit;
  std::vector<std::string> lines;
  if (module_Euler2ph::EULER2PH == 1)
    lines.emplace_back("EULER2PH = 1 in the Eul2ph group: two-phase runs are not supported, set EULER2PH = 0");
  if (les_on())
    for (const std::string& l : unkept_means(current_switches(file_ncomp(), file_nrnsx()))) lines.push_back(l);
  if (lines.empty()) return;
  list(eu, "### error : data error");
  for (const std::string& l : lines) list(eu, l);
  list(eu, "(chk_output_settings)");
  ierr = 1;
}

}  // namespace solver
