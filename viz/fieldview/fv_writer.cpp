/*
 * Writes a FieldView result file in two stages. writeFVHeader creates the file with the boundary
 * types and variable names, and one of the append functions then adds a grid at its end: nodes,
 * boundary faces, one element section per cell, and the variables. The single-domain variants
 * share append_records and take their data from the linked records, while append_resultfv_mp reads
 * the grid arrays directly. The same ResultData must serve both stages, because the header's
 * numVar fixes how many rows of values the body has to hold.
 */
#include "viz/fieldview/fv_writer.hpp"

#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/records.hpp"
#include "runtime/units.hpp"
#include "viz/files/record_out.hpp"

namespace viz {
namespace {

using runtime::units::console;
using runtime::units::list;

// One body: the file opened at its end, the caller appends the grid.
template <class Body>
int append_body(const runtime::fstr<80>& out_file, std::string_view who, Body&& body) {
  return append_record_file({who, " Cannot open ", who}, std::string(out_file.trim()), [] { return true; },
                            std::forward<Body>(body));
}

// 1001 and n; then x of every node, y of every node, z of every node.
template <class Cord>
void nodes_section(runtime::RecordWriter& out, std::int32_t n, Cord&& cord) {
  out.record({fv::nodes, n});
  // The length given to begin must equal the bytes put before end: 10 nodes take 3 x 10 x 4 = 120.
  // It is computed in 64 bits, since large grids pass the int32 range.
  out.begin(std::int64_t{3} * n * 4);
  // One row is reused for x, y and z, so the buffer holds n floats instead of 3n.
  std::vector<float> row(static_cast<std::size_t>(n));
  for (int x = 1; x <= 3; ++x) {
    for (std::int32_t i = 1; i <= n; ++i) row[static_cast<std::size_t>(i - 1)] = cord(x, i);
    out.put(row.data(), row.size() * 4);
  }
  out.end();
}

// 1002, the type and c; then the four vertex ids of each of the c faces.
void faces_section(runtime::RecordWriter& out, std::int32_t type, std::int32_t c, const std::int32_t* ids) {
  out.record({fv::faces, type, c});
  out.begin(std::int64_t{16} * c);
  // ids may be null when c is 0, and the record is then written empty. Otherwise it must point at
  // 4c contiguous ids.
  if (c > 0) out.put(ids, static_cast<std::size_t>(c) * 16);
  out.end();
}

// 1003 and the counts of one element of its kind; then the header word and
// its vertex ids.
void element_section(runtime::RecordWriter& out, const FvCellKind& k, std::int32_t header, const std::int32_t* ids) {
  // Slot 0 holds the section code, so elem_kind 1 to 4 indexes its own counter directly: a
  // hexahedron gives {1003, 0, 1, 0, 0}.
  std::int32_t counts[5] = {fv::elements, 0, 0, 0, 0};
  counts[k.elem_kind] = 1;
  out.record_bytes(counts, sizeof counts);
  std::int32_t cell[9] = {header};
  std::memcpy(cell + 1, ids, static_cast<std::size_t>(k.vertices) * 4);
  // Only the slots in use are written: 20 bytes for a tetrahedron, 36 for a hexahedron.
  out.record_bytes(cell, static_cast<std::size_t>(1 + k.vertices) * 4);
}

// Both names are compared as 5-character fields, padding included. A blank name matches no kind
// and gives nullptr.
const FvCellKind* kind_named(const runtime::fstr<5>& name) {
  for (const int n : {4, 5, 6, 8})
    if (const FvCellKind* k = fv_cell_kind(n); name.view() == fv_kind_field(*k).name.view()) return k;
  return nullptr;
}

const FvCellKind* kind_of_shape(std::int32_t shape) {
  for (const int n : {4, 5, 6, 8})
    if (const FvCellKind* k = fv_cell_kind(n); k->elem_kind == shape) return k;
  return nullptr;
}

// The single-domain body of every selected record; cell kinds from the
// grid's cell_kind or (own_kinds) from each record's own.
int append_records(const runtime::fstr<80>& out_file, std::string_view who,
                   const runtime::farray<std::int32_t, 1>& cpu_selected, GridObject& head,
                   const runtime::farray<runtime::fstr<5>, 1>* cell_kind, bool echo_nodes, const ResultData& rd,
                   const FvBoundaryTable& t) {
  return append_body(out_file, who, [&](runtime::RecordWriter& out) {
    for (GridObject* g = head.next.get(); g != nullptr; g = g->next.get()) {
      // The cpu number is the index itself, so cpu_selected must cover it, including 0 for a
      // record made by setup_sp_grid.
      if (cpu_selected(g->cpu) == 0) continue;
      const std::int32_t n = g->nvrtx;
      nodes_section(out, n, [g](int x, std::int32_t i) { return g->cord(x, i); });
      if (echo_nodes) list(console, fv::nodes, n);
      for (std::int32_t r = 1; r <= t.count; ++r) {
        const std::int32_t from = g->bface_start(r - 1), c = g->bface_start(r) - from;
        // Regions without faces get no section here, whereas append_resultfv_mp writes an empty
        // one.
        if (c > 0) faces_section(out, r, c, &g->bface(1, from + 1));
      }
      const runtime::farray<runtime::fstr<5>, 1>& kinds = cell_kind != nullptr ? *cell_kind : g->cell_kind;
      // Cells of one kind come in runs: the last kind found is tried first.
      const FvCellKind* k = nullptr;
      for (std::int32_t i = 1; i <= g->ncell; ++i) {
        if (k == nullptr || kinds(i).view() != fv_kind_field(*k).name.view()) k = kind_named(kinds(i));
        // Cells whose name matches no kind are left out of the file. After such a cell k is null,
        // so the next one is looked up afresh.
        if (k != nullptr) element_section(out, *k, g->cells(0, i), &g->cells(1, i));
      }
      out.record({fv::variables});
      if (rd.numVar > 0) {
        out.begin(std::int64_t{4} * n * rd.numVar);
        // The values go out as they lie in memory, so they must already hold one variable's row of
        // n floats after another.
        out.put(g->values.data(), static_cast<std::size_t>(n) * static_cast<std::size_t>(rd.numVar) * 4);
        out.end();
      }
      out.record({fv::boundary_variables});
    }
  });
}

}  // namespace

// Records: 66051; "FIELDVIEW"; 2, 5; time, 0, 0, 0; 1 grid; the boundary
// types; numVar and its names; nbvar.
void writeFVHeader(const runtime::fstr<80>& out_file, const ResultData& rd, FvBoundaryTable& t, int& err) {
  err = create_record_file("(writeFVHeader)", std::string(out_file.trim()), [&](const auto& rec) {
    rec(fv::magic);
    rec(runtime::fstr<80>("FIELDVIEW"));
    rec(std::int32_t{2}, std::int32_t{5});
    rec(rd.time4, 0.0f, 0.0f, 0.0f);
    rec(std::int32_t{1});
    rec(t.count);
    for (std::int32_t k = 1; k <= t.count; ++k) {
      // The name is left-justified in the caller's table too, which is why t is not const.
      t.name(k) = t.name(k).adjustl();
      rec(t.result_flag(k), t.normal_flag(k), t.name(k));
    }
    rec(rd.numVar);
    for (std::int32_t j = 1; j <= rd.numVar; ++j) {
      rec(rd.var_names(j));
      list(console, " #### Variables number and name :", j, rd.var_names(j).trim());
    }
    rec(rd.nbvar);
  });
}

void append_resultfv(const runtime::fstr<80>& out_file, const runtime::farray<std::int32_t, 1>& cpu_selected,
                     GridObject& head, const runtime::farray<runtime::fstr<5>, 1>& cell_kind,
                     const ResultData& rd, const FvBoundaryTable& t, int& err) {
  err = append_records(out_file, "(append_resultfv)", cpu_selected, head, &cell_kind, false, rd, t);
}

void append_resultfv_alt(const runtime::fstr<80>& out_file, const runtime::farray<std::int32_t, 1>& cpu_selected,
                         GridObject& head, const ResultData& rd, const FvBoundaryTable& t, int& err) {
  // Without a shared cell_kind each record's own is used, and the node count is echoed on the
  // console.
  err = append_records(out_file, "(append_resultfv)", cpu_selected, head, nullptr, true, rd, t);
}

void append_resultfv_mp(const runtime::fstr<80>& out_file, const GridArrays& g,
                        const runtime::farray<std::int32_t, 1>& header_words, const runtime::fstr<2>& grid_key,
                        const ResultData& rd, int& err) {
  err = append_body(out_file, "(append_resultfv)", [&](runtime::RecordWriter& out) {
    const std::int32_t n = g.nvrtx;
    nodes_section(out, n, [&g](int x, std::int32_t i) { return static_cast<float>(g.grid_cord(x, i)); });
    for (std::int32_t r = 1; r <= g.nregion; ++r) {
      const std::int32_t c = g.region_nface(r);
      // An empty region has no first face to point at, so null is passed with the count 0.
      faces_section(out, r, c, c > 0 ? g.bnd_faces.face(1, r) : nullptr);
    }
    for (std::int32_t i = 1; i <= g.ncell; ++i) {
      const FvCellKind* k = kind_of_shape(g.cell_shape(i));
      if (k == nullptr) continue;
      // With "FF" fixed, only the grid key matters: hexahedra of an "FV" grid keep their slots,
      // while others swap slots 3 and 4, and 7 and 8.
      const std::array<int, 8> order = fv_vertex_order(*k, grid_key.view(), "FF");
      std::int32_t ids[8] = {};
      for (int s = 1; s <= k->vertices; ++s) ids[s - 1] = g.cell_vrtx(order[static_cast<std::size_t>(s - 1)], i);
      // The word was chosen by the count of positive ids but the kind here by cell_shape, so the
      // two must agree for each cell.
      element_section(out, *k, header_words(i), ids);
    }
    out.record({fv::variables});
    if (rd.numVar > 0) {
      // One pass over merged_values, a node's slots side by side, into the
      // file's order: every variable's row of nodes in turn.
      const auto nodes = static_cast<std::size_t>(n), vars = static_cast<std::size_t>(rd.numVar);
      // merged_values may hold fewer slots than numVar. With 14 slots and numVar 16, the last two
      // rows stay 0 and the record keeps its full length.
      const auto have = std::min(vars, static_cast<std::size_t>(std::max<std::int64_t>(rd.merged_values.extent(1), 0)));
      std::vector<float> rows(nodes * vars);
      for (std::int32_t i = 1; i <= n && have > 0; ++i) {
        const double* slot = &rd.merged_values(1, i);
        float* at = rows.data() + (i - 1);
        // Stepping by nodes moves from one variable's row to the next. For node 2 of 3 and v = 1
        // the target is 1 + 3 = 4, the second place in the second row.
        for (std::size_t v = 0; v < have; ++v) at[v * nodes] = static_cast<float>(slot[v]);
      }
      out.begin(std::int64_t{4} * n * rd.numVar);
      out.put(rows.data(), rows.size() * 4);
      out.end();
    }
    out.record({fv::boundary_variables});
  });
}

void fv_default_varnames(ResultData& rd, int& err) {
  static constexpr const char* names[] = {"Pressure", "Temp", "u;Velocity", "v", "w", "uAvrg;Average_velocity",
                                          "vAvrg", "wAvrg", "uu", "vv", "ww", "uv", "vw", "wv"};
  // Checked before allocating, so on failure var_names is left as it was.
  if (rd.numVar < 14) {
    list(console, "### error : data error : numVar = " + std::to_string(rd.numVar) + ", it must be >= 14");
    err = 1;
    return;
  }
  rd.var_names.allocate(rd.numVar);
  // Only the first 14 names are set; with a larger numVar the caller has to fill in the rest.
  for (std::int32_t k = 1; k <= 14; ++k) rd.var_names(k) = names[k - 1];
  err = 0;
}

}  // namespace viz
