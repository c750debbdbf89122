#include <unordered_set>

#include "pre/partition/partition_stages.hpp"

// Reads NEDGE, NCV, LVEDGE(1:2, 1:NEDGE), LVRTCV; returns the edges as
// vertex pairs (LVRTCV of each end), in edge order, each pair once: with
// several materials a vertex has one control volume per material, and an
// edge between two such vertices appears once per material. A control
// volume outside 1..NCV is kept as it is, for the graph writer to report.
VertexEdges vertex_edges(std::int32_t NEDGE, std::int32_t NCV, const pre::iarr2& LVEDGE, const pre::iarr1& LVRTCV) {
  auto vertex = [&](std::int32_t cv) { return cv >= 1 && cv <= NCV ? LVRTCV(cv) : cv; };
  std::unordered_set<std::uint64_t> seen;
  std::vector<std::array<std::int32_t, 2>> kept;
  for (std::int32_t e = 1; e <= NEDGE; ++e) {
    const std::int32_t a = vertex(LVEDGE(1, e)), b = vertex(LVEDGE(2, e));
    const auto lo = static_cast<std::uint32_t>(std::min(a, b)), hi = static_cast<std::uint32_t>(std::max(a, b));
    if (seen.insert((std::uint64_t{lo} << 32) | hi).second) kept.push_back({a, b});
  }
  VertexEdges out;
  out.NEDGE = static_cast<std::int32_t>(kept.size());
  out.LVEDGE.allocate(2, std::max<std::int32_t>(out.NEDGE, 1));
  for (std::int32_t e = 1; e <= out.NEDGE; ++e)
    for (int k = 1; k <= 2; ++k) out.LVEDGE(k, e) = kept[static_cast<std::size_t>(e - 1)][static_cast<std::size_t>(k - 1)];
  return out;
}
