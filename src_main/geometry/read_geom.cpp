#include "src_main/geometry/read_geom.hpp"

#include <span>
#include <string>

#include "control/error_stop.hpp"
#include "control/module_boundary.hpp"
#include "control/module_material.hpp"
#include "control/units.hpp"
#include "runtime/units.hpp"
#include "src_main/geometry/material_group.hpp"
#include "src_main/geometry/record_input.hpp"

namespace {

using solver::Geometry;
using solver::group_imat;
using solver::iarr1;
using solver::item_name;
using solver::RecordInput;

template <class T>
std::span<T> slice(runtime::farray<T, 1>& a, std::int64_t first, std::int64_t n) {
  return n > 0 ? std::span<T>(&a(first), static_cast<std::size_t>(n)) : std::span<T>();
}
template <class T>
std::span<T> slice(runtime::farray<T, 2>& a, std::int64_t first, std::int64_t n) {
  const std::int64_t rows = a.extent(1);
  return n > 0 ? std::span<T>(&a(a.lbound(1), first), static_cast<std::size_t>(rows * n)) : std::span<T>();
}

std::string in_range(std::int64_t lo, std::int64_t hi) {
  return "it must be in " + std::to_string(lo) + " .. " + std::to_string(hi);
}

void check_values(const RecordInput& in, std::string_view name, std::span<const std::int32_t> v,
                  std::int64_t first, std::int64_t lo, std::int64_t hi) {
  for (std::size_t k = 0; k < v.size(); ++k)
    if (v[k] < lo || v[k] > hi) in.data_fault(item_name(name, first + static_cast<std::int64_t>(k)), v[k], in_range(lo, hi));
}

// The next record into v (items first..), each value in lo..hi.
void read_indices(RecordInput& in, std::string_view name, std::span<std::int32_t> v, std::int64_t first,
                  std::int64_t lo, std::int64_t hi) {
  in.read(name, v);
  check_values(in, name, v, first, lo, hi);
}

// An index array a(0:n) of ends: a(0) = start, non-decreasing, a(n) = end
// (`end_name` names the count in the message).
void check_ends(const RecordInput& in, std::string_view name, const iarr1& a, int n, int start, int end,
                std::string_view end_name) {
  if (a(0) != start) in.data_fault(item_name(name, 0), a(0), "it must be " + std::to_string(start));
  for (int m = 1; m <= n; ++m)
    if (a(m) < a(m - 1))
      in.data_fault(item_name(name, m), a(m), "it must be >= " + item_name(name, m - 1) + " = " + std::to_string(a(m - 1)));
  if (a(n) != end) in.data_fault(item_name(name, n), a(n), "it must be " + std::string(end_name) + " = " + std::to_string(end));
}

// Records 3 to 6: the four index arrays of the materials, each checked
// against the counts before any block is read from it.
void read_material_ends(RecordInput& in, Geometry& g) {
  const int n = g.NMAT;
  in.read("MAT_CVIDX", slice(g.MAT_CVIDX, 0, n + 1));
  in.read("MAT_NCVIDX", slice(g.MAT_NCVIDX, 0, n + 1));
  in.read("MAT_DCIDX", slice(g.MAT_DCIDX, 0, n + 1));
  in.read("MAT_CFIDX", slice(g.MAT_CFIDX, 0, n + 1));
  check_ends(in, "MAT_NCVIDX", g.MAT_NCVIDX, n, 0, g.NCV, "NCV");
  if (g.MAT_CVIDX(0) != 0) in.data_fault("MAT_CVIDX(0)", g.MAT_CVIDX(0), "it must be 0");
  for (int m = 1; m <= n; ++m)
    if (g.MAT_CVIDX(m) < g.MAT_NCVIDX(m - 1) || g.MAT_CVIDX(m) > g.MAT_NCVIDX(m))
      in.data_fault(item_name("MAT_CVIDX", m), g.MAT_CVIDX(m), in_range(g.MAT_NCVIDX(m - 1), g.MAT_NCVIDX(m)));
  check_ends(in, "MAT_DCIDX", g.MAT_DCIDX, n, g.NCV, g.NALLCV, "NALLCV");
  check_ends(in, "MAT_CFIDX", g.MAT_CFIDX, n, 0, g.NCVFAC, "NCVFAC");
}

// One block of control volumes first..last: the ignored lead record, then
// MAT_CV, LVRTCV, CVVOLM and CVCENT.
void read_cv_block(RecordInput& in, Geometry& g, std::int64_t first, std::int64_t last) {
  const std::int64_t n = last - first + 1;
  int lead[3];
  in.read("control-volume block", lead);
  read_indices(in, "MAT_CV", slice(g.MAT_CV, first, n), first, 1, g.NALLCV);
  read_indices(in, "LVRTCV", slice(g.LVRTCV, first, n), first, 0, g.NALLCV);
  in.read("CVVOLM", slice(g.CVVOLM, first, n));
  in.read("CVCENT", slice(g.CVCENT, first, n));
}

void read_face_block(RecordInput& in, Geometry& g, std::int64_t first, std::int64_t last) {
  const std::int64_t n = last - first + 1;
  int lead[3];
  in.read("face block", lead);
  const std::span<std::int32_t> ends = slice(g.LVEDGE, first, n);
  in.read("LVEDGE", ends);
  for (std::size_t k = 0; k < ends.size(); ++k)
    if (ends[k] < 1 || ends[k] > g.NALLCV)
      in.data_fault(item_name("LVEDGE", 1 + static_cast<std::int64_t>(k % 2), first + static_cast<std::int64_t>(k / 2)),
                    ends[k], in_range(1, g.NALLCV));
  in.read("SFAREA", slice(g.SFAREA, first, n));
  in.read("SFCENT", slice(g.SFCENT, first, n));
}

// Records 8 to 11: the boundary domains, their material positions and
// their positions' faces and partner faces.
void read_boundary_lists(RecordInput& in, Geometry& g) {
  using module_boundary::BC_MATIDX;
  using module_boundary::BC_SSFIDX;
  const int nb = module_boundary::NBCDOM;
  const std::int32_t count = in.read_int("the boundary-domain count");
  if (count != nb) in.data_fault("the boundary-domain count", count, "it must be NBCDOM = " + std::to_string(nb));
  in.read("BC_SSFIDX", slice(BC_SSFIDX, 0, nb + 1));
  if (BC_SSFIDX(0) != 0) in.data_fault("BC_SSFIDX(0)", BC_SSFIDX(0), "it must be 0");
  for (int b = 1; b <= nb; ++b)
    if (BC_SSFIDX(b) < BC_SSFIDX(b - 1) || BC_SSFIDX(b) > g.NSSFBC)
      in.data_fault(item_name("BC_SSFIDX", b), BC_SSFIDX(b), in_range(BC_SSFIDX(b - 1), g.NSSFBC));
  // Columns 1 and 2 of (1:NBCDOM, 1:2), the first entries of all domains first.
  std::vector<std::int32_t> matidx(static_cast<std::size_t>(2 * nb));
  in.read("BC_MATIDX", matidx);
  check_values(in, "BC_MATIDX", matidx, 1, 0, g.NMAT);
  for (int c = 1; c <= 2; ++c)
    for (int b = 1; b <= nb; ++b) BC_MATIDX(b, c) = matidx[static_cast<std::size_t>((c - 1) * nb + b - 1)];
  for (int b = 1; b <= nb; ++b) {
    const std::int64_t first = BC_SSFIDX(b - 1) + 1;
    const std::int64_t n = BC_SSFIDX(b) - BC_SSFIDX(b - 1);
    int lead[3];
    in.read("boundary-domain block", lead);
    read_indices(in, "LBC_SSF", slice(g.LBC_SSF, first, n), first, 1, g.NCVFAC);
    read_indices(in, "LCYCSF", slice(g.LCYCSF, first, n), first, 0, g.NCVFAC);
  }
}

// A geometry material number names a control-file group by its place:
// m > 0 the m-th fluid group, m < 0 the (-m)-th solid group.
void check_material_groups(const RecordInput& in, const Geometry& g) {
  for (int j = 1; j <= g.NMAT; ++j) {
    const int m = g.MAT_NO(j);
    if (m > module_material::nflud)
      in.data_fault(item_name("MAT_NO", j), m, "it must be <= the number of fluid groups = " + std::to_string(module_material::nflud));
    if (m < -module_material::nsold)
      in.data_fault(item_name("MAT_NO", j), m, "it must be >= minus the number of solid groups = " + std::to_string(-module_material::nsold));
  }
}

}  // namespace

// Reads the records in file order, each range checked before it is used;
// then the material count of the control file (code 2), the groups behind
// the material numbers, and the material map (the last match wins).
void read_geom(Geometry& g) {
  RecordInput in("geom", "read_geom");
  in.open();
  const std::int32_t count = in.read_int("the material count");
  if (count != g.NMAT) in.data_fault("the material count", count, "it must be NMAT = " + std::to_string(g.NMAT));
  g.MAT_NO(0) = 0;
  in.read("MAT_NO", slice(g.MAT_NO, 1, g.NMAT));
  // Ascending and distinct: with the group check below, every fluid and
  // solid group then describes exactly one material.
  for (int j = 2; j <= g.NMAT; ++j)
    if (g.MAT_NO(j) <= g.MAT_NO(j - 1))
      in.data_fault(item_name("MAT_NO", j), g.MAT_NO(j), "it must be > MAT_NO(" + std::to_string(j - 1) + ") = " + std::to_string(g.MAT_NO(j - 1)));
  read_material_ends(in, g);
  for (int m = 1; m <= g.NMAT; ++m) {
    read_cv_block(in, g, g.MAT_NCVIDX(m - 1) + 1, g.MAT_NCVIDX(m));
    read_cv_block(in, g, g.MAT_DCIDX(m - 1) + 1, g.MAT_DCIDX(m));
    read_face_block(in, g, g.MAT_CFIDX(m - 1) + 1, g.MAT_CFIDX(m));
  }
  read_boundary_lists(in, g);
  read_indices(in, "MAT_CVINV", slice(g.MAT_CVINV, 1, g.NALLCV), 1, 1, g.NALLCV);
  in.close();

  const int nmat_cf = module_material::nmat_all;
  if (nmat_cf != g.NMAT) {
    runtime::units::list(control::err_unit, " ### ERR : Material list wrong", nmat_cf, g.NMAT);
    error_stop(2, "read_geom");
  }
  check_material_groups(in, g);
  for (int i = 1; i <= nmat_cf; ++i) {
    module_material::MaterialRow& row = module_material::mat_all(i);
    row.geom_index = 0;
    for (int j = 1; j <= g.NMAT; ++j)
      if (g.MAT_NO(j) != 0 && group_imat(g.MAT_NO(j)) == row.imat_u) row.geom_index = j;
  }
}
