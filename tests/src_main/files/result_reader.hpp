// Reads a result file the way the converters do: record 1 of eight items,
// the name records, the five single fields, the velocity triples, the
// species groups, the scalar groups, and while names remain the switch
// record and one record per remaining name. Every record must have the
// length its names give it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/fstr.hpp"
#include "runtime/records.hpp"

namespace testing_files {

struct ResultFile {
  std::int32_t iter = 0;
  double time = 0.0;
  std::int32_t NCV = 0, NCVFAC = 0, ncomp = 0, nrnsx = 0, numVar = 0, ieul2ph = 0;
  std::vector<std::string> names;          // trimmed
  std::vector<std::vector<double>> vars;   // vars[v][i - 1]: variable v + 1 at node i
  std::vector<std::int32_t> switches;      // empty without statistics
  std::vector<std::size_t> bytes;          // of every record
};

// False, with a test failure naming the record, when the file does not
// follow the layout.
inline bool read_result_file(const std::string& name, ResultFile& r) {
  runtime::RecordReader in;
  if (in.open(name) != 0) {
    ADD_FAILURE() << in.message();
    return false;
  }
  std::vector<std::byte> rec;
  const auto next = [&](std::size_t want) {
    if (in.read(rec) != 0) {
      ADD_FAILURE() << "record " << r.bytes.size() + 1 << ": " << in.message();
      return false;
    }
    r.bytes.push_back(rec.size());
    if (rec.size() == want) return true;
    ADD_FAILURE() << "record " << r.bytes.size() << " holds " << rec.size() << " bytes, not " << want;
    return false;
  };
  if (!next(36)) return false;
  runtime::RecordParser head(rec);
  head.get(r.iter);
  head.get(r.time);
  for (std::int32_t* v : {&r.NCV, &r.NCVFAC, &r.ncomp, &r.nrnsx, &r.numVar, &r.ieul2ph}) head.get(*v);
  for (int v = 0; v < r.numVar; ++v) {
    if (!next(80)) return false;
    r.names.emplace_back(runtime::trim(std::string_view(reinterpret_cast<const char*>(rec.data()), 80)));
  }
  const auto n = static_cast<std::size_t>(r.NCV);
  // One record of NCV groups of m values: the next m variables.
  const auto group = [&](int m) {
    if (!next(n * static_cast<std::size_t>(m) * 8)) return false;
    for (int j = 0; j < m; ++j) {
      std::vector<double> v(n);
      for (std::size_t i = 0; i < n; ++i) std::memcpy(&v[i], rec.data() + (i * static_cast<std::size_t>(m) + static_cast<std::size_t>(j)) * 8, 8);
      r.vars.push_back(v);
    }
    return true;
  };
  for (int f = 0; f < 5; ++f)
    if (!group(1)) return false;
  if (!group(3) || !group(r.ncomp)) return false;
  if (r.nrnsx > 0 && !group(r.nrnsx)) return false;
  if (static_cast<int>(r.vars.size()) < r.numVar) {
    if (!next(static_cast<std::size_t>(6 + 2 * r.ncomp + 3 * r.nrnsx) * 4)) return false;
    r.switches.resize(rec.size() / 4);
    std::memcpy(r.switches.data(), rec.data(), rec.size());
    while (static_cast<int>(r.vars.size()) < r.numVar)
      if (!group(1)) return false;
  }
  if (in.read(rec) == 0) {
    ADD_FAILURE() << "a record after the last variable";
    return false;
  }
  return true;
}

}  // namespace testing_files
