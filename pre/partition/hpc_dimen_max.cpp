#include <algorithm>

#include "pre/partition/module_partition.hpp"
#include "pre/stages.hpp"

// Reads NPART and the 21 count tables; sets every count of c (the
// dimension files' 21) to the largest value of its table over CPUs
// 1..NPART (0 when there is none). Then releases the count tables and the
// name tables that no later stage reads (FNAME_WALL stays).
void hpc_dimen_max(GridCounts& c) {
  using namespace module_partition;
  const auto member = count_members();
  const auto tables = count_tables();
  for (std::size_t i = 0; i < 21; ++i) {
    std::int32_t largest = 0;
    for (std::int32_t k = 1; k <= NPART && k <= tables[i]->size(); ++k) largest = std::max(largest, (*tables[i])(k));
    c.*member[i] = largest;
  }
  for (iarr1* t : tables) t->deallocate();
  for (names* t : {&FNAME_MESH, &FNAME_BC, &FNAME_COMM, &FNAME_WORK, &FNAME_DIMEN, &FNAME_GEOM, &FNAME_REOD})
    t->deallocate();
}
