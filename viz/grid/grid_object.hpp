// The per-domain grid records: a list that starts at a head record (no
// grid, cpu -1), then one record for a single domain or one per CPU in the
// order the CPUs were read; and the one CPU's grid as its files give it.
#pragma once

#include <cstdint>
#include <memory>

#include "runtime/farray.hpp"
#include "runtime/fstr.hpp"

namespace viz {

struct GridObject {
  std::unique_ptr<GridObject> next;
  std::int32_t cpu = -1;                          // -1 head, 0 single domain, c for CPU c
  std::int32_t nvrtx = 0;
  runtime::farray<float, 2> cord;                 // (3, nvrtx)
  std::int32_t nbface = 0;
  runtime::farray<std::int32_t, 1> bface_start;   // (0:nregion), running face count by region
  runtime::farray<std::int32_t, 2> bface;         // (4, nbface), grouped by region
  std::int32_t ntet = 0, nhex = 0, nprism = 0, npyr = 0;
  std::int32_t ncell = 0;
  runtime::farray<std::int32_t, 2> cells;         // (0:8, ncell): header word, then FieldView order
  runtime::farray<float, 2> values;               // (nvrtx, numVar)
  runtime::farray<float, 3> bnd_values;           // (4, nbface, nbvar)
  runtime::farray<float, 1> wdist;                // (nvrtx), single domain with -av
  runtime::farray<runtime::fstr<5>, 1> cell_kind; // (ncell), per-CPU records
};

// The record of CPU c after the head; nullptr when the list has none.
GridObject* find_grid_object(GridObject& head, std::int32_t c);

struct TempGridObject {
  std::int32_t cpu = 0;
  std::int32_t nvrtx = 0;
  runtime::farray<float, 2> cord;                 // (3, nvrtx)
  std::int32_t ncell = 0;
  runtime::farray<std::int32_t, 2> cell_vrtx;     // (8, ncell), CPU numbering, 0 in empty slots
  runtime::farray<std::int32_t, 1> cell_mat;      // (ncell)
  std::int32_t nbnode = 0;
  runtime::farray<std::int32_t, 1> bnode_start;   // (0:nregion), global region order
  runtime::farray<std::int32_t, 1> bnode;         // (nbnode)
};

// The head of this run's list (made by the main program before the grid
// is read) and the one CPU being read.
inline std::unique_ptr<GridObject> grid_object;
inline TempGridObject temp_grid_object;

}  // namespace viz
