#include <string>

#include "pre/lists/boundary_domains.hpp"
#include "pre/lists/work_storage.hpp"
#include "pre/stages.hpp"

namespace pre {
namespace {

using module_boundary::kind_interface;
using module_boundary::kind_periodic;

// Every face of `faces` whose four lvface entries are marked in lbc gets
// domain t: with the block's vertices marked, four look-ups a face.
template <class Take>
void give_block(GridArrays& g, std::vector<std::int8_t>& lbc, std::int64_t t, std::int32_t nface, Take take) {
  const std::span<const std::int32_t> block = domain_block(t);
  for (const std::int32_t v : block) lbc[static_cast<std::size_t>(v)] = 1;
  for (std::int32_t f = 1; f <= nface; ++f) {
    if (!take(f)) continue;
    bool all = true;
    for (int k = 1; k <= 4 && all; ++k) all = lbc[static_cast<std::size_t>(g.lvface(k, f))] == 1;
    if (all) g.lbface(1, f) = static_cast<std::int32_t>(t);
  }
  for (const std::int32_t v : block) lbc[static_cast<std::size_t>(v)] = 0;
}

}  // namespace

// Reads c.NFACE, c.NVRTX, c.NCELL, g.lvface, g.lcface, g.lacell, the kinds
// and vertex blocks of the domains, g.lbface of the periodic stage; sets
// g.lbface(1, ·).
// Domains in increasing order: a periodic domain's faces get their sides
// back; any other gives its number to the boundary faces whose corners all
// lie in its block (the highest such domain wins). Serial, interface
// domains are left to a second pass that gives them the inner faces
// without a domain that separate two materials and whose corners all lie
// in the block.
void list_facebc(const GridSizes&, const GridCounts& c, GridArrays& g, Pass pass) {
  const std::string in = pass == Pass::serial ? " in list_facebc" : " in list_facebc_hpc";
  std::vector<std::int8_t> lbc = work_vector<std::int8_t>(c.NVRTX + 1, "stop at allocating lbc(:)" + in);
  std::vector<std::int32_t> lbfacx = work_vector<std::int32_t>(c.NFACE, "stop at allocating lbfacx(:)" + in);
  lbc[0] = 1;
  for (std::int32_t f = 1; f <= c.NFACE; ++f) lbfacx[static_cast<std::size_t>(f - 1)] = g.lbface(1, f);
  const bool serial = pass == Pass::serial;
  auto boundary = [&](std::int32_t f) { return g.lcface(2, f) > c.NCELL; };
  for (std::int64_t t = 1; t <= module_boundary::NBCDOM; ++t) {
    const std::int32_t kind = domain_kind(t);
    if (kind == kind_interface && serial) continue;
    if (kind == kind_periodic) {
      for (std::int32_t f = 1; f <= c.NFACE; ++f)
        if (std::abs(lbfacx[static_cast<std::size_t>(f - 1)]) == t)
          g.lbface(1, f) = lbfacx[static_cast<std::size_t>(f - 1)];
      continue;
    }
    give_block(g, lbc, t, c.NFACE, boundary);
  }
  if (serial)
    for (std::int64_t t = 1; t <= module_boundary::NBCDOM; ++t) {
      if (domain_kind(t) != kind_interface) continue;
      auto between_materials = [&](std::int32_t f) {
        return !boundary(f) && g.lbface(1, f) == 0 && g.lacell(g.lcface(1, f)) != g.lacell(g.lcface(2, f));
      };
      give_block(g, lbc, t, c.NFACE, between_materials);
    }
  dump_list("lbface/list_facebc", g.lbface);
}

}  // namespace pre

void list_facebc(const GridSizes& s, const GridCounts& c, GridArrays& g) {
  pre::list_facebc(s, c, g, pre::Pass::serial);
}
