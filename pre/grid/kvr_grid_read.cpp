// The KVR-Grid reader. After the file header and the grid header field the
// fields may come in any order and any number of times; every record
// carries its own number, and a final check demands that every vertex,
// boundary face and cell was defined. Counts from the file are checked
// before anything is sized or indexed by them.
#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "pre/grid/grid_input.hpp"
#include "pre/grid/grid_regions.hpp"
#include "pre/grid/grid_text.hpp"
#include "pre/grid/kvr_grid.hpp"
#include "runtime/records.hpp"
#include "runtime/units.hpp"

namespace pre {
namespace {

using kvr::text80;
using runtime::units::console;
using runtime::units::list;

// Prints the line and returns false, so a failing test can report and give up in one return
// statement.
bool say(std::string_view line) {
  list(console, line);
  return false;
}

// The records of the file, counted.
class RecordFile {
 public:
  explicit RecordFile(std::string name) : name_(std::move(name)) {}
  int open() { return rd_.open(name_); }
  const std::string& name() const { return name_; }
  std::int64_t recno() const { return recno_; }

  // The next record; false when it cannot be read.
  bool next() {
    // The count moves only after a successful read, so after a failure the record at fault is
    // recno_ + 1, as the message in need() has it.
    if (rd_.read(rec_) != 0) return false;
    ++recno_;
    return true;
  }
  // Values of the next record (it may hold more); false when the record
  // cannot be read or is too short for them.
  template <class... T>
  bool values(T&... v) {
    if (!next()) return false;
    runtime::RecordParser p(rec_);
    // The fold runs left to right and stops at the first value the record has no room for; values
    // before it are already overwritten by then. Bytes left over after the last value are ignored.
    return (p.get(v) && ...);
  }
  // The same where the layout has no test of its own: a record that cannot
  // be read ends the run.
  template <class... T>
  void need(T&... v) {
    // grid_read_fail does not return, so the parser below works on a record that was really read.
    if (!next()) grid_read_fail("cannot read record " + std::to_string(recno_ + 1) + " of KVR-Grid file " + name_ +
                                (rd_.message().empty() ? ": end of file" : ": " + rd_.message()));
    runtime::RecordParser p(rec_);
    // Here the record was read and counted, so the message gives recno_ itself and not recno_ + 1.
    if (!(p.get(v) && ...))
      grid_read_fail("record " + std::to_string(recno_) + " of KVR-Grid file " + name_ + " is too short");
  }
  text80 keyword() {
    text80 k;
    need(k);
    return k;
  }
  std::int32_t integer() {
    std::int32_t v = 0;
    need(v);
    return v;
  }

 private:
  std::string name_;
  runtime::RecordReader rd_;
  std::vector<std::byte> rec_;
  std::int64_t recno_ = 0;
};

// What the fields see: the counts, the arrays and the defined-marks.
struct Grid {
  // Held by reference: the target must outlive the Grid.
  const GridTarget& target;
  // Upper limit for the count of each single element type field, not for the sum over several such
  // fields.
  std::int32_t ntype = 0;  // T of the header
  // Sized in fields(), once the header has been accepted. The vertex and cell marks are indexed by
  // the 1-based number itself, so place 0 stays unused; face_set runs from 0 over the faces of all
  // regions, one after another. They are marks and not counts: a vertex, face or cell given twice
  // is accepted and the later record wins.
  std::vector<char> vertex_set{}, face_set{}, material_set{}, slots_set{};
};

bool version(RecordFile& in, std::string_view head) {
  const std::int32_t v = in.integer();
  if (v == 1) return true;
  list(console, head, v, "data is not compatible.");
  return false;
}

// Reads with values() and not need(), so a file that stops here gets the field's own message and
// an error return. A field holding more records than its count says also fails here, because the
// next record is then data and not the end keyword.
bool end_of(RecordFile& in, const kvr::Field& f, std::string_view abnormal) {
  text80 k;
  if (in.values(k) && k == f.end) return true;
  return say(abnormal);
}

// The grid header field (after its keyword). Writes: T, the region count
// and each region's face count; then room for exactly those faces. A count
// below 0 never matches the control file's (the sizes group does not check
// NVRTX), so nothing is sized from it.
bool header_field(RecordFile& in, Grid& g, std::int64_t file_bytes) {
  // The records are taken strictly in file order: version, vertex count, cell count, T, region
  // count, one record per region, end keyword. Nothing outside this function is changed until all
  // of them have been accepted, apart from ntype.
  if (!version(in, "*** Ver.")) return false;
  const std::int32_t nv = in.integer();
  if (nv != g.target.NVRTX || nv < 0) {
    say("*** Number of vertices are wrong. Check configuration.");
    list(console, "*** Control:", g.target.NVRTX, "  Grid:", nv);
    return false;
  }
  const std::int32_t nc = in.integer();
  if (nc != g.target.NCELL || nc < 0) {
    say("*** Number of elements are wrong. Check configuration.");
    list(console, "*** Control:", g.target.NCELL, "  Grid:", nc);
    return false;
  }
  g.ntype = in.integer();
  const std::int32_t nr = in.integer();
  if (nr < 0) {
    report_range(console, "boundary regions in the header", nr, 0, std::numeric_limits<std::int32_t>::max(),
                 "record", in.recno());
    return false;
  }
  // The region records first: the table is sized only once they are there.
  std::vector<std::pair<std::int32_t, std::int32_t>> listed;
  // The list grows by one pair per record really read, so a huge region count fails at the first
  // missing record instead of asking for a huge table.
  for (std::int32_t i = 1; i <= nr; ++i) {
    std::int32_t r = 0, n = 0;
    if (!in.values(r, n)) return say("*** number of boundary region is wrong.");
    if (r < 1 || r > nr) {
      list(console, "*** Boundary region ID,", r, " is wrong.");
      return false;
    }
    listed.emplace_back(r, n);
  }
  // -1 marks a region no record has named. As exactly nr records are read, a region listed twice
  // leaves another one unnamed: with nr = 3 and records for 1, 2, 2, region 3 keeps -1 and the
  // header is refused below.
  std::vector<std::int32_t> nface(static_cast<std::size_t>(nr), -1);
  for (const auto& [r, n] : listed) nface[static_cast<std::size_t>(r - 1)] = n;
  std::int64_t total = 0;
  for (std::int32_t r = 1; r <= nr; ++r) {
    const std::int32_t n = nface[static_cast<std::size_t>(r - 1)];
    if (n < 0) {
      // The message names the region with the smallest count, the first one if several share it,
      // which need not be region r. For counts 5, -1, -4 the loop stops at region 2 but reports
      // region 3 with -4.
      const std::int32_t least = *std::min_element(nface.begin(), nface.end());
      const auto first = std::find(nface.begin(), nface.end(), least) - nface.begin() + 1;
      list(console, "*** Face number of boundary", static_cast<std::int32_t>(first), " is wrong:", least);
      return false;
    }
    // Summed in 64 bits, since the counts of several regions together can exceed the 32-bit range.
    total += n;
  }
  // A face record takes 28 bytes, so a file of 2800 bytes can hold at most 100 faces. This keeps a
  // false count from sizing the face arrays. When the file size could not be had, file_bytes is 0
  // and a header that announces any face is refused.
  if (total > file_bytes / kvr::face_record_bytes) {
    report_range(console, "boundary faces in the header", total, 0, file_bytes / kvr::face_record_bytes, "record",
                 in.recno());
    return false;
  }
  if (!end_of(in, kvr::header_field, "*** Abnormal termination of header field.")) return false;
  // Comes last because the later fields check their region and face numbers against this table.
  // The names start out as default values and are filled in by the boundary type field.
  allocate_regions(std::vector<name80>(nface.size()), nface, 0);
  return true;
}

bool element_type_field(RecordFile& in, Grid& g) {
  if (!version(in, "*** Ver.")) return false;
  const std::int32_t n = in.integer();
  // A count of 0 is accepted: the loop is skipped and the end keyword must follow at once.
  if (n < 0 || n > g.ntype) return say("*** Material number in element type field is wrong.");
  for (std::int32_t i = 1; i <= n; ++i) {
    ElementType t;
    if (!in.values(t.material, t.name)) return say("*** line number of element type is wrong.");
    if (t.material == 0) return say("*** Material ID number is ZERO.");
    // Appends, so the types of several fields add up; fields() empties the list once before the
    // first of them.
    kvr_element_types.push_back(t);
  }
  return end_of(in, kvr::element_type_field, "*** Abnormal termination of element type field.");
}

bool boundary_type_field(RecordFile& in, Grid&) {
  if (!version(in, "*** Ver.")) return false;
  const std::int32_t n = in.integer();
  if (n < 0 || n > bnd_region_count) return say("*** Boundary number in boundary type field is wrong.");
  for (std::int32_t i = 1; i <= n; ++i) {
    std::int32_t r = 0, unused = 0;
    text80 name, text;
    // The second number and the last text are not kept, but they must be there: a record too short
    // for them is refused.
    if (!in.values(r, unused, name, text)) return say("*** line number of boundary type is wrong.");
    if (r < 1 || r > bnd_region_count) return say("*** Boundary ID number is wrong.");
    // A later record for the same region replaces the name. A region that gets no record keeps its
    // default name, which final_check does not object to.
    bnd_region_name(r) = name;
  }
  return end_of(in, kvr::boundary_type_field, "*** Abnormal termination of boundary type field.");
}

bool vertex_field(RecordFile& in, Grid& g) {
  if (!version(in, "*** Ver.")) return false;
  const std::int32_t n = in.integer();
  // The limit holds for one field. The vertices may be spread over several, say 600 and 400 of
  // 1000, and final_check finds any that are still missing.
  if (n < 0 || n > g.target.NVRTX) {
    list(console, "*** ", "Vertices number in vertex coordinate field is wrong.");
    return false;
  }
  for (std::int32_t i = 1; i <= n; ++i) {
    std::int32_t v = 0;
    double x = 0.0, y = 0.0, z = 0.0;
    if (!in.values(v, x, y, z)) return say("*** line number of vertex coordinate is wrong.");
    // Must precede the stores below, which use v as an index into the coordinates and the marks.
    if (v < 1 || v > g.target.NVRTX) return say("*** Vertex ID number is wrong.");
    g.target.cord(1, v) = x;
    g.target.cord(2, v) = y;
    g.target.cord(3, v) = z;
    g.vertex_set[static_cast<std::size_t>(v)] = 1;
  }
  return end_of(in, kvr::vertex_field, "*** Abnormal termination of vertices coordinates field.");
}

bool face_field(RecordFile& in, Grid& g) {
  if (!version(in, "****Ver.")) return false;
  // Read for its place only: it brings the file to the record with the region number.
  in.integer();
  const std::int32_t r = in.integer();
  std::int32_t n = 0, slots = 0;
  in.need(n, slots);
  // The region number has to be tested before the next line uses it to look up the region's face
  // count.
  if (r < 1 || r > bnd_region_count) return say("*** Boundary ID in boundary face field is wrong.");
  if (n < 0 || n > bnd_region_nface(r)) return say("*** Face number in boundary face field is wrong.");
  if (slots != 4) return say("*** Vertices number in a face is wrong.");
  for (std::int32_t i = 1; i <= n; ++i) {
    std::int32_t j = 0;
    std::array<std::int32_t, 4> v{};
    if (!in.values(j, v[0], v[1], v[2], v[3])) return say("*** line number of boundary face is wrong.");
    if (j < 1 || j > bnd_region_nface(r)) return say("*** Face ID number is wrong.");
    for (int k = 1; k <= 4; ++k) {
      const std::int32_t vk = v[static_cast<std::size_t>(k - 1)];
      // The first three slots need a real vertex; the fourth may also be 0 or below, which leaves
      // a face of three vertices. So 12, 15, 9, 0 is accepted, while 12, 15, 0, 9 is refused at
      // slot 3.
      if (!vertex_in_range(vk, g.target.NVRTX) && !(k == 4 && vk <= 0)) {
        report_range(console, "vertex of a boundary face", vk, k == 4 ? 0 : 1, g.target.NVRTX, "record", in.recno());
        return false;
      }
      bnd_face(k, j, r) = vk;
    }
    // The offset of the region plus the 0-based face number. With regions of 3 and 2 faces, face 2
    // of region 2 marks place 3 + 2 - 1 = 4, the last of five.
    g.face_set[static_cast<std::size_t>(bnd_region_fidx(r - 1) + j - 1)] = 1;
  }
  return end_of(in, kvr::face_field, "*** Abnormal termination of boundary face field.");
}

// Vertex slots of a cell: every slot 0..NVRTX, the used ones first and
// 4, 5, 6 or 8 of them.
bool cell_slots_fit(const std::array<std::int32_t, 8>& v, std::int32_t nvrtx) {
  // Counts the slots before the first 0. A negative number counts as used here and is then refused
  // by the range test.
  int used = 0;
  while (used < 8 && v[static_cast<std::size_t>(used)] != 0) ++used;
  for (int k = 0; k < 8; ++k) {
    const std::int32_t vk = v[static_cast<std::size_t>(k)];
    // Used slots must hold a vertex number and the rest must be 0, which rules out gaps: 1, 2, 3,
    // 0, 4, 0, 0, 0 gives used = 3 and fails at the 4.
    if (k < used ? !vertex_in_range(vk, nvrtx) : vk != 0) return false;
  }
  return used == 4 || used == 5 || used == 6 || used == 8;
}

bool element_field(RecordFile& in, Grid& g) {
  if (!version(in, "*** Ver.")) return false;
  const std::int32_t n = in.integer();
  if (n < 0 || n > g.target.NCELL) return say("*** Element ID in element field is wrong.");
  for (std::int32_t i = 1; i <= n; ++i) {
    std::int32_t c = 0, material = 0, unused = 0;
    std::array<std::int32_t, 8> v{};
    if (!in.values(c, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], material, unused))
      return say("*** line number of element is wrong.");
    if (c < 1 || c > g.target.NCELL) return say("*** Element ID number is wrong.");
    // All eight slots are tested before any is stored, so a refused record leaves the cell as it
    // was.
    if (!cell_slots_fit(v, g.target.NVRTX)) {
      report_fault(console,
                   "vertex slots of element " + std::to_string(c) + " must be 4, 5, 6 or 8 vertex numbers 1 to " +
                       std::to_string(g.target.NVRTX) + ", then 0:",
                   "record", in.recno());
      return false;
    }
    for (int k = 1; k <= 8; ++k) g.target.lvcell(k, c) = v[static_cast<std::size_t>(k - 1)];
    g.target.lacell(c) = material;
    // One record carries both the material and the slots, so both marks are set together.
    g.material_set[static_cast<std::size_t>(c)] = 1;
    g.slots_set[static_cast<std::size_t>(c)] = 1;
  }
  return end_of(in, kvr::element_field, "*** Abnormal termination of element field.");
}

// Every vertex, boundary face and cell defined, in this order.
bool final_check(Grid& g) {
  // Stops at the first gap, so one message names the lowest undefined number. A count of 0 passes
  // its loop with nothing to check.
  for (std::int32_t v = 1; v <= g.target.NVRTX; ++v)
    if (g.vertex_set[static_cast<std::size_t>(v)] == 0) {
      list(console, "*** Vertex", v, "is not defined.");
      return false;
    }
  for (std::int32_t r = 1; r <= bnd_region_count; ++r)
    for (std::int32_t j = 1; j <= bnd_region_nface(r); ++j)
      if (g.face_set[static_cast<std::size_t>(bnd_region_fidx(r - 1) + j - 1)] == 0) {
        list(console, "*** Boundary face", j, "of boundary", r, "is not defined.");
        return false;
      }
  for (std::int32_t c = 1; c <= g.target.NCELL; ++c) {
    if (g.material_set[static_cast<std::size_t>(c)] == 0) {
      list(console, "*** Material ID of cell", c, "is not defined.");
      return false;
    }
    if (g.slots_set[static_cast<std::size_t>(c)] == 0) {
      list(console, "*** Vertices ID of cell", c, "is not defined.");
      return false;
    }
  }
  return true;
}

// The data set after its header: the arrays cleared, then the fields up
// to "#ENDFILE".
bool fields(RecordFile& in, Grid& g) {
  // Runs after header_field, as face_set is sized from the region table made there. Clearing
  // happens once and not per field, because several fields may each fill a part of the same array.
  g.target.cord.fill(0.0);
  g.target.lvcell.fill(0);
  g.target.lacell.fill(0);
  kvr_element_types.clear();
  g.vertex_set.assign(static_cast<std::size_t>(g.target.NVRTX) + 1, 0);
  g.face_set.assign(static_cast<std::size_t>(bnd_region_fidx(bnd_region_count)), 0);
  g.material_set.assign(static_cast<std::size_t>(g.target.NCELL) + 1, 0);
  g.slots_set.assign(static_cast<std::size_t>(g.target.NCELL) + 1, 0);
  for (;;) {
    // Each turn expects a field to start here. The field readers consume their records up to and
    // including the end keyword, which leaves the file at the next field or at the end of the data
    // set.
    const text80 k = in.keyword();
    if (k == kvr::end_file) {
      if (final_check(g)) return true;
      return say("*** Error in checking grid data.");
    }
    if (k == kvr::new_set) return say("***Second dataset is detected.");
    if (!(k == kvr::custom_data)) {
      list(console, "*** Undefined datatype is detected.", k);
      return false;
    }
    if (!(in.keyword() == kvr::grid_field)) return say("***Non grid datafield is deteced.");
    const text80 comment = in.keyword();
    list(console, "    ###    Reading ", comment.adjustl().trim(), "...");
    // The value is not used, but its record must be read to reach the field keyword.
    in.integer();
    const text80 key = in.keyword();
    bool ok = false;
    // A keyword that matches none of these leaves ok false, so the read ends after the message.
    if (key == kvr::element_type_field.keyword) ok = element_type_field(in, g);
    else if (key == kvr::boundary_type_field.keyword) ok = boundary_type_field(in, g);
    else if (key == kvr::vertex_field.keyword) ok = vertex_field(in, g);
    else if (key == kvr::face_field.keyword) ok = face_field(in, g);
    else if (key == kvr::element_field.keyword) ok = element_field(in, g);
    else list(console, "***Undefined datafield detected.", key);
    if (!ok) return false;
  }
}

// The data set after the file header.
bool data_set(RecordFile& in, Grid& g, std::int64_t file_bytes) {
  if (!(in.keyword() == kvr::new_set)) {
    list(console, "No header field in file:", in.name());
    return false;
  }
  // These records are read for their place and not compared; the header keyword after them is what
  // decides. One that cannot be read still ends the run.
  in.keyword();  // set comment
  in.keyword();  // "#CUSTOM_DATA"
  in.keyword();  // "KVR_GRID_FIELD"
  in.keyword();  // field comment
  in.integer();
  if (!(in.keyword() == kvr::header_field.keyword)) {
    list(console, "***No header field in file:", in.name());
    return false;
  }
  if (!header_field(in, g, file_bytes)) return say("***Error in reading header field.");
  return fields(in, g);
}

}  // namespace

void readKVRGrid(const int& MVRTX, const int& MCELL, const int& NVRTX, const int& NCELL, rarr2& cord,
                 iarr1& lacell, iarr2& lvcell, int& ierr) {
  // Set first so that every early return reports a fault; it is cleared only after the final check
  // has passed. On a fault the arrays may already be cleared or partly filled.
  ierr = 1;
  int unit = 0;
  std::string name;
  if (!kvr::grid_file(unit, name)) return;
  if (runtime::units::connected(unit)) {
    say("*** Error at (readKVRGrid)");
    list(console, "*** Unit number ", unit, "is alread used.");
    return;
  }
  std::error_code ec;
  // With ec the call does not throw; a failed query gives false and is reported as a missing file.
  if (!std::filesystem::exists(name, ec)) {
    say("*** Error at (readKVRGrid)");
    list(console, "*** File ", name, " does not exists.");
    return;
  }
  RecordFile in(name);
  if (in.open() != 0) {
    list(console, "*** Cannot open Kestrovan Grid File:", name);
    return;
  }
  // Not a KVR-Grid file: the first record is not the file header, or is
  // no record at all.
  text80 first;
  // The text is compared only if a record was read, so an empty file gets this message too.
  if (!in.values(first) || !(first == kvr::file_header)) {
    say("*** Error at (readKVRGrid)");
    list(console, "*** File ", name, " is not a KVR-Grid file.");
    return;
  }
  const GridTarget target{.MCELL = MCELL, .MVRTX = MVRTX, .NCELL = NCELL, .NVRTX = NVRTX,
                          .cord = cord, .lacell = lacell, .lvcell = lvcell};
  Grid g{target, 0, {}, {}, {}, {}};
  // On failure the size returned is meaningless and ec is set, hence the 0 passed on below in that
  // case.
  const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(name, ec));
  if (!data_set(in, g, ec ? 0 : bytes)) {
    say("*** Error in reading KVR-GRID");
    return;
  }
  ierr = 0;
}

}  // namespace pre
