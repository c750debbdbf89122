#include "viz/grid/fv_text_grid.hpp"

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "runtime/units.hpp"
#include "viz/failure/abend.hpp"
#include "viz/files/list_in.hpp"
#include "viz/grid/text_grid_steps.hpp"
#include "viz/options/list_value.hpp"

namespace viz {
namespace {

using runtime::units::console;
using runtime::units::list;

constexpr std::string_view mark = " ####    ";

[[noreturn]] void refuse(std::string_view line) {
  list(console, mark, line);
  abend_terminate(1, "readFVGrids");
}

// A section header line, echoed; it must be `header` (trailing blanks do
// not count), else `fault`.
void section(TextIn& in, std::string_view header, std::string_view fault) {
  const std::string_view line = in.need();
  list(console, mark, "Reading field: ", runtime::trim(line));
  if (!runtime::same_text(line, header)) refuse(fault);
}

// A count alone on its line: 0 up to what the file can hold, taking two
// bytes an item (a value and its line end).
std::int32_t read_count(TextIn& in, std::string_view what) {
  std::int32_t n = 0;
  list_read(in, {item(n)});
  const std::int64_t most = in.bytes() / 2;
  if (n < 0 || n > most) {
    text_data_error(in, what, n, ">= 0 and <= " + std::to_string(most));
    abend_terminate(1, "readFVGrids");
  }
  return n;
}

// Reads: the count, then per entry its flag (column 1) and name (columns
// 2-81). Sets: nregion, region_name.
void read_boundary_table(TextIn& in, GridArrays& g) {
  section(in, "Boundary Table", "Section header exception happened at Boundary Table");
  g.nregion = read_count(in, "the boundary count");
  g.region_name.allocate(g.nregion);
  for (std::int32_t r = 1; r <= g.nregion; ++r) {
    const std::string_view line = in.need();
    const auto flag = static_cast<std::int32_t>(column_I(in, line, 1, 1));
    g.region_name(r) = columns(line, 2, 81);
    list(console, mark, "Reading boundary: ", flag, g.region_name(r));
  }
}

// Reads: the count and that many lines, each echoed as ignored.
void skip_variable_names(TextIn& in) {
  section(in, "Variable Names", "Section header exception happened at Variable Names");
  std::int32_t n = 0;
  list_read(in, {item(n)});
  if (n <= 0) return;
  list(console, mark, "Sorry, this version does not support variables");
  for (std::int32_t k = 1; k <= n; ++k) {
    std::string line(in.need());
    if (line.size() < 80) line.resize(80, ' ');
    list(console, mark, "WARRNING! IGNORE :", line);
  }
}

// Reads: nvrtx, then x, y, z of each node as float32. Sets: grid_cord.
void read_nodes(TextIn& in, GridArrays& g) {
  section(in, "Nodes", " Section header exception happened at Nodes");
  g.nvrtx = read_count(in, "nvrtx");
  g.grid_cord.allocate(3, g.nvrtx);
  for (std::int32_t i = 1; i <= g.nvrtx; ++i) {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    list_read(in, {item(x), item(y), item(z)});
    g.grid_cord(1, i) = x;
    g.grid_cord(2, i) = y;
    g.grid_cord(3, i) = z;
  }
}

// Reads: nbface, then per face line its region r, its vertex count n and
// n ids. Sets: region_nface, bnd_face (0 in slot 4 of a triangle),
// bnd_face_type (133 triangle, 134 quadrilateral), region_nconn (3 or 4 a
// face). A vertex 0 passes the line's check and is refused with the node
// list once every face is read.
void read_boundary_faces(TextIn& in, GridArrays& g) {
  section(in, "Boundary Faces", "Section header exception happened at Boundary Faces");
  g.nbface = read_count(in, "nbface");
  std::vector<ListedFace> faces(static_cast<std::size_t>(g.nbface));
  g.region_nface.allocate(g.nregion);
  for (ListedFace& f : faces) {
    const std::string_view line = in.need();
    std::int32_t n = 0;
    list_read_line(in, line, {item(f.r), item(n)});
    if (f.r < 1 || f.r > g.nregion) {
      text_data_error(in, "the region of a boundary face", f.r, id_bound(g.nregion));
      abend_terminate(1, "readFVGrids");
    }
    if (n < 3 || n > 4) {
      text_data_error(in, "the vertex count of a boundary face", n, ">= 3 and <= 4");
      abend_terminate(1, "readFVGrids");
    }
    f.v.fill(-1);
    const ListItem items[] = {item(f.r), item(n), item(f.v[0]), item(f.v[1]), item(f.v[2]), item(f.v[3])};
    list_read_line(in, line, std::span<const ListItem>(items, static_cast<std::size_t>(n) + 2));
    for (int k = 0; k < n; ++k)
      check_vertex(in, "vertex " + std::to_string(k + 1) + " of a boundary face", f.v[static_cast<std::size_t>(k)],
                   g.nvrtx, true, "readFVGrids");
    if (n == 3) f.v[3] = -1;
    ++g.region_nface(f.r);
  }
  for (ListedFace& f : faces)
    for (std::int32_t& v : f.v) {
      if (v == 0) refuse("Node list contains zero.");
      if (v == -1) v = 0;
    }
  place_region_faces(g, faces);
  for (std::int32_t r = 1; r <= g.nregion; ++r)
    for (std::int32_t j = 1; j <= g.region_nface(r); ++j) {
      const bool triangle = g.bnd_face(4, j, r) == 0;
      g.bnd_face_type(r, j) = triangle ? 133 : 134;
      g.region_nconn(r) += triangle ? 3 : 4;
    }
}

// Element types 1..4: the vertices on the line, and the line's vertex
// that each cell_vrtx slot takes.
struct ElementType {
  int vertices;
  std::array<int, 8> from;
};
constexpr ElementType element_types[] = {
    {4, {2, 3, 4, 1}},              // tetrahedron
    {8, {1, 2, 3, 4, 5, 6, 7, 8}},  // hexahedron, FieldView's order kept
    {6, {1, 4, 6, 2, 3, 5}},        // prism
    {5, {1, 2, 3, 4, 5}},           // pyramid
};

// The element type that leads a line; 0 when it is none of 1..4.
std::int32_t element_type(std::string_view line) {
  ListScan sc(line);
  std::string_view token;
  std::int32_t t = 0;
  if (sc.next(token) != ListScan::value || list_read_int(token, t) != ListRead::value) return 0;
  return t >= 1 && t <= 4 ? t : 0;
}

// Reads: the lines up to the first "Variables" (blank lines too), counted,
// then again from the line after the header. Sets: ncell, cell_vrtx (the
// line's vertices in each type's order, -1 in the slots after them),
// cell_shape = the type, cell_mat = 1.
void read_elements(TextIn& in, GridArrays& g) {
  section(in, "Elements", "Section header exception happened at Elements");
  const std::int64_t header_line = in.line_no();
  std::int64_t n = 0;
  while (!runtime::same_text(in.need(), "Variables")) ++n;
  if (n > std::numeric_limits<std::int32_t>::max()) {
    text_data_error(in, "the element lines", n, "<= " + std::to_string(std::numeric_limits<std::int32_t>::max()));
    abend_terminate(1, "readFVGrids");
  }
  g.ncell = static_cast<std::int32_t>(n);
  in.rewind();
  while (in.line_no() < header_line) in.need();
  list(console, " #### Detect ", g.ncell, "elements");

  g.cell_vrtx.allocate(8, g.ncell);
  g.cell_vrtx.fill(-1);
  g.cell_shape.allocate(g.ncell);
  g.cell_mat.allocate(g.ncell);
  g.cell_mat.fill(-1);
  for (std::int32_t c = 1; c <= g.ncell; ++c) {
    const std::string_view line = in.need();
    std::int32_t t = element_type(line);
    if (t == 0) abend_terminate(1, "Incompatible element detected");
    const ElementType& e = element_types[t - 1];
    const std::int32_t type = t;
    std::int32_t second = 0;
    std::array<std::int32_t, 8> v{};
    std::array<ListItem, 10> items{item(t), item(second)};
    for (int k = 0; k < e.vertices; ++k) items[static_cast<std::size_t>(k) + 2] = item(v[static_cast<std::size_t>(k)]);
    list_read_line(in, line, std::span<const ListItem>(items.data(), static_cast<std::size_t>(e.vertices) + 2));
    for (int s = 1; s <= e.vertices; ++s) {
      const std::int32_t id = v[static_cast<std::size_t>(e.from[static_cast<std::size_t>(s - 1)] - 1)];
      check_vertex(in, "a vertex of element " + std::to_string(c), id, g.nvrtx, false, "readFVGrids");
      g.cell_vrtx(s, c) = id;
    }
    g.cell_shape(c) = type;
    g.cell_mat(c) = 1;
  }
  if (!runtime::same_text(in.need(), "Variables")) abend_terminate(1, "readFVGrids");
}

}  // namespace

void readFVGrids(TextIn& in, GridArrays& g, int& ierr) {
  list(console, mark, "Reading FV File...");
  std::string_view first;
  if (!in.next(first)) first = {};
  list(console, mark, "Reading field: ", runtime::trim(first.substr(0, 60)));
  if (first.substr(0, 9) != "FIELDVIEW") refuse("This is NOT a FIELDVIEW ASCII file");

  section(in, "CONSTANTS", "Section header exception happened at CONSTANTS");
  for (int k = 0; k < 4; ++k) {
    float dropped = 0.0f;
    list_read(in, {item(dropped)});
  }
  section(in, "GRIDS", "Section header exception happened at GRIDS");
  std::int32_t grids = 0;
  list_read(in, {item(grids)});
  if (grids > 1) refuse("Multi grid file is not supported");

  read_boundary_table(in, g);
  skip_variable_names(in);
  read_nodes(in, g);
  read_boundary_faces(in, g);
  read_elements(in, g);
  list(console, mark, "FINISH READING!!!.");
  ierr = 0;
}

}  // namespace viz
