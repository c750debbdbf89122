// Result files for the tests, in the solver's layout: record 1 (eight
// items), the names, the five single fields, u v w of each node, the
// species of each node, (the second phase,) the turbulence quantities, and
// with statistics the switch record and one record per statistic. The
// value of variable k (in name order) at node i is value(k, i), so a
// reader's slot k can be checked against it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/fstr.hpp"
#include "runtime/records.hpp"

namespace testing_viz {

struct TestSwitches {
  std::int32_t uvw = 0, ave_p = 0, ave_t = 0, rms_t = 0, rms_p = 0, re_uvw_t = 0;
  std::vector<std::int32_t> ave_comp, rms_comp;             // per species
  std::vector<std::int32_t> ave_rans, rms_rans, re_rans;  // per turbulence quantity
};

struct TestResult {
  std::int32_t iter = 42;
  double time = 0.3;
  std::int32_t NCV = 4;
  std::vector<std::string> species;
  std::vector<std::string> scalars;
  std::int32_t ieul2ph = 0;
  std::optional<TestSwitches> stats;       // the statistics section
  // Faults: the last names left out of the name records (and the count),
  // and names given with no record of their own.
  std::int32_t names_dropped = 0;
  std::vector<std::string> extra_names;
  // A CPU's file: the global node of each local node; a halo node (0)
  // takes a value no global node has.
  std::vector<std::int64_t> node_of;
  static constexpr double halo_value = -7777.0;

  // A statistics section with every switch 0, its tables sized to the
  // species and the turbulence quantities.
  TestSwitches& statistics() {
    stats = TestSwitches{};
    for (auto* t : {&stats->ave_comp, &stats->rms_comp}) t->assign(species.size(), 0);
    for (auto* t : {&stats->ave_rans, &stats->rms_rans, &stats->re_rans}) t->assign(scalars.size(), 0);
    return *stats;
  }

  static double value(std::int64_t k, std::int64_t i) { return 100.0 * k + 0.001 * i + 1.0 / 3.0; }
  double at(std::int64_t k, std::int64_t i) const {
    if (node_of.empty()) return value(k, i);
    const std::int64_t g = node_of[static_cast<std::size_t>(i - 1)];
    return g > 0 ? value(k, g) : halo_value;
  }

  // The names in order.
  std::vector<std::string> names() const {
    std::vector<std::string> n{"pressu", "back_p", "densty", "temperature", "tur_mu",
                               "velo_u;Velocity", "velo_v", "velo_w"};
    for (const std::string& s : species) n.push_back(s);
    if (ieul2ph == 1) {
      for (const char* s : {"densty2", "temperature2", "tur_mu2", "velo_u2;Velocity2", "velo_v2", "velo_w2"})
        n.push_back(s);
      for (const std::string& s : species) n.push_back(s + "2");
    }
    for (const std::string& s : scalars) n.push_back(s);
    if (!stats) return n;
    const TestSwitches& w = *stats;
    const auto on = [](std::int32_t s) { return s == 1; };
    if (on(w.uvw))
      for (const char* s : {"aver_u;Average_velocity", "aver_v", "aver_w", "RMS_u", "RMS_v", "RMS_w", "Re_uv",
                            "Re_vw", "Re_uw"})
        n.push_back(s);
    if (on(w.ave_p)) n.push_back("aver_p");
    if (on(w.rms_p)) n.push_back("RMS_p");
    if (on(w.ave_t)) n.push_back("aver_T");
    if (on(w.rms_t)) n.push_back("RMS_T");
    if (on(w.re_uvw_t)) n.insert(n.end(), {"Re_uT", "Re_vT", "Re_wT"});
    for (std::size_t s = 0; s < species.size(); ++s) {
      if (on(w.ave_comp[s])) n.push_back("AVE_" + species[s]);
      if (on(w.rms_comp[s])) n.push_back("RMS_" + species[s]);
    }
    for (std::size_t r = 0; r < scalars.size(); ++r) {
      if (on(w.ave_rans[r])) n.push_back("AVE_" + scalars[r]);
      if (on(w.rms_rans[r])) n.push_back("RMS_" + scalars[r]);
      if (on(w.re_rans[r])) n.insert(n.end(), {"Re_u_" + scalars[r], "Re_v_" + scalars[r], "Re_w_" + scalars[r]});
    }
    return n;
  }

  // The names the file gives.
  std::vector<std::string> written_names() const {
    std::vector<std::string> n = names();
    n.resize(n.size() - static_cast<std::size_t>(names_dropped));
    n.insert(n.end(), extra_names.begin(), extra_names.end());
    return n;
  }

  // Writes the file; false when the record writer fails.
  bool write(const std::string& path) const {
    const std::vector<std::string> n = written_names();
    const auto records = static_cast<std::int64_t>(names().size());
    const auto ncomp = static_cast<std::int32_t>(species.size());
    const auto nrnsx = static_cast<std::int32_t>(scalars.size());
    runtime::RecordWriter w;
    if (w.open(path) != 0) return false;
    runtime::RecordBuilder b;
    b << iter << time << NCV << std::int32_t{3 * NCV} << ncomp << nrnsx
      << static_cast<std::int32_t>(n.size()) << ieul2ph;
    w.write(b);
    for (const std::string& s : n) {
      b.clear();
      b << runtime::fstr<80>(s);
      w.write(b);
    }
    std::int64_t k = 0;  // variables written so far
    // One record of NCV groups of m values: variables k + 1 .. k + m.
    const auto group = [&](std::int64_t m) {
      b.clear();
      for (std::int64_t i = 1; i <= NCV; ++i)
        for (std::int64_t j = 1; j <= m; ++j) b << at(k + j, i);
      w.write(b);
      k += m;
    };
    for (int f = 0; f < 5; ++f) group(1);
    group(3);
    group(ncomp);
    if (ieul2ph == 1) {
      for (int f = 0; f < 3; ++f) group(1);
      group(3);
      group(ncomp);
    }
    if (nrnsx > 0) group(nrnsx);
    if (stats) {
      const TestSwitches& s = *stats;
      b.clear();
      b << s.uvw << s.ave_p << s.ave_t;
      for (const std::int32_t v : s.ave_comp) b << v;
      for (const std::int32_t v : s.ave_rans) b << v;
      b << s.rms_t << s.rms_p;
      for (const std::int32_t v : s.rms_comp) b << v;
      for (const std::int32_t v : s.rms_rans) b << v;
      b << s.re_uvw_t;
      for (const std::int32_t v : s.re_rans) b << v;
      w.write(b);
      while (k < records) group(1);
    }
    return w.close() == 0;
  }
};

// The solver's file for the cavity example: its 1331 nodes and one species.
inline TestResult cavity_result() {
  TestResult r;
  r.NCV = 1331;
  r.species = {"N2"};
  r.iter = 100;
  r.time = 1.0;
  return r;
}

}  // namespace testing_viz
