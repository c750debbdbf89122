// The chain of the mesh tools on a tetrahedral mesh "<m>.node", "<m>.elem"
// in a work directory: faces, boundary, edges of the boundary, neighbours;
// and the files that they write, read back item by item.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/tool_run.hpp"

namespace tool_chain {

// What a tool prints on standard error: the face and edge tools time their
// search, the others print nothing there.
inline ::testing::AssertionResult IsTimingOrNothing(const std::string& err, bool timed) {
  const std::vector<std::string> lines = tool_run::Lines(err);
  if (!timed && lines.empty()) return ::testing::AssertionSuccess();
  double seconds = -1;
  if (timed && lines.size() == 2 && lines[0] == " START " &&
      std::sscanf(lines[1].c_str(), " END time = %lf ", &seconds) == 1 && seconds >= 0 &&
      lines[1].back() == ' ')
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "standard error: " << err;
}

inline ::testing::AssertionResult RunTool(const tool_run::WorkDir& dir, const char* program,
                                          const std::vector<std::string>& args,
                                          bool timed = false) {
  const tool_run::Run run = dir.Start(program, args);
  if (run.status != 0)
    return ::testing::AssertionFailure()
           << program << " ended with " << run.status << ": " << run.err;
  return IsTimingOrNothing(run.err, timed) << " of " << program;
}

// <m>.face, <m>.eface; <m>_s.node, <m>_s.tri with <m>_s.nsrc, <m>_s.fsrc;
// <m>_s.edge, <m>_s.eedge; <m>_s.nbr.
inline ::testing::AssertionResult RunChain(const tool_run::WorkDir& dir, const std::string& m) {
  const std::string s = m + "_s";
  for (const auto& [program, args, timed] :
       std::vector<std::tuple<const char*, std::vector<std::string>, bool>>{
           {TRELLAN_TETRA3D_FACE2, {m + ".node", m + ".elem", m + ".face", m + ".eface"}, true},
           {TRELLAN_TETRA3D_BOUNDARY,
            {m + ".node", m + ".face", s + ".node", s + ".tri", s + ".nsrc", s + ".fsrc"},
            false},
           {TRELLAN_TRI3D_EDGE2, {s + ".node", s + ".tri", s + ".edge", s + ".eedge"}, true},
           {TRELLAN_TRI3D_NEIGHBOR, {s + ".tri", s + ".edge", s + ".eedge", s + ".nbr"}, false}}) {
    const ::testing::AssertionResult ran = RunTool(dir, program, args, timed);
    if (!ran) return ran;
  }
  return ::testing::AssertionSuccess();
}

// A file of the count and its records of N items after their index: the
// items of record i, its index checked.
template <class T, std::size_t N>
std::vector<std::array<T, N>> ReadRecords(const std::string& text) {
  std::istringstream in(text);
  std::size_t count = 0;
  in >> count;
  std::vector<std::array<T, N>> records(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t index = 0;
    in >> index;
    EXPECT_EQ(index, i);
    for (T& item : records[i]) in >> item;
  }
  EXPECT_TRUE(in) << "a file of " << count << " records ends early";
  std::string rest;
  EXPECT_FALSE(in >> rest) << "more than " << count << " records";
  return records;
}

}  // namespace tool_chain
