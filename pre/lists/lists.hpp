// The list routines of the preprocessor and the forms of its list stages
// that run in either pass: the serial pass over the whole grid, or the
// per-CPU pass over one CPU's piece read back in its local numbering. The
// stages of pre/stages.hpp are these forms in the serial pass.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "pre/grid_arrays.hpp"

namespace pre {

// The pass a stage runs in. In the per-CPU pass the counts c.NVRTX,
// c.NCELL, c.NFACE, c.NCELB, c.NCV and c.NEDGE are the CPU's counts of the
// count tables: a stage checks what it finds against them, and only
// list_face replaces one (NCELB, by the local count). Every vertex is then
// its own control volume and faces without a boundary domain are accepted.
enum class Pass { serial, per_cpu };

// The vertices of one face, fourth 0 (or less) for a triangle.
using Face4 = std::array<std::int32_t, 4>;

inline Face4 face_of(const iarr2& lvface, std::int64_t f) {
  return {lvface(1, f), lvface(2, f), lvface(3, f), lvface(4, f)};
}
// 4 for a quadrilateral (fourth entry 1 or more), else 3.
inline int corners(const Face4& a) { return a[3] >= 1 ? 4 : 3; }

// 1 when faces a and b have the same number of vertices and, mode 0, the
// same vertex set; mode > 0, the same cycle in the same direction; mode < 0,
// the same cycle in the opposite direction. Else 0.
int match_face_vertices(const Face4& a, const Face4& b, int mode);

// Edges a and b (two control volumes each): mode 0, the number of pairs
// (i, j) with a(i) = b(j) (2: the same edge either way); any other mode 0.
int count_shared_vertices(const std::array<std::int32_t, 2>& a, const std::array<std::int32_t, 2>& b, int mode);

// The elements around each vertex. lv(nslot, ne) holds ne elements, filled
// from slot 1; every slot up to an element's last positive one holds a
// vertex 1..nv. Afterwards the elements holding vertex v are
// list[ip[v-1] .. ip[v]) in increasing element number (ip[0] = 0), and maxn
// is the largest number of elements around one vertex.
struct VertexElements {
  std::vector<std::int64_t> ip;    // (0:nv)
  std::vector<std::int32_t> list;  // element numbers
  std::int64_t maxn = 0;
  std::span<const std::int32_t> around(std::int64_t v) const {
    return {list.data() + ip[static_cast<std::size_t>(v - 1)],
            static_cast<std::size_t>(ip[static_cast<std::size_t>(v)] - ip[static_cast<std::size_t>(v - 1)])};
  }
};
VertexElements list_onvrtx(int nslot, std::int64_t nv, std::int64_t ne, const iarr2& lv);

// The largest number of slots of the first ne elements of lv(nslot, ·)
// that name one vertex 1..nv (0 when nv < 1). Builds no list.
std::int32_t list_edgvtx(int nslot, std::int64_t ne, std::int64_t nv, const iarr2& lv);

// The capacity report on `unit`: faces against mface, cells with their
// dummy cells against mcell. 1 when a size is too small, else 0.
int list_facerr(int unit, std::int32_t mcell, std::int32_t mface, std::int64_t nface, std::int64_t ncelb);

// The type of each face 1..nface by its boundary domain: 0 none or
// periodic, 1 outlet, 2 any other, 999 the negative side of a pair;
// entries nface+1..mface 0.
std::vector<std::int32_t> set_face_bctype(std::int32_t mface, std::int32_t nface, const iarr2& lbface);

// The stages in either pass (pre/stages.hpp names what each reads and sets).
void list_face(const GridSizes& s, GridCounts& c, GridArrays& g, Pass pass, int& ierr);
void list_facepr(const GridSizes& s, GridCounts& c, GridArrays& g, Pass pass, int& ierr);
void list_facebc(const GridSizes& s, const GridCounts& c, GridArrays& g, Pass pass);
// The interface stage runs in the serial pass only.
void list_facein(const GridSizes& s, GridCounts& c, GridArrays& g, int& ierr);
void LIST_EDGE(const GridSizes& s, GridCounts& c, GridArrays& g, Pass pass, int& ierr);
void list_facechk(const GridSizes& s, const GridCounts& c, GridArrays& g, Pass pass, int& ierr);
void bc_check(const GridSizes& s, const GridCounts& c, const GridArrays& g, Pass pass, int& ierr);
void list_solid(const GridSizes& s, const GridCounts& c, GridArrays& g, Pass pass, int& ierr);
void list_fluid(const GridSizes& s, const GridCounts& c, const GridArrays& g, Pass pass, int& ierr);

// A boundary condition that must be given (value -999999 is reported) or
// must not be (any other value is reported) on the face of `cell`; side 1
// names "fluid", 2 "solid". ierr := 1 after a report.
void bc_check_specified(int& ierr, int side, std::int32_t value, std::int32_t cell, std::string_view quantity,
                        Pass pass);
void bc_check_unspecified(int& ierr, int side, std::int32_t value, std::int32_t cell, std::string_view quantity,
                          Pass pass);

}  // namespace pre
