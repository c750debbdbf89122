// The KVR-Grid reader's frame: the file header, the data set's head, the
// grid header field, the arrays, and the loop over the fields up to
// "#ENDFILE".
#include <algorithm>
#include <limits>
#include <new>

#include "runtime/units.hpp"
#include "viz/grid/kvr_grid.hpp"
#include "viz/grid/kvr_grid_steps.hpp"

namespace viz {
namespace kvr {

using runtime::units::console;
using runtime::units::list;

int fail(std::string_view line) {
  list(console, line);
  return 1;
}

int check_version(KvrRead& r, std::string_view head) {
  std::int32_t v = 0;
  if (!r.in.need(v)) return 1;
  if (v == 1) return 0;
  list(console, head, v, "data is not compatible.");
  return 1;
}

int check_end(KvrRead& r, std::string_view keyword, std::string_view abnormal) {
  text80 k;
  if (r.in.item(k) && k == keyword) return 0;
  return fail(abnormal);
}

namespace {

// A count of the header, read and held to what the file can hold.
int header_count(KvrRead& r, std::int32_t& count, std::string_view item, std::int64_t record_bytes) {
  if (!r.in.need(count)) return 1;
  const std::int64_t most = r.in.bytes() / record_bytes;
  if (count <= most) return 0;
  record_data_error(r.in, item, count, "<= " + std::to_string(most));
  return 1;
}

}  // namespace

// Reads: version, nvrtx, ncell, the material count, nregion, then one
// (region id, face count) record per region and the end keyword.
// Sets: the counts, region_nface(1:nregion) and nbface = sum of
// region_nface. Counts beyond what the file can hold are refused.
int read_kvr_header_field(KvrRead& r) {
  GridArrays& g = r.g;
  if (check_version(r, "*** Ver.") != 0) return 1;
  if (header_count(r, g.nvrtx, "nvrtx", vertex_record_bytes) != 0) return 1;
  if (header_count(r, g.ncell, "ncell", cell_record_bytes) != 0) return 1;
  if (!r.in.need(r.material_count)) return 1;
  if (header_count(r, g.nregion, "nregion", region_record_bytes) != 0) return 1;
  g.region_nface.allocate(std::max(g.nregion, 0));
  g.region_nface.fill(-1);
  for (std::int32_t i = 1; i <= g.nregion; ++i) {
    std::int32_t id = 0, n = 0;
    if (!r.in.item(id, n)) return fail("*** number of boundary region is wrong.");
    if (id < 1 || id > g.nregion) {
      list(console, "*** Boundary region ID,", id, " is wrong.");
      return 1;
    }
    g.region_nface(id) = n;
  }
  const std::span<const std::int32_t> nface = g.region_nface.span();
  if (!nface.empty()) {
    const auto least = std::min_element(nface.begin(), nface.end());
    if (*least < 0) {
      list(console, "*** Face number of boundary", static_cast<std::int32_t>(least - nface.begin() + 1), " is wrong:",
           *least);
      return 1;
    }
  }
  std::int64_t total = 0;
  for (const std::int32_t n : nface) total += n;
  const std::int64_t most =
      std::min<std::int64_t>(std::numeric_limits<std::int32_t>::max(), r.in.bytes() / face_record_bytes);
  if (total > most) {
    record_data_error(r.in, "nbface, the faces of all regions,", total, "<= " + std::to_string(most));
    return 1;
  }
  g.nbface = static_cast<std::int32_t>(total);
  return check_end(r, header_end, "*** Abnormal termination of header field.");
}

// Sets: room for the arrays and check flags of the header's counts (a
// count below 0 counts as 0); region r has room for its region_nface(r)
// faces.
int alloc_kvr_grid(KvrRead& r) {
  GridArrays& g = r.g;
  const std::int64_t nv = std::max(g.nvrtx, 0), nc = std::max(g.ncell, 0), nr = std::max(g.nregion, 0);
  try {
    g.grid_cord.allocate(3, nv);
    g.cell_vrtx.allocate(8, nc);
    g.cell_shape.allocate(nc);
    g.cell_mat.allocate(nc);
    g.region_name.allocate(nr);
    g.bnd_faces.allocate(g.region_nface.span());
    g.bnd_face_types.allocate(g.region_nface.span());
    g.region_nconn.allocate(nr);
    r.vertex_given.assign(static_cast<std::size_t>(nv) + 1, 0);
    r.face_given.assign(static_cast<std::size_t>(g.bnd_faces.total()) + 1, 0);
    r.material_given.assign(static_cast<std::size_t>(nc) + 1, 0);
    r.slots_given.assign(static_cast<std::size_t>(nc) + 1, 0);
  } catch (const std::bad_alloc&) {
    return 1;
  }
  return 0;
}

// Sets: integers and flags to 0, names to blanks, coordinates to 0.0.
void init_kvr_grid(KvrRead& r) {
  GridArrays& g = r.g;
  g.grid_cord.fill(0.0);
  g.cell_vrtx.fill(0);
  g.cell_shape.fill(0);
  g.cell_mat.fill(0);
  g.region_name.fill(text80());
  g.region_nconn.fill(0);
  for (std::vector<char>* f : {&r.vertex_given, &r.face_given, &r.material_given, &r.slots_given})
    std::fill(f->begin(), f->end(), 0);
}

// Reads: the set head up to the header keyword, the header field, then
// field after field (five frame records and the body) until "#ENDFILE";
// fields come in any order and any number of times, later values
// overwriting earlier ones. Ends with the completeness check.
int read_kvr_fields(KvrRead& r) {
  RecordIn& in = r.in;
  text80 k;
  std::int32_t unused = 0;
  if (!in.need(k)) return 1;
  if (!(k == new_set)) return fail("No header field in grid file.");
  for (int i = 0; i < 4; ++i)
    if (!in.need(k)) return 1;  // set comment, "#CUSTOM_DATA", "KVR_GRID_FIELD", field comment
  if (!in.need(unused) || !in.need(k)) return 1;
  if (!(k == header)) return fail("***No header field in grid file.");
  if (read_kvr_header_field(r) != 0) return fail("***Error in reading header field.");
  if (alloc_kvr_grid(r) != 0) return fail("***Error in allocating memory.");
  init_kvr_grid(r);
  for (;;) {
    if (!in.need(k)) return 1;
    if (k == end_file) break;
    if (k == new_set) return fail("***Second dataset is detected.");
    if (!(k == custom_data)) {
      list(console, "*** Undefined datatype is detected.", k);
      return 1;
    }
    if (!in.need(k)) return 1;
    if (!(k == grid_field)) return fail("***Non grid datafield is deteced.");
    text80 comment;
    if (!in.need(comment)) return 1;
    list(console, "    ###    Reading ", comment.trim(), "...");
    if (!in.need(unused) || !in.need(k)) return 1;
    int err = 0;
    if (k == elem_type) err = read_kvr_elemtype_field(r);
    else if (k == bndry_type) err = read_kvr_bndtype_field(r);
    else if (k == vrtx_cord) err = read_kvr_vrtx_field(r);
    else if (k == bndry_face) err = read_kvr_bndface_field(r);
    else if (k == elem_vrtx) err = read_kvr_element_field(r);
    else {
      list(console, "***Undefined datafield detected.", k);
      return 1;
    }
    if (err != 0) return 1;
  }
  if (check_kvr_grid(r) != 0) return fail("*** Error in checking grid data.");
  return 0;
}

}  // namespace kvr

// A file whose first record is not the file header is refused, not read
// as an empty grid.
void readKVRGrid(RecordIn& in, char form, GridArrays& g, int& ierr) {
  ierr = 0;
  if (form != 'U') return;
  text80 first;
  const bool is_kvr = in.need(first) && first == kvr::file_header;
  kvr::KvrRead r{in, g};
  if (!is_kvr || kvr::read_kvr_fields(r) != 0) {
    runtime::units::list(runtime::units::console, "*** Error in reading KVR-GRID");
    ierr = 1;
  }
}

}  // namespace viz
