#include <algorithm>
#include <string>

#include "control/units.hpp"
#include "pre/lists/boundary_domains.hpp"
#include "pre/lists/material_store.hpp"
#include "pre/lists/work_storage.hpp"
#include "pre/stages.hpp"

namespace pre {

std::vector<std::int32_t> set_face_bctype(std::int32_t mface, std::int32_t nface, const iarr2& lbface) {
  std::vector<std::int32_t> type(static_cast<std::size_t>(std::max(mface, 0)), 0);
  for (std::int32_t f = 1; f <= std::min(nface, mface); ++f) {
    const std::int32_t b = lbface(1, f);
    std::int32_t& x = type[static_cast<std::size_t>(f - 1)];
    if (b < 0)
      x = 999;
    else if (b == 0 || domain_kind(b) == module_boundary::kind_periodic)
      x = 0;
    else
      x = domain_kind(b) == module_boundary::kind_outlet ? 1 : 2;
  }
  return type;
}

// Reads s.MCELL, s.MFACE, c.NFACE, c.NCELL, g.lbface, g.lcface, g.lacell;
// stores the fluid materials in the material module.
// The materials of cells 1..NCELL in ascending order (no cell without
// one); a fluid touches an outlet when one of its cells is a cell of an
// outlet face.
void list_fluid(const GridSizes& s, const GridCounts& c, const GridArrays& g, Pass pass, int& ierr) {
  using runtime::units::list;
  const bool serial = pass == Pass::serial;
  const std::string in = serial ? " in list_fluid" : " in list_fluid_hpc";
  const int eu = control::err_unit;
  const char* closing = serial ? "(list_fluid)" : "(list_fluid_hpc)";
  std::vector<std::int8_t> nclv = work_vector<std::int8_t>(s.MCELL + 1, "stop at allocating nclv(:)" + in);
  std::vector<std::int32_t> ityp;
  try {
    ityp = set_face_bctype(s.MFACE, c.NFACE, g.lbface);
  } catch (const std::bad_alloc&) {
    runtime::stop_text("stop at allocating ityp(:)" + in, 1);
  }
  ierr = 0;
  // The materials in use, each once; cells of one material mostly come in
  // runs, so the list is searched only when the material changes.
  std::vector<std::int32_t> materials;
  std::int32_t last = 0;
  for (std::int32_t i = 1; i <= c.NCELL; ++i) {
    const std::int32_t m = g.lacell(i);
    if (!materials.empty() && m == last) continue;
    last = m;
    if (std::find(materials.begin(), materials.end(), m) == materials.end()) materials.push_back(m);
  }
  std::sort(materials.begin(), materials.end());
  if (std::binary_search(materials.begin(), materials.end(), 0)) {
    list(eu, serial ? " ### error: Some cells has NOT been defined" : "### error: Some cells has NOT been defined");
    list(eu, closing);
    ierr = 1;
    return;
  }
  std::vector<std::int32_t> fluids;
  for (std::size_t p = 0; p < materials.size(); ++p)
    if (materials[p] > 0) fluids.push_back(static_cast<std::int32_t>(p + 1));
  for (std::int32_t f = 1; f <= c.NFACE; ++f)
    if (ityp[static_cast<std::size_t>(f - 1)] == 1)
      for (int k = 1; k <= 2; ++k) nclv[static_cast<std::size_t>(g.lcface(k, f))] = 1;
  std::vector<std::int32_t> outlet(materials.size(), 0);
  for (std::int32_t i = 1; i <= c.NCELL; ++i)
    if (nclv[static_cast<std::size_t>(i)] == 1 && g.lacell(i) > 0) {
      const auto at = std::lower_bound(materials.begin(), materials.end(), g.lacell(i)) - materials.begin();
      outlet[static_cast<std::size_t>(at)] = 1;
    }
  if (!serial) module_material::strdata_release();
  int status = 0;
  module_material::strdata(eu, fluids, materials, outlet, serial ? 0 : 1, status);
  if (status != 0) {
    list(eu, closing);
    ierr = 1;
    return;
  }
  dump_list(serial ? "lacell/list_fluid" : "lacell/list_fluid_hpc", g.lacell);
}

}  // namespace pre

void list_fluid(const GridSizes& s, const GridCounts& c, const GridArrays& g, int& ierr) {
  pre::list_fluid(s, c, g, pre::Pass::serial, ierr);
}
