/*
 * Turns fixed-column text into cell, vertex and boundary-region data, keeping the decoding of a
 * line apart from the storing of its values. The counting pass compares the number of records with
 * the number on the last one, so a short or misnumbered file is mostly refused before the target
 * arrays are touched. For cells and boundary faces, store_cells and store_faces then check each
 * record again in detail, and a fault there can leave the arrays partly filled. The readers that
 * return a status give 0 for success and 1 after listing a fault on the error unit. Boundary
 * results go to the shared region data, not to the target.
 */
#include "pre/grid/tormex_grid.hpp"

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "control/units.hpp"
#include "pre/grid/grid_regions.hpp"
#include "runtime/fstr.hpp"
#include "runtime/units.hpp"

namespace pre {
namespace {

using runtime::units::list;

constexpr std::string_view stage = "    ###    ";

// A record count as the 4-byte integer of the messages.
std::int32_t count32(std::int64_t n) {
  // Larger counts are capped instead of wrapping: 3000000000 is shown as 2147483647.
  return n > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                      : static_cast<std::int32_t>(n);
}

// One cell record: cell number, V1-V8, material, two integers not kept.
struct CellRecord {
  std::int32_t n = 0;
  std::array<std::int32_t, 8> v{};
  std::int32_t material = 0;
};

// Columns 1-8, 15-78 (eight of 8), 79-86, 87-90 and 91-94; nullopt when a
// field is not an integer (the record cannot be read).
std::optional<CellRecord> cell_record(std::string_view line) {
  CellRecord c;
  std::optional<std::int32_t> f = try_field_I(line, 1, 8);
  if (!f) return std::nullopt;
  c.n = *f;
  for (int k = 0; k < 8; ++k) {
    // Each field is 8 wide: k = 0 reads columns 15-22 and k = 7 reads columns 71-78.
    f = try_field_I(line, 15 + 8 * k, 22 + 8 * k);
    if (!f) return std::nullopt;
    c.v[static_cast<std::size_t>(k)] = *f;
  }
  f = try_field_I(line, 79, 86);
  if (!f) return std::nullopt;
  c.material = *f;
  // These two values are dropped, but a bad one still makes the whole record unreadable.
  if (!try_field_I(line, 87, 90) || !try_field_I(line, 91, 94)) return std::nullopt;
  return c;
}

// Slots 1-8 of lvcell for a collapsed hexahedron V1-V8.
std::array<std::int32_t, 8> cell_slots(const std::array<std::int32_t, 8>& v) {
  // The tests run from the most to the least collapsed shape, and that order matters: a
  // tetrahedron also passes the pyramid test, and a pyramid whose V3 equals V4 also passes the
  // prism test. For example, 1 2 3 4 4 4 4 4 becomes 1 2 3 4 0 0 0 0.
  const auto& [v1, v2, v3, v4, v5, v6, v7, v8] = v;
  if (v4 == v5 && v5 == v6 && v6 == v7 && v7 == v8) return {v1, v2, v3, v4, 0, 0, 0, 0};  // tetrahedron
  if (v5 == v6 && v6 == v7 && v7 == v8) return {v1, v2, v3, v4, v5, 0, 0, 0};              // pyramid
  // V4 repeats V3 and V8 repeats V7, so both copies are left out: 1 2 3 3 5 6 7 7 becomes 1 2 3 5
  // 6 7 0 0.
  if (v3 == v4 && v7 == v8) return {v1, v2, v3, v5, v6, v7, 0, 0};                          // prism
  return v;                                                                                // hexahedron
}

// One boundary record: face number, four vertex numbers, the region name
// (columns 65-96) with its leading blanks removed.
struct FaceRecord {
  std::int32_t n = 0;
  std::array<std::int32_t, 4> v{};
  std::string name;
};

FaceRecord face_record(const TextFile& in, std::string_view line) {
  FaceRecord f;
  f.n = field_I(in, line, 1, 8);
  // Columns 15-22, 23-30, 31-38 and 39-46 for k = 0 to 3.
  for (int k = 0; k < 4; ++k) f.v[static_cast<std::size_t>(k)] = field_I(in, line, 15 + 8 * k, 22 + 8 * k);
  field_I(in, line, 47, 52);
  field_I(in, line, 53, 58);
  const std::string name = column_field(line, 65, 96);
  const std::size_t first = name.find_first_not_of(' ');
  // The test for an all-blank name is needed because substr would throw on npos. Such a name comes
  // back empty, and store_faces refuses it.
  f.name = first == std::string::npos ? std::string() : std::string(runtime::trim(name.substr(first)));
  return f;
}

// Reads: the cell file's second pass. Writes: lvcell, lacell. Cell numbers
// must lie in 1..NCELL and come once each; vertex numbers in 1..NVRTX.
bool store_cells(TextFile& in, const GridTarget& target) {
  // One element more than NCELL, so that a cell number is used as the index directly; element 0
  // stays unused.
  std::vector<bool> seen(static_cast<std::size_t>(target.NCELL) + 1, false);
  for (std::int32_t i = 1; i <= target.NCELL; ++i) {
    const std::string_view line = in.need("the cell file");
    const std::optional<CellRecord> c = cell_record(line);
    if (!c) grid_read_fail("bad integer field in a cell record, " + in.where());
    if (c->n < 1 || c->n > target.NCELL) {
      report_range(control::err_unit, "cell number", c->n, 1, target.NCELL, "line", in.line_no());
      return false;
    }
    if (seen[static_cast<std::size_t>(c->n)]) {
      report_fault(control::err_unit, "cell " + std::to_string(c->n) + " given twice:", "line", in.line_no());
      return false;
    }
    // NCELL records are read, each with a number that is in range and new, so when the loop ends
    // no cell has been left without data.
    seen[static_cast<std::size_t>(c->n)] = true;
    // Checked on the raw V1-V8, before cell_slots puts in zeros that would fail the range test.
    for (std::int32_t v : c->v)
      if (!vertex_in_range(v, target.NVRTX)) {
        report_range(control::err_unit, "vertex of a cell", v, 1, target.NVRTX, "line", in.line_no());
        return false;
      }
    const std::array<std::int32_t, 8> slots = cell_slots(c->v);
    // Placed by the cell number of the record and not by i, so the records need not be in
    // ascending order.
    for (int k = 1; k <= 8; ++k) target.lvcell(k, c->n) = slots[static_cast<std::size_t>(k - 1)];
    target.lacell(c->n) = c->material;
  }
  return true;
}

// Reads: the boundary file's store pass. Writes: the boundary-region data.
// Regions are the distinct names in order of first appearance (what the
// repeated store pass settles on); a blank name and a vertex number
// outside 1..NVRTX are refused (slot 4 of a triangle may hold 0 or less).
bool store_faces(TextFile& in, const GridTarget& target, std::int64_t nface) {
  std::unordered_map<std::string, std::int32_t> region_of;
  std::vector<name80> names;
  std::vector<std::int32_t> count;
  // Faces wait here with their region number because the size of each region is known only after
  // the last record, and allocate_regions needs all the sizes.
  std::vector<std::pair<std::int32_t, std::array<std::int32_t, 4>>> faces;
  for (std::int64_t i = 1; i <= nface; ++i) {
    const FaceRecord f = face_record(in, in.need("the boundary file"));
    if (f.name.empty()) {
      report_fault(control::err_unit, "boundary name is blank:", "line", in.line_no());
      return false;
    }
    for (int k = 0; k < 4; ++k) {
      const std::int32_t v = f.v[static_cast<std::size_t>(k)];
      // Here k == 3 is slot 4, the only one where 0 or a negative number passes, which marks a
      // triangle.
      if (!vertex_in_range(v, target.NVRTX) && !(k == 3 && v <= 0)) {
        report_range(control::err_unit, "vertex of a boundary face", v, k == 3 ? 0 : 1, target.NVRTX, "line",
                     in.line_no());
        return false;
      }
    }
    // The number offered is used only if the name is new; otherwise the earlier region is found.
    // Names A, B, A give regions 1, 2, 1 and the counts 2 and 1, so a region need not be
    // contiguous in the file.
    auto [it, added] = region_of.try_emplace(f.name, static_cast<std::int32_t>(names.size()) + 1);
    if (added) {
      names.emplace_back(f.name);
      count.push_back(0);
    }
    ++count[static_cast<std::size_t>(it->second - 1)];
    faces.emplace_back(it->second, f.v);
  }
  allocate_regions(names, count, 0);
  std::vector<std::int64_t> filled(names.size(), 0);
  for (const auto& [r, v] : faces) {
    // filled holds the faces already placed in each region, so j is the next free position. For A,
    // B, A the faces land at (j, r) = (1, 1), (1, 2) and (2, 1).
    const std::int64_t j = ++filled[static_cast<std::size_t>(r - 1)];
    for (int k = 1; k <= 4; ++k) bnd_face(k, j, r) = v[static_cast<std::size_t>(k - 1)];
  }
  return true;
}

}  // namespace

int read_sc_vertex(TextFile& in, const GridTarget& target) {
  list(control::log_unit, "    ###    READING VERTEX FILE...");
  std::int64_t count = 0;
  std::int32_t last = 0;
  std::string_view line;
  while (in.next(line)) {
    ++count;
    last = field_I(in, line, 1, 8);
  }
  // Only the number on the last line is compared with the count; the store loop below places
  // coordinates by line position. An empty file gives 0 and 0, passes here, and is then refused
  // unless NVRTX is 0.
  if (count != last) {
    list(control::err_unit, stage, "NUMBER OF VERTEX IS NOT CONTINUOUS.", count32(count), last);
    return 1;
  }
  if (count != target.NVRTX) {
    list(control::err_unit, stage, "NUMBER OF VERTEX IS NOT MATCHED.", count32(count), target.NVRTX);
    list(control::err_unit, "nvrtx= ", count32(count), " => Reset [nvrtx] in fort.1 file to ", count32(count));
    return 1;
  }
  in.rewind();
  for (std::int32_t i = 1; i <= target.NVRTX; ++i) {
    line = in.need("the vertex file");
    target.cord(1, i) = field_F(in, line, 15, 30, 9);
    target.cord(2, i) = field_F(in, line, 31, 46, 9);
    target.cord(3, i) = field_F(in, line, 47, 62, 9);
  }
  return 0;
}

int read_sc_cell(TextFile& in, const GridTarget& target) {
  list(control::log_unit, "    ###    READING CELL FILE...");
  std::int64_t count = 0;
  std::int32_t last = 0;
  std::string_view line;
  while (in.next(line)) {
    const std::optional<CellRecord> c = cell_record(line);
    // An unreadable line ends the count without a message, so lines after the cell records do no
    // harm. If it comes too early, the count falls short of NCELL and is refused below.
    if (!c) break;
    ++count;
    // Tested inside the loop, so an oversized file is given up at record MCELL + 1 without reading
    // the rest.
    if (count > target.MCELL) {
      list(control::err_unit, stage, "NUMBER OF CELL IS LARGER THAN MCELL.", count32(count), target.MCELL);
      return 1;
    }
    last = c->n;
  }
  if (count != last) {
    list(control::err_unit, stage, "NUMBER OF CELL IS NOT CONTINUOUS.", count32(count), last);
    return 1;
  }
  if (count != target.NCELL) {
    list(control::err_unit, stage, "NUMBER OF CELL IS NOT MATCHED.", count32(count), target.NCELL);
    list(control::err_unit, "ncell= ", count32(count), " => RESET [NCELL] IN FORT.1 FILE TO ", count32(count));
    return 1;
  }
  // The counting pass has moved on through the file, and store_cells has to start again from the
  // first record.
  in.rewind();
  return store_cells(in, target) ? 0 : 1;
}

int read_sc_boundary(TextFile& in, const GridTarget& target) {
  list(control::log_unit, "    ###    READING BOUNDARY FILE...");
  bnd_region_count = 0;
  std::int64_t count = 0;
  std::int32_t last = 0;
  std::string previous(32, ' ');  // the first line is compared with a blank name
  std::string_view line;
  while (in.next(line)) {
    ++count;
    const FaceRecord f = face_record(in, line);
    last = f.n;
    const std::string raw = column_field(line, 65, 96);
    // Counts changes of name, not distinct names: A, B, A gives 3 here, while store_faces numbers
    // 2 regions. The raw columns are compared, so a different indent also counts as a change.
    if (raw != previous) ++bnd_region_count;
    previous = raw;
  }
  if (count != last) {
    list(control::err_unit, "    ### ERR:", "NUMBER OF BOUNDSURF IS NOT CONTINUOUS.", count32(count), last);
    return 1;
  }
  in.rewind();
  if (!store_faces(in, target, count)) return 1;
  for (std::int32_t r = 1; r <= bnd_region_count; ++r)
    list(control::log_unit, "    ###    BC NO. & NAME: ", r, bnd_region_name(r).trim());
  return 0;
}

void read_sc_input(TextFile& in) {
  list(control::log_unit, "    ###    READING INPUT FILE...");
  bnd_region_count = 0;
  std::string_view line;
  // The word must start in the first column, in lower case. Lines shorter than five characters are
  // fine, as substr then gives what there is.
  while (in.next(line))
    if (line.substr(0, 5) == "rname") ++bnd_region_count;
}

}  // namespace pre
