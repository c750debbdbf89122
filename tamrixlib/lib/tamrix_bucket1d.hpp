// Items filed by the intervals of the real line that they cover. The range
// [minRangeX, maxRangeX] is cut into xCells equal cells of width
// w = (maxRangeX - minRangeX) / xCells; each cell keeps a list of the items
// whose interval meets it, and one more list keeps the items whose interval
// reaches outside the range. All lists share the link arrays of Tamrix_Links.
//
// With t the library tolerance:
//   cell of a value x: floor((x - minRangeX) / w + t), or xCells - 1 when
//     |x - maxRangeX| < t (the upper end belongs to the last cell);
//   cells of [a, b]: cx0 = floor(c + t) with c = (a - minRangeX) / w, lowered
//     by one when |c - cx0| < t (a on a cell boundary takes the cell below
//     too); cx1 = floor((b - minRangeX) / w + t).
// A cell index below the range (or of a NaN value) is reported as -1, one
// above it as xCells, so huge and infinite values are out of range too.
#pragma once

#include <cstdint>
#include <vector>

#include "tamrix_links.hpp"

struct Tamrix_Bucket1D : Tamrix_Links {
  double minRangeX = 0.0;
  double maxRangeX = 0.0;
  std::int32_t xCells = 0;
  std::vector<std::int32_t> startLinkIndexs;  // xCells entries, -1 when empty
  std::int32_t startLinkIndexOutOfRange = -1;
};

// maxLinks = xCells x nAverageItemsPerCell, shared by all cells.
void Tamrix_Bucket1D_initialize(Tamrix_Bucket1D* self, double minRangeX, double maxRangeX,
                                std::int32_t xCells, std::int32_t nAverageItemsPerCell);
void Tamrix_Bucket1D_terminate(Tamrix_Bucket1D* self);

void Tamrix_Bucket1D_getMinRange(const Tamrix_Bucket1D* self, double* minRangeX_OUT);
void Tamrix_Bucket1D_getMaxRange(const Tamrix_Bucket1D* self, double* maxRangeX_OUT);
void Tamrix_Bucket1D_getNCells(const Tamrix_Bucket1D* self, std::int32_t* xCells_OUT);

void Tamrix_Bucket1D_getIndexAt(const Tamrix_Bucket1D* self, double x, std::int32_t* cx_OUT);
void Tamrix_Bucket1D_getIndexWithin(const Tamrix_Bucket1D* self, double minRangeX,
                                    double maxRangeX, std::int32_t* cx0_OUT,
                                    std::int32_t* cx1_OUT);
std::int32_t Tamrix_Bucket1D_isOutOfRange(const Tamrix_Bucket1D* self, std::int32_t cx);

// Walking a list: its first link, then itemId and nextLinkIndex until -1;
// items come out newest first.
std::int32_t Tamrix_Bucket1D_startLinkIndexIn(const Tamrix_Bucket1D* self, std::int32_t cx);
std::int32_t Tamrix_Bucket1D_startLinkIndexOutOfRange(const Tamrix_Bucket1D* self);
std::int32_t Tamrix_Bucket1D_nextLinkIndex(const Tamrix_Bucket1D* self, std::int32_t linkIndex);
std::int32_t Tamrix_Bucket1D_itemId(const Tamrix_Bucket1D* self, std::int32_t linkIndex);

// Files the item under every cell of [minRangeX, maxRangeX] inside the range,
// and once on the out-of-range list when any of those cells lies outside.
void Tamrix_Bucket1D_addItemWithin(Tamrix_Bucket1D* self, double minRangeX, double maxRangeX,
                                   std::int32_t itemId);
void Tamrix_Bucket1D_addItemAt(Tamrix_Bucket1D* self, double x, std::int32_t itemId);
// Takes one occurrence of the item off each list that the same interval
// reaches; an absent item changes nothing.
void Tamrix_Bucket1D_removeItemWithin(Tamrix_Bucket1D* self, double minRangeX,
                                      double maxRangeX, std::int32_t itemId);
void Tamrix_Bucket1D_removeItemAt(Tamrix_Bucket1D* self, double x, std::int32_t itemId);
