// One CPU's grid in a multi-CPU conversion with FieldView output: its mesh
// and boundary-table files read into the temporary grid, then made into
// the CPU's record of the grid list.
#pragma once

#include <array>
#include <cstdint>

#include "viz/files/text_in.hpp"
#include "viz/grid/grid_arrays.hpp"
#include "viz/grid/grid_object.hpp"

namespace viz {

// Reads: the mesh file (format key, "NODE", values per node and count, the
// coordinates in fields of 14, "ELEMENT", values per cell and count, the
// vertex ids in fields of 12, "MATERIAL_TYPE", count, a material per cell)
// and the boundary table (format key, label, block count, per block a name,
// a count line and its node ids). Sets: t's counts and arrays, the node
// lists in the grid's region order whatever order the blocks stand in.
// err 1 after "Reading error" (a failed read, more than 3 values per node
// or 8 per cell, a grid region no block names), "Material type error." or
// "Boundary table size is not muched."; an id outside the CPU's nodes gives
// a data error line and err 1.
void read_mp_grid(TextIn& mesh, TextIn& bc, const GridArrays& g, TempGridObject& t, int& err);

// The faces of a cell by its count of positive ids: the number of faces
// and per face its 4 vertex slots (1..8, 0 empty); 0 faces for a count
// other than 4, 5, 6 or 8.
struct CellFaces {
  int count = 0;
  std::array<std::array<int, 4>, 6> slot{};
};
CellFaces cell_face_vertices(const std::int32_t (&ids)[8]);

// Reads: t. Sets: a record of t.cpu linked last after head: cord; bface
// per region (region by region, each region's faces cell by cell in table
// order: faces whose vertices all lie on the region's node list); cells
// in FieldView order with cell_kind and the kind counts. err 1 after
// "Error:Processor " n " grid is already attached." when the CPU has one.
void append_grid_object(const TempGridObject& t, std::int32_t nregion, GridObject& head, int& err);

// Releases t's five arrays; the counts stay.
void free_grid_object(TempGridObject& t);

}  // namespace viz
