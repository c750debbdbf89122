#include <span>
#include <vector>

#include "control/module_boundary.hpp"
#include "pre/input/module_hpc_input.hpp"
#include "pre/partition/hpc_names.hpp"
#include "pre/partition/module_partition.hpp"
#include "runtime/stop.hpp"
#include "pre/output/output.hpp"
#include "pre/stages.hpp"

namespace pre {
namespace {

using runtime::RecordBuilder;

std::span<const std::int32_t> from(const std::vector<std::int32_t>& v, std::size_t first, std::size_t n) {
  return std::span<const std::int32_t>(v).subspan(first, n);
}

RecordBuilder triple(std::int32_t a, std::int32_t b, std::int32_t c) {
  RecordBuilder r;
  r << a << b << c;
  return r;
}

// Records a to e of the control volumes first..last (new numbers) of
// material m.
void volume_block(OutputFile& f, const GridArrays& g, const MaterialOrder& o, std::int32_t m, std::int32_t first,
                  std::int32_t last) {
  f.record(triple(m, first, last));
  const auto n = static_cast<std::size_t>(last - first + 1);
  f.record(from(o.MAT_CV, static_cast<std::size_t>(first), n));
  const auto old = [&](std::int32_t i) { return o.MAT_CV[static_cast<std::size_t>(i)]; };
  f.begin(4 * static_cast<std::int64_t>(n));
  for (std::int32_t i = first; i <= last; ++i) f.put(o.MAT_CVINV[static_cast<std::size_t>(g.LVRTCV(old(i)))]);
  f.begin(8 * static_cast<std::int64_t>(n));
  for (std::int32_t i = first; i <= last; ++i) f.put(g.CVVOLM(old(i)));
  f.begin(24 * static_cast<std::int64_t>(n));
  for (std::int32_t i = first; i <= last; ++i)
    for (int d = 1; d <= 3; ++d) f.put(g.CVCENT(d, old(i)));
}

// Records a to d of the faces first..last of material m.
void face_block(OutputFile& f, const GridArrays& g, const MaterialOrder& o, std::int32_t m, std::int32_t first,
                std::int32_t last) {
  f.record(triple(m, first, last));
  const auto n = static_cast<std::int64_t>(last - first + 1);
  const auto old = [&](std::int32_t i) { return o.MAT_CF[static_cast<std::size_t>(i)]; };
  f.begin(8 * n);
  for (std::int32_t i = first; i <= last; ++i)
    for (int k = 1; k <= 2; ++k) f.put(o.MAT_CVINV[static_cast<std::size_t>(g.LVEDGE(k, old(i)))]);
  f.begin(32 * n);
  for (std::int32_t i = first; i <= last; ++i)
    for (int d = 1; d <= 4; ++d) f.put(g.SFAREA(d, old(i)));
  f.begin(24 * n);
  for (std::int32_t i = first; i <= last; ++i)
    for (int d = 1; d <= 3; ++d) f.put(g.SFCENT(d, old(i)));
}

void write_geom(const std::string& name, const GridCounts& c, const GridArrays& g, const MaterialOrder& o) {
  using module_boundary::BC_SSFIDX;
  const std::int32_t nmat = o.NMAT, nb = module_boundary::NBCDOM;
  const auto m1 = static_cast<std::size_t>(nmat) + 1;
  OutputFile f(name);
  f.record(RecordBuilder() << nmat);
  f.record(from(o.MAT_NO, 1, static_cast<std::size_t>(nmat)));
  for (const auto* idx : {&o.MAT_CVIDX, &o.MAT_NCVIDX, &o.MAT_DCIDX, &o.MAT_CFIDX}) f.record(from(*idx, 0, m1));
  for (std::int32_t m = 1; m <= nmat; ++m) {
    const auto k = static_cast<std::size_t>(m);
    volume_block(f, g, o, m, o.MAT_NCVIDX[k - 1] + 1, o.MAT_NCVIDX[k]);
    volume_block(f, g, o, m, o.MAT_DCIDX[k - 1] + 1, o.MAT_DCIDX[k]);
    face_block(f, g, o, m, o.MAT_CFIDX[k - 1] + 1, o.MAT_CFIDX[k]);
  }
  f.record(RecordBuilder() << nb);
  RecordBuilder index, columns;
  for (std::int32_t b = 0; b <= nb; ++b) index << BC_SSFIDX(b);
  for (std::size_t col = 0; col < 2; ++col)
    for (std::int32_t b = 1; b <= nb; ++b) columns << o.BC_MATIDX[static_cast<std::size_t>(b)][col];
  f.record(index);
  f.record(columns);
  for (std::int32_t b = 1; b <= nb; ++b) {
    const std::int32_t first = BC_SSFIDX(b - 1) + 1, last = BC_SSFIDX(b);
    f.record(triple(b, first, last));
    f.record(from(o.MAT_BC, static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1)));
    f.begin(4 * std::int64_t{last - first + 1});
    for (std::int32_t k = first; k <= last; ++k) {
      const std::int32_t old = o.MAT_CF[static_cast<std::size_t>(o.MAT_BC[static_cast<std::size_t>(k)])];
      f.put(o.MAT_CFINV[static_cast<std::size_t>(c.NEDGE + g.LCYCSF(old - c.NEDGE))]);
    }
  }
  f.record(from(o.MAT_CVINV, 1, static_cast<std::size_t>(c.NALLCV)));
  f.commit();
}

void write_mat_cvg(const GridCounts& c, const MaterialOrder& o) {
  OutputFile f("MAT_CVG");
  f.record(RecordBuilder() << c.NCV);
  f.record(from(o.MAT_CV, 1, static_cast<std::size_t>(c.NCV)));
  f.commit();
}

// The distances of list_wall_distance in the new order of the vertex
// control volumes 1..NCV.
void write_distance(const GridCounts& c, const MaterialOrder& o) {
  OutputFile f("distance");
  f.record(RecordBuilder() << c.NCV);
  const auto old = [&](std::int32_t i) { return static_cast<std::size_t>(o.MAT_CV[static_cast<std::size_t>(i)] - 1); };
  f.begin(8 * std::int64_t{c.NCV});
  for (std::int32_t i = 1; i <= c.NCV; ++i) f.put(wall_distances.DISALL[old(i)]);
  f.begin(4 * std::int64_t{c.NCV});
  for (std::int32_t i = 1; i <= c.NCV; ++i) f.put(wall_distances.WALL_NEAREST[old(i)]);
  f.commit();
}

// CPU cpu's entry of `table`: the name of `file` in its HPC directory.
std::string cpu_file(module_partition::names& table, std::int32_t cpu, const char* file) {
  runtime::fstr<80> subdir = module_hpc_input::subdir, name = file;
  if (!hpc_file_name(subdir, name, cpu - 1, table(cpu))) runtime::stop_text("stop at naming geom_hpc", 1);
  return std::string(table(cpu).trim());
}

// "reod": old to new, then new to old, of all control volumes.
void write_reod(const std::string& name, const GridCounts& c, const MaterialOrder& o) {
  OutputFile f(name);
  f.record(from(o.MAT_CVINV, 1, static_cast<std::size_t>(c.NALLCV)));
  f.record(from(o.MAT_CV, 1, static_cast<std::size_t>(c.NALLCV)));
  f.commit();
}

}  // namespace
}  // namespace pre

// Reads c.NCV, c.NALLCV, c.NEDGE, c.NSSFBC, c.NCVFAC, g.LMAT, g.LVEDGE,
// g.LVRTCV, g.LBCSSF, g.LCYCSF, g.SFAREA, g.SFCENT, g.CVVOLM, g.CVCENT and
// the distances that list_wall_distance holds; sets c.NMAT, c.NCVIN (= NCV)
// and BC_SSFIDX. The grid's arrays keep the old numbering. Writes "geom" in
// the material order, then "MAT_CVG" (new to old), then, when the wall
// distance was computed in this run, "distance" in the new order; mode
// k > 0 (CPU k of the partitioning stage, c.NCVIN its own) writes the
// CPU's "geom_hpc" and "reod" (MAT_CVINV, then MAT_CV) instead: each
// file under a temporary name renamed when complete, so a run that stops
// early leaves no "distance" in the old order.
void list_output_geom(const GridSizes&, GridCounts& c, GridArrays& g, int mode, int wall_computed) {
  using namespace pre;
  if (mode > 0) {
    const MaterialOrder o = material_order(c, g, c.NCVIN);
    c.NMAT = o.NMAT;
    write_geom(cpu_file(module_partition::FNAME_GEOM, mode, "geom_hpc"), c, g, o);
    write_reod(cpu_file(module_partition::FNAME_REOD, mode, "reod"), c, o);
    return;
  }
  c.NCVIN = c.NCV;
  const MaterialOrder o = material_order(c, g, c.NCVIN);
  c.NMAT = o.NMAT;
  write_geom("geom", c, g, o);
  write_mat_cvg(c, o);
  if (wall_computed == 1 && wall_distances.held) write_distance(c, o);
  wall_distances = WallDistances{};
}
