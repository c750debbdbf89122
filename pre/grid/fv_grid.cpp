#include "pre/grid/fv_grid.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "control/units.hpp"
#include "pre/grid/grid_regions.hpp"
#include "runtime/fstr.hpp"
#include "runtime/units.hpp"

namespace pre {
namespace {

using runtime::units::list;

constexpr std::string_view me = "(pre_read_griddata)";
constexpr std::string_view char_codes =
    "** may be wrong charactor codes(CR<->CR+LF..etc), wrong mode(ASCII/Binary) on FTP transfer, or wrong file.";

// A line as an 80-character record shows it: blank-padded to 80.
std::string padded80(std::string_view line) {
  std::string s(line);
  if (s.size() < 80) s.resize(80, ' ');
  return s;
}

// Reads: the next header line. Writes: its echo on the message unit.
// Returns whether it is `want` (trailing blanks do not count).
bool header(TextFile& in, std::string_view want) {
  const std::string_view line = in.need(want);
  list(control::log_unit, me, "Reading field: ", runtime::trim(line));
  return runtime::trim(line) == want;
}

bool section_fault(std::string_view text) {
  list(control::err_unit, me, text);
  return false;
}

// The file's first line and the four constants (kept by none).
bool start(TextFile& in) {
  list(control::log_unit, "(pre_read_griddata)Reading FV File...");
  const std::string_view first = in.need("the first line");
  list(control::log_unit, me, "Reading field: ", runtime::trim(first));
  if (first.substr(0, 9) != "FIELDVIEW") return section_fault("This is NOT a FIELDVIEW ASCII file");
  if (!header(in, "CONSTANTS")) {
    section_fault("Section header exception happened at CONSTANTS");
    list(control::err_unit, char_codes);
    return false;
  }
  for (int i = 0; i < 4; ++i) {
    float c = 0.0f;
    list_read(in, {item(c)});
  }
  return true;
}

// One grid (a count of 0 passes too).
bool grids(TextFile& in) {
  if (!header(in, "GRIDS")) return section_fault("Section header exception happened at GRIDS");
  std::int32_t n = 0;
  list_read(in, {item(n)});
  if (n > 1) return section_fault("Multi grid file is not supported");
  return true;
}

// The boundary table. Writes: names (one per region; column 1 a digit, columns 2-81
// the name as it stands). A blank name or one longer than 80 characters
// is refused.
bool boundary_table(TextFile& in, std::vector<name80>& names) {
  if (!header(in, "Boundary Table")) return section_fault("Section header exception happened at Boundary Table");
  std::int32_t n = 0;
  list_read(in, {item(n)});
  for (std::int32_t r = 1; r <= n; ++r) {
    const std::string_view line = in.need("the boundary table");
    const std::int32_t flag = field_I(in, line, 1, 1);
    const std::string name = column_field(line, 2, 81);
    if (runtime::trim(line).size() > 81) {
      report_fault(control::err_unit, "boundary name longer than 80 characters", "line", in.line_no());
      return false;
    }
    if (runtime::trim(name).empty()) {
      report_fault(control::err_unit, "boundary name is blank", "line", in.line_no());
      return false;
    }
    names.emplace_back(name);
    list(control::log_unit, me, "Reading boundary: ", flag, names.back());
  }
  allocate_regions(names, std::vector<std::int32_t>(names.size(), 0), -1);
  return true;
}

// Variable names are listed and ignored.
bool variable_names(TextFile& in) {
  if (!header(in, "Variable Names")) return section_fault("Section header exception happened at Variable Names");
  std::int32_t n = 0;
  list_read(in, {item(n)});
  if (n > 0) list(control::err_unit, me, "Sorry, this version does not support variables");
  for (std::int32_t i = 1; i <= n; ++i)
    list(control::err_unit, me, "WARRNING! IGNORE :", padded80(in.need("the variable names")));
  return true;
}

// The nodes. Writes: cord(1:3, 1:NVRTX), 32-bit values widened. A count
// below 0 never matches the control file's.
bool nodes(TextFile& in, const GridTarget& target) {
  if (!header(in, "Nodes")) return section_fault(" Section header exception happened at Nodes");
  std::int32_t n = 0;
  list_read(in, {item(n)});
  if (n != target.NVRTX || n < 0) {
    list(control::err_unit, me, "Number of vertex is not matched.", n, target.NVRTX);
    list(control::err_unit, "nvrtx= ", n, " => Reset [nvrtx] in fort.1 file");
    return false;
  }
  for (std::int32_t i = 1; i <= target.NVRTX; ++i) {
    float x[3] = {0.0f, 0.0f, 0.0f};
    list_read(in, x, 3);
    target.cord(1, i) = x[0];
    target.cord(2, i) = x[1];
    target.cord(3, i) = x[2];
  }
  return true;
}

// The boundary faces. Writes: the boundary-region data, faces of each region in file
// order, slot 4 of a triangle -1. Region numbers, vertex counts and vertex
// numbers are checked before they are used.
bool boundary_faces(TextFile& in, const GridTarget& target, const std::vector<name80>& names) {
  if (!header(in, "Boundary Faces")) return section_fault("Section header exception happened at Boundary Faces");
  std::int32_t nf = 0;
  list_read(in, {item(nf)});
  const auto nreg = static_cast<std::int32_t>(names.size());
  // Region and four slots of every face, in file order.
  std::vector<std::array<std::int32_t, 5>> faces;
  std::vector<std::int32_t> count(names.size(), 0);
  for (std::int32_t f = 1; f <= nf; ++f) {
    const std::string_view line = in.need("the boundary faces");
    // Region, vertex count, then that many vertices.
    std::int32_t v[6] = {0, 0, -1, -1, -1, -1};
    const int plain = plain_ints(in, line, v, 6);
    if (plain < 2) list_read_line(in, line, v, 2);
    const std::int32_t r = v[0], n = v[1];
    if (r < 1 || r > nreg) {
      report_range(control::err_unit, "boundary region of a face", r, 1, nreg, "line", in.line_no());
      return false;
    }
    if (n < 3 || n > 4) {
      report_range(control::err_unit, "vertices of a boundary face", n, 3, 4, "line", in.line_no());
      return false;
    }
    if (plain < 2 + n) list_read_line(in, line, v, 2 + n);
    if (n == 3) v[5] = -1;
    for (int k = 2; k < 2 + n; ++k)
      if (!vertex_in_range(v[k], target.NVRTX)) {
        report_range(control::err_unit, "vertex of a boundary face", v[k], 1, target.NVRTX, "line", in.line_no());
        return false;
      }
    ++count[static_cast<std::size_t>(r - 1)];
    faces.push_back({r, v[2], v[3], v[4], v[5]});
  }
  allocate_regions(names, count, -1);
  std::vector<std::int64_t> filled(names.size(), 0);
  for (const auto& face : faces) {
    const int r = face[0];
    const std::int64_t j = ++filled[static_cast<std::size_t>(r - 1)];
    for (int k = 1; k <= 4; ++k) bnd_face(k, j, r) = face[static_cast<std::size_t>(k)];
  }
  return true;
}

// Slots of the 1st, 2nd, ... vertex on an element line, by element type.
struct ElementKind {
  int nvert;
  std::array<int, 8> slot;
};
constexpr std::array<ElementKind, 4> element_kinds = {{
    {4, {4, 1, 2, 3}},                   // 1 tetrahedron
    {8, {1, 2, 4, 3, 5, 6, 8, 7}},       // 2 hexahedron
    {6, {1, 4, 5, 2, 6, 3}},             // 3 prism
    {5, {1, 2, 3, 4, 5}},                // 4 pyramid
}};

// Reads: one element line of cell j (type, one integer not kept, the
// vertices). Writes: lvcell(:, j), lacell(j) = 1.
bool element(TextFile& in, std::string_view line, const GridTarget& target, std::int32_t j) {
  // The usual line is read in one pass; any other goes through the full
  // list-directed read, which leaves an item it finds no value for at 0.
  std::int32_t v[10];
  const int plain = plain_ints(in, line, v, 10);
  if (plain < 1) {
    std::fill(v, v + 10, 0);
    list_read_line(in, line, v, 1);
  }
  const std::int32_t t = v[0];
  if (t < 1 || t > 4) {
    report_range(control::err_unit, "element type", t, 1, 4, "line", in.line_no());
    return false;
  }
  const ElementKind& kind = element_kinds[static_cast<std::size_t>(t - 1)];
  if (plain < 2 + kind.nvert) {
    std::fill(v, v + 10, 0);
    list_read_line(in, line, v, 2 + kind.nvert);
  }
  for (int i = 0; i < kind.nvert; ++i) {
    const std::int32_t vi = v[2 + i];
    if (!vertex_in_range(vi, target.NVRTX)) {
      report_range(control::err_unit, "vertex of an element", vi, 1, target.NVRTX, "line", in.line_no());
      return false;
    }
    target.lvcell(kind.slot[static_cast<std::size_t>(i)], j) = vi;
  }
  target.lacell(j) = 1;
  return true;
}

// The elements up to the "Variables" line; their number must
// be NCELL and may never pass MCELL.
bool elements(TextFile& in, const GridTarget& target) {
  const std::string_view head = in.need("Elements");
  list(control::log_unit, "(pre_read_griddata) ", "Reading field: ", padded80(head));
  if (runtime::trim(head) != "Elements") return section_fault("Section header exception happened at Elements");
  std::int32_t j = 0;
  for (;;) {
    const std::string_view line = in.need("the elements");
    if (runtime::trim(line) == "Variables") {
      list(control::log_unit, runtime::trim(line));
      if (j == target.NCELL) {
        list(control::log_unit, "FINISH READING!!!.");
        return true;
      }
      list(control::err_unit, me, "Number of cell is not matched.", j, target.NCELL);
      list(control::err_unit, "ncell= ", j, " => Reset [ncell] in fort.1 file");
      return false;
    }
    ++j;
    if (j > target.MCELL) {
      list(control::err_unit, me, "Element Number is larger than mcell in fort.1");
      list(control::err_unit, "Enlarge mcell in fort.1 larger than ", j);
      return false;
    }
    if (!element(in, line, target, j)) return false;
  }
}

}  // namespace

int read_fv_grid(TextFile& in, const GridTarget& target) {
  std::vector<name80> names;
  const bool ok = start(in) && grids(in) && boundary_table(in, names) && variable_names(in) && nodes(in, target) &&
                  boundary_faces(in, target, names) && elements(in, target);
  return ok ? 0 : 1;
}

}  // namespace pre
