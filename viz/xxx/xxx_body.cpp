// The XXX file's body: the geometry blocks, the region names and kinds,
// and the data blocks, appended after the header.
#include <algorithm>
#include <vector>

#include "runtime/records.hpp"
#include "runtime/units.hpp"
#include "viz/files/data_error.hpp"
#include "viz/files/record_out.hpp"
#include "viz/xxx/region_kinds.hpp"
#include "viz/xxx/xxx_writer.hpp"

namespace viz {
namespace {

using runtime::units::console;
using runtime::units::list;

constexpr std::string_view who = "(writeXXXHeader)";

template <std::size_t N>
void text_record(runtime::RecordWriter& out, std::string_view s) {
  const runtime::fstr<N> f(s);
  out.record_bytes(f.data(), N);
}

void ints_record(runtime::RecordWriter& out, const std::int32_t* v, std::int64_t n) {
  out.record_bytes(v, static_cast<std::size_t>(std::max<std::int64_t>(n, 0)) * 4);
}

// A block's three first records: its name, its count of the records after
// the count, and its class (1 geometry, 2 data).
void block_head(runtime::RecordWriter& out, std::string_view name, std::int64_t count, std::int32_t cls) {
  text_record<32>(out, name);
  out.record({static_cast<std::int32_t>(count)});
  out.record({cls});
}

// One record of n float32: f(i) for i = 1..n.
template <class F>
void floats_record(runtime::RecordWriter& out, std::int32_t n, F&& f) {
  std::vector<float> row(static_cast<std::size_t>(std::max(n, 0)));
  for (std::int32_t i = 1; i <= n; ++i) row[static_cast<std::size_t>(i - 1)] = f(i);
  out.record_bytes(row.data(), row.size() * 4);
}

// The six records of region r: its name in 12 characters, its face count,
// the face types, the faces' elements, its vertex count and the vertices
// of its faces (by face type: 3, 4 or none), each plus node_base - 1.
void region_surface(runtime::RecordWriter& out, const GridArrays& g, const XxxGrid& x, std::int32_t r) {
  const std::int32_t nface = g.region_nface(r);
  text_record<12>(out, g.region_name(r).view().substr(0, 12));
  out.record({nface});
  std::vector<std::int32_t> types(static_cast<std::size_t>(nface)), cells(types.size());
  for (std::int32_t k = 1; k <= nface; ++k) {
    types[static_cast<std::size_t>(k - 1)] = g.bnd_face_type(r, k);
    cells[static_cast<std::size_t>(k - 1)] = x.bnd_face_cell(r, k);
  }
  ints_record(out, types.data(), nface);
  ints_record(out, cells.data(), nface);
  const std::int32_t nvl = g.region_nconn(r);
  out.record({nvl});
  std::vector<std::int32_t> ids(static_cast<std::size_t>(std::max(nvl, 0)), 0);
  std::size_t at = 0;
  for (std::int32_t k = 1; k <= nface; ++k) {
    const int n = g.bnd_face_type(r, k) == 133 ? 3 : g.bnd_face_type(r, k) == 134 ? 4 : 0;
    for (int v = 1; v <= n && at < ids.size(); ++v) ids[at++] = g.bnd_face(v, k, r) + x.node_base - 1;
  }
  ints_record(out, ids.data(), nvl);
}

// The values a body writes: coordinates of node i and the value of slot v
// at node i; n values a data block; the slots the values hold.
template <class Cord, class Value>
struct BodySource {
  std::int32_t n;
  std::int64_t slots;
  Cord cord;
  Value value;
};

// Sets: nothing but the file. Reads: the grid arrays, the XXX-only data,
// fort.1's boundary groups and the body source.
template <class Cord, class Value>
int write_body(const runtime::fstr<80>& out_file, const GridArrays& g, const XxxGrid& x, const ResultData& rd,
               const BodySource<Cord, Value>& src, std::string_view species_line, std::string_view writer) {
  std::vector<XxxDataBlock> blocks;
  runtime::farray<runtime::fstr<32>, 1> region_kind;
  const auto ready = [&] {
    blocks = xxx_data_blocks(rd, species_line);
    std::int32_t last = 0;
    for (const XxxDataBlock& b : blocks) last = std::max(last, b.slot[b.vector ? 2 : 0]);
    if (last > src.slots) {
      data_error("the variables of the result = " + std::to_string(src.slots) + ", it must be >= " +
                 std::to_string(last) + ", the slots of the XXX file's data blocks");
      return false;
    }
    read_boundary_names(g, x.xxx_nregion, region_kind);
    return true;
  };
  const auto body = [&](runtime::RecordWriter& out) {
    text_record<32>(out, "OverlapStart_0");
    block_head(out, "CoordinateSystem", 2, 1);
    out.record({0});
    block_head(out, "SurfaceGeometry", std::int64_t{6} * g.nregion + 2, 1);
    out.record({g.nregion});
    for (std::int32_t r = 1; r <= g.nregion; ++r) region_surface(out, g, x, r);
    block_head(out, "Elements", 6, 1);
    out.record({x.nelem, 0});
    ints_record(out, g.cell_mat.data(), x.nelem);
    std::vector<std::int32_t> codes(static_cast<std::size_t>(std::max(x.nelem, 0)));
    for (std::int32_t e = 1; e <= x.nelem; ++e)
      codes[static_cast<std::size_t>(e - 1)] = static_cast<unsigned char>(x.elem_kind_code(e));
    ints_record(out, codes.data(), x.nelem);
    out.record({x.NDE});
    ints_record(out, x.elem_conn.data(), x.NDE);
    list(console, " #### Total Elements in *fld=", x.nelem);
    block_head(out, "Nodes", std::int64_t{x.ndim} + 2, 1);
    out.record({x.nnods});
    for (int k = 1; k <= 3; ++k) floats_record(out, x.nnods, [&](std::int32_t i) { return src.cord(k, i); });
    list(console, " #### Total Nodes in *fld=", x.nnods);
    block_head(out, "RegionName&Type", std::int64_t{g.nregion} + 2, 1);
    out.record({g.nregion});
    for (std::int32_t r = 1; r <= g.nregion; ++r) {
      const runtime::fstr<32> type = region_type_text(region_kind(r));
      std::string rec(type.view());
      rec += g.region_name(r).view();
      out.record_bytes(rec.data(), rec.size());
    }
    for (const XxxDataBlock& b : blocks) {
      list(console, b.line);
      if (b.species_warning) list(console, "Warning *** Chemical species are MORE than 9");
      block_head(out, b.name.substr(0, 32), b.vector ? std::int64_t{x.ndim} + 4 : 4, 2);
      if (b.vector) out.record({0});
      text_record<32>(out, b.label);
      out.record({src.n});
      for (int c = 0; c < (b.vector ? 3 : 1); ++c)
        floats_record(out, src.n, [&](std::int32_t i) { return src.value(b.slot[c], i); });
    }
    text_record<32>(out, "OverlapEnd");
  };
  return append_record_file({who, "Cannot create ", writer}, std::string(out_file.trim()), ready, body);
}

// nnods and nelem of 0 take the grid's counts; the line shows the count
// once set (`set_first`) or the 0 it held.
void fill_counts(const GridArrays& g, XxxGrid& x, bool set_first) {
  if (x.nnods == 0) {
    list(console, "nnods=", set_first ? g.nvrtx : 0, " nvrtx=", g.nvrtx);
    x.nnods = g.nvrtx;
  }
  if (x.nelem == 0) {
    list(console, "nelem=", set_first ? g.ncell : 0, " ncell=", g.ncell);
    x.nelem = g.ncell;
  }
}

}  // namespace

void append_resultxxx(const runtime::fstr<80>& out_file, const GridObject& head, const GridArrays& g, XxxGrid& x,
                      const ResultData& rd, int& err) {
  fill_counts(g, x, true);
  const GridObject& d = *head.next;
  const auto cord = [&d](int k, std::int32_t i) { return d.cord(k, i); };
  const auto value = [&d](std::int32_t v, std::int32_t i) { return d.values(i, v); };
  const BodySource<decltype(cord), decltype(value)> src{d.nvrtx, d.values.extent(2), cord, value};
  err = write_body(out_file, g, x, rd, src, " #### (data) Scalar:YYS", "(append_resultxxx)");
}

void append_resultxxx_mp(const runtime::fstr<80>& out_file, const GridArrays& g, XxxGrid& x, const ResultData& rd,
                         int& err) {
  fill_counts(g, x, false);
  err = 1;
  if (rd.merged_values.extent(2) < x.nnods) {
    data_error("the nodes of the merged values = " + std::to_string(rd.merged_values.extent(2)) + ", it must be >= " +
               std::to_string(x.nnods));
    return;
  }
  const auto cord = [&g](int k, std::int32_t i) { return static_cast<float>(g.grid_cord(k, i)); };
  const auto value = [&rd](std::int32_t v, std::int32_t i) { return static_cast<float>(rd.merged_values(v, i)); };
  const BodySource<decltype(cord), decltype(value)> src{x.nnods, rd.merged_values.extent(1), cord, value};
  err = write_body(out_file, g, x, rd, src, " #### (data) Scalar:YYS:#", "(append_resultxxx_mp)");
}

}  // namespace viz
