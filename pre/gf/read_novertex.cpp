// The vertex file in general-file layout: coordinates, the cells' vertex
// table and the element types.
#include <vector>

#include "control/module_io.hpp"
#include "control/units.hpp"
#include "gf_grid.hpp"
#include "gfall.hpp"
#include "runtime/units.hpp"

namespace gf {
namespace {

using runtime::units::list;

// The three names stand in the order of the three entries built in read_novertex, so a change to
// one needs the matching change to the other.
constexpr std::string_view keyword_list = "*GRID_3D *NODE_3D *ELM_TYP";
// As for the boundary file: conversion permitted, a complete set required.
constexpr int reader_flags = 1;

// The caller's arrays must have the extents of the capacities.
bool shapes_valid(int mcell, int mvrtx, const runtime::farray<double, 2>& cord,
                  const runtime::farray<std::int32_t, 1>& lacell, const runtime::farray<std::int32_t, 2>& lvcell) {
  const int eunit = control::err_unit;
  // Returns false itself, so that each check below can report and leave in one statement.
  auto bad = [eunit](const char* item, std::int64_t value, std::int64_t bound) {
    list(eunit, " ### error : data error");
    list(eunit, item, value);
    list(eunit, "it must be >=", bound);
    return false;
  };
  if (cord.extent(1) < 3) return bad("extent 1 of cord =", cord.extent(1), 3);
  if (cord.extent(2) < mvrtx) return bad("extent 2 of cord =", cord.extent(2), mvrtx);
  // This extent must match exactly, while the others may be larger: lvcell is handed to the reader
  // as one flat span with 8 slots per cell, so a longer column would shift the cells after the
  // first.
  if (lvcell.extent(1) != 8) return bad("extent 1 of lvcell =", lvcell.extent(1), 8);
  if (lvcell.extent(2) < mcell) return bad("extent 2 of lvcell =", lvcell.extent(2), mcell);
  if (lacell.extent(1) < mcell) return bad("extent of lacell =", lacell.extent(1), mcell);
  return true;
}

}  // namespace

void read_novertex(int mcell, int mvrtx, runtime::farray<double, 2>& cord, runtime::farray<std::int32_t, 1>& lacell,
                   runtime::farray<std::int32_t, 2>& lvcell, int& ierr) {
  ierr = 0;
  int unit = 0;
  module_io::name200 name;
  module_io::getfil(unit, name.field(), "vertex");
  const std::size_t nv = static_cast<std::size_t>(std::max(mvrtx, 0));
  // The file's coordinates are taken in single precision and widened when copied into cord; a
  // negative capacity counts as 0 above, since the cast would turn it into a huge size.
  std::vector<float> x(nv), y(nv), z(nv);

  int e = 0;
  int nvrtx = 0;
  int ncell = 0;
  int ncomp = 0;
  // On bad extents the request is skipped, but control still reaches the common failure exit
  // below.
  if (!shapes_valid(mcell, mvrtx, cord, lacell, lvcell)) {
    e = 1;
  } else {
    std::array<comment30, 3> comments{};
    const std::array<Entry, 3> entries = {
        list_entry(comments[0], mvrtx, nvrtx, std::span(x), std::span(y), std::span(z)),
        table_entry(comments[1], mcell, 8, ncell, ncomp, lvcell.span()),
        list_entry(comments[2], mcell, ncell, lacell.span())};
    int ireq = 1;
    GFALL(control::err_unit, runtime::units::console, unit, name.view(), ncomment, nfile_comment, file_comment,
          ncomment, nset_comment, set_comment, ireq, form_unformat, 1, reader_flags, reader_flags, reader_flags,
          reader_flags, e, keyword_list, entries, end_marker);
  }

  // Every cell is of material 1; the element types read are not kept.
  for (std::int64_t i = lacell.lbound(1); i <= std::min<std::int64_t>(mcell, lacell.ubound(1)); ++i) lacell(i) = 1;
  // Tested only after the material loop, so lacell holds 1 even on failure, while cord is left
  // untouched.
  if (e != 0) {
    list(control::err_unit, "(read_novertex)");
    ierr = 1;
    return;
  }
  // Only the first nvrtx columns of cord are written; vertex 1 comes from x[0], y[0] and z[0].
  for (int i = 1; i <= nvrtx; ++i) {
    const std::size_t at = static_cast<std::size_t>(i - 1);
    cord(1, i) = x[at];
    cord(2, i) = y[at];
    cord(3, i) = z[at];
  }
}

// The comment lines and their counts are namespace-wide and passed to GFALL by the boundary and
// vertex readers alike, so this clears what an earlier read left there.
void reset_grid_readers() {
  file_comment.fill(line60());
  set_comment.fill(line60());
  nfile_comment = 0;
  nset_comment = 0;
}

}  // namespace gf
