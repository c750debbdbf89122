// Items filed by the axis-aligned boxes that they cover. The box
// [minRangeX, maxRangeX] x [minRangeY, maxRangeY] x [minRangeZ, maxRangeZ]
// is cut into xCells x yCells x zCells equal cells; each cell keeps a list of
// the items whose box meets it, and one more list keeps the items whose box
// reaches outside. Cell (cx, cy, cz) is entry cz + zCells (cy + yCells cx).
// All lists share the link arrays of Tamrix_Links. Each axis follows the
// rules of Tamrix_Axis: a cell index below an axis (or of a NaN position) is
// -1, one above it the axis's cell count.
#pragma once

#include <cstdint>
#include <vector>

#include "tamrix_links.hpp"

struct Tamrix_Bucket3D : Tamrix_Links {
  double minRangeX = 0.0, minRangeY = 0.0, minRangeZ = 0.0;
  double maxRangeX = 0.0, maxRangeY = 0.0, maxRangeZ = 0.0;
  std::int32_t xCells = 0, yCells = 0, zCells = 0;
  std::vector<std::int32_t> startLinkIndexs;  // one per cell, -1 when empty
  std::int32_t startLinkIndexOutOfRange = -1;
};

// maxLinks = xCells x yCells x zCells x nAverageItemsPerCell, counted in 64
// bits and at most INT32_MAX; writes " xCells %d yCells %d zCells %d items %d
// maxLinks %d " and a line end on standard error.
void Tamrix_Bucket3D_initialize(Tamrix_Bucket3D* self, double minRangeX, double minRangeY,
                                double minRangeZ, double maxRangeX, double maxRangeY,
                                double maxRangeZ, std::int32_t xCells, std::int32_t yCells,
                                std::int32_t zCells, std::int32_t nAverageItemsPerCell);
void Tamrix_Bucket3D_terminate(Tamrix_Bucket3D* self);

void Tamrix_Bucket3D_getMinRange(const Tamrix_Bucket3D* self, double* minRangeX_OUT,
                                 double* minRangeY_OUT, double* minRangeZ_OUT);
void Tamrix_Bucket3D_getMaxRange(const Tamrix_Bucket3D* self, double* maxRangeX_OUT,
                                 double* maxRangeY_OUT, double* maxRangeZ_OUT);
void Tamrix_Bucket3D_getNCells(const Tamrix_Bucket3D* self, std::int32_t* xCells_OUT,
                               std::int32_t* yCells_OUT, std::int32_t* zCells_OUT);

void Tamrix_Bucket3D_getIndexAt(const Tamrix_Bucket3D* self, double x, double y, double z,
                                std::int32_t* cx_OUT, std::int32_t* cy_OUT, std::int32_t* cz_OUT);
void Tamrix_Bucket3D_getIndexWithin(const Tamrix_Bucket3D* self, double minRangeX, double minRangeY,
                                    double minRangeZ, double maxRangeX, double maxRangeY,
                                    double maxRangeZ, std::int32_t* cx0_OUT, std::int32_t* cy0_OUT,
                                    std::int32_t* cz0_OUT, std::int32_t* cx1_OUT,
                                    std::int32_t* cy1_OUT, std::int32_t* cz1_OUT);
std::int32_t Tamrix_Bucket3D_isOutOfRange(const Tamrix_Bucket3D* self, std::int32_t cx,
                                          std::int32_t cy, std::int32_t cz);

// Walking a list: its first link, then itemId and nextLinkIndex until -1;
// items come out newest first.
std::int32_t Tamrix_Bucket3D_startLinkIndexIn(const Tamrix_Bucket3D* self, std::int32_t cx,
                                              std::int32_t cy, std::int32_t cz);
std::int32_t Tamrix_Bucket3D_startLinkIndexOutOfRange(const Tamrix_Bucket3D* self);
std::int32_t Tamrix_Bucket3D_nextLinkIndex(const Tamrix_Bucket3D* self, std::int32_t linkIndex);
std::int32_t Tamrix_Bucket3D_itemId(const Tamrix_Bucket3D* self, std::int32_t linkIndex);

// Files the item under every cell of the box inside the grid (x outermost),
// and once on the out-of-range list when any of its cells lies outside.
void Tamrix_Bucket3D_addItemWithin(Tamrix_Bucket3D* self, double minRangeX, double minRangeY,
                                   double minRangeZ, double maxRangeX, double maxRangeY,
                                   double maxRangeZ, std::int32_t itemId);
void Tamrix_Bucket3D_addItemAt(Tamrix_Bucket3D* self, double x, double y, double z,
                               std::int32_t itemId);
// Takes one occurrence of the item off each list that the same box reaches;
// an absent item changes nothing.
void Tamrix_Bucket3D_removeItemWithin(Tamrix_Bucket3D* self, double minRangeX, double minRangeY,
                                      double minRangeZ, double maxRangeX, double maxRangeY,
                                      double maxRangeZ, std::int32_t itemId);
void Tamrix_Bucket3D_removeItemAt(Tamrix_Bucket3D* self, double x, double y, double z,
                                  std::int32_t itemId);
