/*
 * Reads the four text files of a Tormex grid, in fixed columns except for the list-directed input
 * file. The vertex, cell and boundary files are read twice: numbered_lines counts the lines and
 * rewinds, storage is sized from that count, and a second loop fills it. Counts pass between the
 * readers through the grid arrays, so readScInp and readScVrt must run before readScBnd, and
 * readScVrt before readScCel. Bad input ends the run through abend_terminate; a reader that
 * returns has set ierr to 0.
 */
#include "viz/grid/tormex_grid.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "runtime/ascii.hpp"
#include "runtime/units.hpp"
#include "viz/failure/abend.hpp"
#include "viz/files/list_in.hpp"
#include "viz/grid/text_grid_steps.hpp"

namespace viz {
namespace {

using runtime::units::console;
using runtime::units::list;

constexpr std::string_view mark = " ####    ";

bool blank_line(std::string_view line) {
  return std::all_of(line.begin(), line.end(), runtime::ascii::is_blank_or_tab);
}

// Pass 1 of a numbered file: every line read by `number` (which reads the
// line's fields and gives its number); the count of lines must equal the
// number on the last line, else `fault` with both and the stop with `who`.
// An empty file is refused unless `empty_ok`. Leaves the file rewound.
template <class Number>
std::int32_t numbered_lines(TextIn& in, Number&& number, std::string_view kind, std::string_view fault,
                            std::string_view who, bool empty_ok) {
  std::int64_t count = 0, last = 0;
  for (std::string_view line; in.next(line);) {
    ++count;
    last = number(line);
  }
  if (count == 0 && !empty_ok) {
    data_error(std::string(kind) + " lines = 0 in " + in.name() + ", it must be >= 1");
    abend_terminate(1, who);
  }
  // Three lines ending in number 5 print 3 and 5 and stop the run. An empty file that is allowed
  // passes as 0 = 0 and gives a count of 0.
  if (count != last) {
    list(console, mark, fault, static_cast<std::int32_t>(count), static_cast<std::int32_t>(last));
    abend_terminate(1, who);
  }
  in.rewind();
  return static_cast<std::int32_t>(count);
}

// A cell line: its number, nine vertex fields and two short fields.
struct CellLine {
  std::int64_t number;
  std::array<std::int64_t, 9> f;
};
CellLine cell_line(const TextIn& in, std::string_view line) {
  CellLine c{column_I(in, line, 2, 9), {}};
  for (int j = 0; j < 9; ++j) c.f[static_cast<std::size_t>(j)] = column_I(in, line, 17 + 9 * j, 24 + 9 * j);
  column_I(in, line, 98, 101);
  column_I(in, line, 103, 106);
  return c;
}

// A boundary line: its number, four vertex fields, two short fields and
// the name.
struct BoundaryLine {
  std::int64_t number;
  std::array<std::int64_t, 4> v;
  std::string name;
};
BoundaryLine boundary_line(const TextIn& in, std::string_view line) {
  BoundaryLine b{column_I(in, line, 1, 8), {}, columns(line, 71, 102)};
  for (int j = 0; j < 4; ++j) b.v[static_cast<std::size_t>(j)] = column_I(in, line, 16 + 9 * j, 23 + 9 * j);
  column_I(in, line, 52, 57);
  column_I(in, line, 59, 64);
  return b;
}

}  // namespace

void readScInp(TextIn& in, GridArrays& g, int& ierr) {
  list(console, "Reading Input File...");
  g.nregion = 0;
  std::unordered_set<std::string> names;
  for (std::string_view line; in.next(line);) {
    if (blank_line(line)) continue;
    runtime::fstr<10> word;
    list_read_line(in, line, {item(word)});
    // An rname line adds a region every time, an RDEF line only for a name not seen before: two
    // rname lines and two RDEF lines of one name give 3.
    if (word == "rname") ++g.nregion;
    if (!(word == "RDEF")) continue;
    std::int32_t unused = 0;
    runtime::fstr<80> name;
    list_read_line(in, line, {item(word), item(unused), item(name)});
    if (names.insert(std::string(name.trim())).second) {
      list(console, "Detect new boundary :", name.trim());
      ++g.nregion;
    }
  }
  list(console, g.nregion, " boundary surfaces are deteced.");
  ierr = 0;
}

void readScVrt(TextIn& in, GridArrays& g, int& ierr) {
  list(console, mark, "Reading Vertex File...");
  g.nvrtx = numbered_lines(
      in, [&](std::string_view line) { return column_I(in, line, 2, 9); }, "vertex",
      "Number of vertex is not continuous.", "readScInp", false);
  g.grid_cord.allocate(3, g.nvrtx);
  for (std::int32_t i = 1; i <= g.nvrtx; ++i) {
    const std::string_view line = in.need();
    // Node i is the i-th line; its three coordinates stand in columns 16-31, 32-47 and 48-63.
    for (int x = 0; x < 3; ++x) g.grid_cord(x + 1, i) = column_F(in, line, 16 + 16 * x, 31 + 16 * x, 9);
  }
  ierr = 0;
}

void readScCel(TextIn& in, GridArrays& g, int& ierr) {
  list(console, mark, "Reading Cell File...");
  g.ncell = numbered_lines(
      in, [&](std::string_view line) { return cell_line(in, line).number; }, "cell",
      "Number of cell is not continuous.", "readScCel", false);
  g.cell_mat.allocate(g.ncell);
  g.cell_mat.fill(-1);
  g.cell_vrtx.allocate(8, g.ncell);
  // Slots past the cell's vertex count keep this -1: a tetrahedron fills 1 to 4 and leaves 5 to 8.
  g.cell_vrtx.fill(-1);
  g.cell_shape.allocate(g.ncell);
  for (std::int32_t line_k = 1; line_k <= g.ncell; ++line_k) {
    const CellLine c = cell_line(in, in.need());
    if (c.number < 1 || c.number > g.ncell) {
      text_data_error(in, "the cell number", c.number, id_bound(g.ncell));
      abend_terminate(1, "readScCel");
    }
    // The cell is stored under its own number, not its line's, so the range check above must come
    // before any array is indexed.
    const auto k = static_cast<std::int32_t>(c.number);
    std::int32_t shape = shape_tet;
    int n = 4;
    // The highest used field decides the shape, so the tests run from field 8 down: a hexahedron
    // also fills field 5 and would pass for a pyramid if that were tested first. Seven vertices
    // match no supported shape, and field 9 plays no part.
    if (c.f[7] != 0) {
      shape = shape_hex, n = 8;
    } else if (c.f[6] != 0) {
      list(console, mark, "Unsupported mesh structure is deteced.");
      abend_terminate(1, "readScCel");
    } else if (c.f[5] != 0) {
      shape = shape_prism, n = 6;
    } else if (c.f[4] != 0) {
      shape = shape_pyr, n = 5;
    }
    for (int s = 1; s <= n; ++s) {
      const std::int64_t v = c.f[static_cast<std::size_t>(s - 1)];
      check_vertex(in, "vertex field " + std::to_string(s) + " of cell " + std::to_string(k), v, g.nvrtx, false,
                   "readScCel");
      g.cell_vrtx(s, k) = static_cast<std::int32_t>(v);
    }
    g.cell_shape(k) = shape;
    g.cell_mat(k) = 1;
  }
  ierr = 0;
}

// A line's region: the entry of its name, else the first blank entry (a
// line with a blank name leaves it blank, so the next new name takes it).
void readScBnd(TextIn& in, GridArrays& g, int& ierr) {
  list(console, mark, "Reading Boundary File...");
  g.nbface = numbered_lines(
      in, [&](std::string_view line) { return column_I(in, line, 1, 8); }, "boundary",
      "Number of boundsurf is not continuous.", "readScBnd", true);
  g.region_name.allocate(g.nregion);
  g.region_nface.allocate(g.nregion);
  std::vector<ListedFace> faces(static_cast<std::size_t>(g.nbface));
  std::unordered_map<std::string, std::int32_t> region_of;
  std::int32_t named = 0;
  for (ListedFace& f : faces) {
    const BoundaryLine b = boundary_line(in, in.need());
    const std::string key(runtime::trim(b.name));
    const auto it = key.empty() ? region_of.end() : region_of.find(key);
    // After one name A, named is 1: a blank name gets region 2 and leaves named at 1, so a
    // following new name B gets 2 as well and shares the region with the blank line's face.
    f.r = it != region_of.end() ? it->second : named + 1;
    // Must precede the indexing by f.r below; with nregion 2, a third distinct name gives 3 and
    // stops the run.
    if (f.r > g.nregion) {
      text_data_error(in, "the boundary names", f.r,
                      "<= " + std::to_string(g.nregion) + ", the boundaries of the input file");
      abend_terminate(1, "readScBnd");
    }
    if (it == region_of.end() && !key.empty()) {
      g.region_name(f.r) = b.name;
      region_of.emplace(key, f.r);
      ++named;
    }
    for (int j = 0; j < 4; ++j) {
      const std::int64_t v = b.v[static_cast<std::size_t>(j)];
      // Only the fourth field may be 0, which marks a triangle.
      check_vertex(in, "vertex field " + std::to_string(j + 1) + " of a boundary face", v, g.nvrtx, j == 3,
                   "readScBnd");
      f.v[static_cast<std::size_t>(j)] = static_cast<std::int32_t>(v);
    }
    ++g.region_nface(f.r);
  }
  // Needs the final region_nface, which is why the faces wait in a list until the loop ends. An
  // empty file brings no faces here but still gets its arrays allocated.
  place_region_faces(g, faces);
  ierr = 0;
}

}  // namespace viz
