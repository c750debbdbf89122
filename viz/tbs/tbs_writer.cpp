/*
 * Writes the node, cell and node data lines through one pair of line writers, whichever source the
 * values come from. Both body writers check the size of the values first, so a refused result
 * leaves the file untouched, and then hand a lambda to append_body, which alone opens and closes
 * the file and turns the outcome into err. The node data reaches the shared section as value(v,
 * i), which hides that the two sources store their indices in opposite order.
 */
#include "viz/tbs/tbs_writer.hpp"

#include <array>
#include <string>

#include "runtime/stop.hpp"
#include "runtime/units.hpp"
#include "viz/files/input_units.hpp"
#include "viz/files/text_in.hpp"
#include "viz/files/text_out.hpp"
#include "viz/tbs/tbs_lines.hpp"

namespace viz {
namespace {

using runtime::units::console;
using runtime::units::list;

// One body: the already-connected test, the open at the file's end, the
// caller's lines and the checked close.
template <class Body>
int append_body(const runtime::fstr<80>& out_file, std::string_view who, Body&& body) {
  const std::string name(out_file.trim());
  if (report_held_open(who, name, " has been opened as number ")) return 1;
  TextOut out;
  if (!out.append(name)) {
    list(console, who, " Cannot open ", name);
    return 1;
  }
  body(out);
  // The body returns no status, so this close is the one place here where a failure of its lines
  // can be reported.
  if (!out.close()) {
    list(console, who, " ", out.message());
    return 1;
  }
  return 0;
}

// One row ties the word printed in a cell line to its id count and its shape code, so a lookup by
// word or by code gives the same output.
struct Kind {
  std::string_view name;
  int vertices;
  std::int32_t shape;
};
constexpr Kind kinds[] = {{"tet", 4, shape_tet}, {"pyr", 5, shape_pyr}, {"prism", 6, shape_prism}, {"hex", 8, shape_hex}};

const Kind* kind_named(std::string_view name) {
  for (const Kind& k : kinds)
    if (runtime::trim(name) == k.name) return &k;
  return nullptr;
}

const Kind* kind_of_shape(std::int32_t shape) {
  for (const Kind& k : kinds)
    if (k.shape == shape) return &k;
  return nullptr;
}

// Closes the file itself, because control never gets back to the close in append_body.
[[noreturn]] void incomplete_element(TextOut& out) {
  if (!out.close()) list(console, out.message());
  list(console, "abort: Incomplete element description");
  runtime::stop_plain(1);
}

}  // namespace

void writeTBSHeader(const runtime::fstr<80>& out_file, const GridArrays& g, bool& overflow, int& err) {
  static constexpr std::string_view who = "(writeTBSHeader)";
  // Set before the first test, so that every early return reports failure; only a successful close
  // clears it.
  err = 1;
  const std::string name(out_file.trim());
  if (report_held_open(who, name, " is already opened as number ")) return;
  TextOut out;
  if (!out.create(name)) {
    list(console, who, "Cannot create ", name);
    return;
  }
  for (const char* l : {"# UCD (?\?\?/?\?\?)", "1", "data", "step1 (fixed time)"}) out.line(l);
  out.line(tbs::Line(overflow).I(g.nvrtx, 8).I(g.ncell, 8).str());
  if (!out.close()) {
    list(console, who, out.message());
    return;
  }
  err = 0;
}

void append_resulttbs(const runtime::fstr<80>& out_file, const runtime::farray<std::int32_t, 1>& cpu_selected,
                      GridObject& head, const GridArrays& g, bool no_result, const runtime::fstr<2>& grid_key,
                      const ResultData& rd, bool& overflow, int& err) {
  // Output place s takes the record's vertex st_hex[s - 1]: ids 10, 11, 12, 13 in places 1 to 4
  // come out as 10, 11, 13, 12. The table only swaps 3 with 4 and 7 with 8, so it is its own
  // inverse.
  static constexpr std::array<int, 8> st_hex = {1, 2, 4, 3, 5, 6, 8, 7};
  for (const GridObject* d = head.next.get(); d != nullptr && !no_result; d = d->next.get())
    if (cpu_selected(d->cpu) != 0 && !tbs::node_data_fits(rd, d->values.extent(2))) {
      err = 1;
      return;
    }
  err = append_body(out_file, "(append_resulttbs)", [&](TextOut& out) {
    for (const GridObject* d = head.next.get(); d != nullptr; d = d->next.get()) {
      if (cpu_selected(d->cpu) == 0) continue;
      for (std::int32_t i = 1; i <= d->nvrtx; ++i)
        tbs::node_line(out, overflow, i, d->cord(1, i), d->cord(2, i), d->cord(3, i));
      for (std::int32_t c = 1; c <= g.ncell; ++c) {
        const Kind* k = kind_named(g.cell_kind(c).view());
        if (k == nullptr) incomplete_element(out);
        std::array<std::int32_t, 8> ids{};
        const bool back = k->shape == shape_hex && grid_key == "ST";
        for (int s = 1; s <= k->vertices; ++s)
          ids[static_cast<std::size_t>(s - 1)] = d->cells(back ? st_hex[static_cast<std::size_t>(s - 1)] : s, c);
        tbs::cell_line(out, overflow, c, k->name, ids.data(), k->vertices);
      }
      if (no_result) continue;
      tbs::node_data(out, overflow, rd, d->nvrtx, [d](std::int32_t v, std::int32_t i) { return d->values(i, v); });
    }
  });
}

void append_resulttbs_mp(const runtime::fstr<80>& out_file, const GridArrays& g, bool no_result,
                         const ResultData& rd, bool& overflow, int& err) {
  err = 1;
  // merged_values is indexed (variable, node), so its second extent bounds the nodes and its first
  // the variables.
  if (!no_result && rd.merged_values.extent(2) < g.nvrtx) {
    data_error("the nodes of the merged values = " + std::to_string(rd.merged_values.extent(2)) + ", it must be >= " +
               std::to_string(g.nvrtx));
    return;
  }
  if (!no_result && !tbs::node_data_fits(rd, rd.merged_values.extent(1))) return;
  err = append_body(out_file, "(append_resulttbs)", [&](TextOut& out) {
    for (std::int32_t i = 1; i <= g.nvrtx; ++i)
      tbs::node_line(out, overflow, i, g.grid_cord(1, i), g.grid_cord(2, i), g.grid_cord(3, i));
    // A skipped cell still uses up its number c, so the cell numbers written can have gaps. The
    // address of the first id serves as an array, which needs the ids of one cell to lie next to
    // each other.
    for (std::int32_t c = 1; c <= g.ncell; ++c)
      if (const Kind* k = kind_of_shape(g.cell_shape(c)))
        tbs::cell_line(out, overflow, c, k->name, &g.cell_vrtx(1, c), k->vertices);
    // Leaves only the lambda; append_body still closes the file and sets the result.
    if (no_result) return;
    tbs::node_data(out, overflow, rd, g.nvrtx, [&rd](std::int32_t v, std::int32_t i) { return rd.merged_values(v, i); });
  });
}

}  // namespace viz
