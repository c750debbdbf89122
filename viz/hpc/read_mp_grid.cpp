/*
 * Fills one CPU's temporary grid from two formatted text streams. The mesh comes first, because
 * the node ids of the boundary table are checked against the node count the mesh sets. Number
 * blocks of both files go through one block reader, which cuts each line into fixed-width fields
 * and hands them to a lambda that converts and stores them. A failure travels up as false, the
 * chain of reads stops there and err becomes 1.
 */
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/format_input.hpp"
#include "runtime/units.hpp"
#include "viz/files/data_error.hpp"
#include "viz/files/list_in.hpp"
#include "viz/hpc/mp_grid.hpp"

namespace viz {

namespace {

using runtime::units::console;

// A failed read: its line and false.
bool reading_error() {
  runtime::units::list(console, "Reading error");
  return false;
}

// Steps past one word, such as a format key or a section label; its text is dropped.
bool read_word(TextIn& in) {
  runtime::fstr<80> word;
  return list_read_try(in, {item(word)}) || reading_error();
}

bool read_counts(TextIn& in, std::int32_t& a, std::int32_t& b) {
  return list_read_try(in, {item(a), item(b)}) || reading_error();
}

// A block of `count` numbers in fields of `width`, `per_line` to a line;
// put(k, text) takes number k (0-based) and returns false when it cannot
// be read. A block of no numbers is one line. More numbers than the file
// can hold is a failed read, found before anything is sized.
template <class Put>
bool read_block(TextIn& in, std::int64_t count, int per_line, int width, Put&& put) {
  std::string_view line;
  if (count == 0) return in.next(line) || reading_error();
  for (std::int64_t k = 0; k < count;) {
    if (!in.next(line)) return reading_error();
    // Field f covers columns f * width + 1 to (f + 1) * width, so with width 14 the second field
    // is columns 15 to 28. The last line may be short: 7 numbers at 5 per line take two lines, the
    // second giving 2 fields.
    for (int f = 0; f < per_line && k < count; ++f, ++k)
      if (!put(k, columns(line, f * width + 1, (f + 1) * width))) return reading_error();
  }
  return true;
}

// The field is read in 64 bits and narrowed only after the range test, so 2147483648 fails instead
// of wrapping; v is untouched on failure.
bool read_int(std::string_view field, std::int32_t& v) {
  const std::optional<std::int64_t> x = runtime::fmt::read_I(field);
  if (!x || *x < INT32_MIN || *x > INT32_MAX) return false;
  v = static_cast<std::int32_t>(*x);
  return true;
}

// A count and its values per item must fit the file and the table.
bool sizes_fit(const TextIn& in, std::int32_t per_item, std::int32_t most, std::int32_t items, int per_line) {
  if (per_item < 1 || per_item > most || items < 0) return false;
  // The 64-bit product cannot overflow. For 1000 nodes of 3 values at 5 per line it gives 600
  // lines, so a file under 600 bytes is refused before an array is sized.
  const std::int64_t lines = static_cast<std::int64_t>(items) * per_item / per_line;
  return lines <= in.bytes();
}

// Both bounds are allowed. When it fails inside a block read, read_block adds its own "Reading
// error" line after this one.
bool id_in(std::int32_t id, std::int32_t lo, std::int32_t hi, std::string_view what) {
  if (id >= lo && id <= hi) return true;
  data_error(std::string(what) + " = " + std::to_string(id) + ", it must be >= " + std::to_string(lo) +
             " and <= " + std::to_string(hi));
  return false;
}

bool read_mesh(TextIn& in, TempGridObject& t) {
  std::int32_t per_node = 0, per_cell = 0, mark = 0, nmat = 0;
  if (!read_word(in) || !read_word(in) || !read_counts(in, per_node, t.nvrtx)) return false;
  if (!sizes_fit(in, per_node, 3, t.nvrtx, 5)) return reading_error();
  t.cord.allocate(3, t.nvrtx);
  // With fewer than 3 values per node the remaining coordinates stay 0.
  t.cord.fill(0.0f);
  if (!read_block(in, std::int64_t{t.nvrtx} * per_node, 5, 14, [&](std::int64_t k, std::string_view f) {
        const std::optional<double> v = runtime::fmt::read_F(f, 6);
        // Values run node by node: with 3 per node, k = 7 goes to cord(2, 3).
        if (v) t.cord(k % per_node + 1, k / per_node + 1) = static_cast<float>(*v);
        return v.has_value();
      }))
    return false;
  if (!read_word(in) || !read_counts(in, per_cell, t.ncell)) return false;
  if (!sizes_fit(in, per_cell, 8, t.ncell, 6)) return reading_error();
  t.cell_vrtx.allocate(8, t.ncell);
  // Slots beyond per_cell stay 0, the mark of an empty vertex, which the id check below also
  // accepts from the file.
  t.cell_vrtx.fill(0);
  if (!read_block(in, std::int64_t{t.ncell} * per_cell, 6, 12, [&](std::int64_t k, std::string_view f) {
        std::int32_t& id = t.cell_vrtx(k % per_cell + 1, k / per_cell + 1);
        return read_int(f, id) && (id == 0 || id_in(id, 1, t.nvrtx, "cell vertex id"));
      }))
    return false;
  if (!read_word(in) || !read_counts(in, mark, nmat)) return false;
  if (nmat != t.ncell) {
    runtime::units::list(console, "Material type error.");
    return false;
  }
  t.cell_mat.allocate(t.ncell);
  return read_block(in, t.ncell, 6, 12,
                    [&](std::int64_t k, std::string_view f) { return read_int(f, t.cell_mat(k + 1)); });
}

// The blocks as the file gives them, then copied in the grid's region order.
bool read_boundary_table(TextIn& in, const GridArrays& g, TempGridObject& t) {
  std::int32_t nblock = 0;
  if (!read_word(in) || !read_word(in)) return false;
  if (!list_read_try(in, {item(nblock)})) return reading_error();
  if (nblock != g.nregion) {
    runtime::units::list(console, "Boundary table size is not muched.");
    return false;
  }
  const auto nr = static_cast<std::size_t>(std::max(g.nregion, 0));
  // Running totals: block b holds ids[start[b - 1]] up to ids[start[b] - 1]. Blocks of 4 and 3
  // nodes give 0, 4, 7.
  std::vector<std::int64_t> start(nr + 1, 0);
  std::vector<runtime::fstr<80>> name(nr + 1);
  // Sized by the blocks' own counts: a node may stand in several blocks.
  std::vector<std::int32_t> ids;
  for (std::size_t b = 1; b <= nr; ++b) {
    runtime::fstr<80> raw;
    std::int32_t mark = 0, n = 0;
    if (!list_read_try(in, {item(raw)})) return reading_error();
    name[b] = raw.adjustl();
    if (!read_counts(in, mark, n)) return false;
    // A line carries at most 6 ids, so a count needing more lines than the file has bytes is
    // refused before ids grows.
    if (n < 0 || n / 6 > in.bytes()) return reading_error();
    start[b] = start[b - 1] + n;
    ids.resize(static_cast<std::size_t>(start[b]), 0);
    if (!read_block(in, n, 6, 12, [&](std::int64_t k, std::string_view f) {
          std::int32_t& id = ids[static_cast<std::size_t>(start[b - 1] + k)];
          return read_int(f, id) && id_in(id, 1, t.nvrtx, "boundary node id");
        }))
      return false;
  }
  // The total is summed in 64 bits and must be tested before it is narrowed to nbnode.
  if (start[nr] > INT32_MAX) return reading_error();
  t.nbnode = static_cast<std::int32_t>(start[nr]);
  t.bnode_start.allocate(runtime::bounds(0, g.nregion));
  t.bnode_start.fill(0);
  t.bnode.allocate(t.nbnode);
  t.bnode.fill(0);
  for (std::int32_t r = 1; r <= g.nregion; ++r) {
    std::size_t b = 1;
    const runtime::fstr<80> want = g.region_name(r).adjustl();
    while (b <= nr && !(name[b] == want)) ++b;
    if (b > nr) return reading_error();
    // Region r takes bnode from bnode_start(r - 1) + 1 to bnode_start(r). If the file gives wall
    // (4 nodes) then inlet (3) and the grid has inlet first, bnode_start becomes 0, 3, 7.
    const std::int32_t from = t.bnode_start(r - 1);
    const auto n = static_cast<std::int32_t>(start[b] - start[b - 1]);
    if (std::int64_t{from} + n > t.nbnode) return reading_error();  // two regions of one name
    t.bnode_start(r) = from + n;
    for (std::int32_t j = 1; j <= n; ++j) t.bnode(from + j) = ids[static_cast<std::size_t>(start[b - 1] + j - 1)];
  }
  return true;
}

}  // namespace

// The && keeps the boundary table unread when the mesh fails, since t.nvrtx could not be relied on
// for its id checks.
void read_mp_grid(TextIn& mesh, TextIn& bc, const GridArrays& g, TempGridObject& t, int& err) {
  err = read_mesh(mesh, t) && read_boundary_table(bc, g, t) ? 0 : 1;
}

void free_grid_object(TempGridObject& t) {
  t.cord.deallocate();
  t.cell_vrtx.deallocate();
  t.cell_mat.deallocate();
  t.bnode_start.deallocate();
  t.bnode.deallocate();
}

}  // namespace viz
