// The two grid readers that take their data from general files: the
// boundary file (lists of boundary vertices by boundary kind, stored as the
// boundary-domain lists) and the vertex file (coordinates, the cells' vertex
// table and the element types).
#pragma once

#include <array>
#include <cstdint>

#include "gf_records.hpp"
#include "runtime/farray.hpp"
#include "strdomain.hpp"

namespace gf {

// Comment lines of the readers' files: 10 file and 10 set comment lines.
inline constexpr int ncomment = 10;
inline std::array<line60, ncomment> file_comment{};
inline std::array<line60, ncomment> set_comment{};
inline int nfile_comment = 0;
inline int nset_comment = 0;

// Reads the file of the "boundary" file key: every non-empty kind list
// (inlet, wall, moving wall, symmetric, free, body, periodic pairs) becomes a
// numbered boundary domain, checked against the control file's boundary
// groups and the largest vertex number nvrtx, and stored in `lists`. mlist
// bounds every kind's list. ierr 0 success, 1 failure.
void read_boundary(int nvrtx, int mlist, const module_boundary::BoundaryGroups& groups,
                   module_boundary::DomainLists& lists, int& ierr);

// Reads the file of the "vertex" file key: coordinates into cord(3, mvrtx),
// the vertex table into lvcell(8, mcell); every cell's material lacell(1 :
// mcell) becomes 1, whatever the result. ierr 0 success, 1 failure.
void read_novertex(int mcell, int mvrtx, runtime::farray<double, 2>& cord, runtime::farray<std::int32_t, 1>& lacell,
                   runtime::farray<std::int32_t, 2>& lvcell, int& ierr);

// Back to the state at program start (tests).
void reset_grid_readers();

}  // namespace gf
