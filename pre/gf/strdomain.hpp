// Storing the boundary domains of a boundary file as the boundary-domain
// vertex and side lists that the list stages read, matched with the
// control file's boundary groups by their numbers.
#pragma once

#include <cstdint>
#include <string_view>

#include "pre/grid/boundary_domains.hpp"
#include "runtime/farray.hpp"

namespace module_boundary {

// Builds `lists` from the file's domains: nobdmn(n) the number of domain n,
// its vertices lvbdmn(ivbdmn(n-1)+1 : ivbdmn(n)) and side entries
// lcbdmn(icbdmn(n-1)+1 : icbdmn(n)). Group k takes the last file domain whose
// number is its NO (none: empty lists). ntotal and nside are not used. With
// iguard 0 the boundary reader must have run and this routine runs once
// (the once-only guard ends the run otherwise). Messages on unit iut;
// ierr 0 success, 1 failure.
void strdomain(std::string_view fname, int iut, int ndomain, int ntotal, int nside,
               const runtime::farray<std::int32_t, 1>& nobdmn, const runtime::farray<std::int32_t, 1>& ivbdmn,
               const runtime::farray<std::int32_t, 1>& lvbdmn, const runtime::farray<std::int32_t, 1>& icbdmn,
               const runtime::farray<std::int32_t, 1>& lcbdmn, int iguard, const BoundaryGroups& groups,
               DomainLists& lists, int& ierr);

}  // namespace module_boundary
