/*
 * Files item ids under the cells of a three-dimensional grid that an item's box touches, with one
 * extra list for boxes reaching outside. Adding and removing take the same path: VisitCellsWithin
 * turns the box into index ranges through the axis functions, then each cell's list head goes to
 * the link functions. All the lists draw on one pool of links sized by Tamrix_Bucket3D_initialize,
 * which must run first. Removal finds the lists again from the coordinates, so it needs the box
 * given when the item was added.
 */
#include "tamrix_bucket3d.hpp"

#include <cstdio>
#include <initializer_list>

#include "tamrix_assert.hpp"
#include "tamrix_base.hpp"
#include "tamrix_cells.hpp"

namespace {

// The product in 64 bits, held at INT64_MAX once it would pass it.
std::int64_t SaturatedProduct(std::initializer_list<std::int32_t> factors) {
  // The factors must be positive, as the caller asserts beforehand, since INT64_MAX as the mark of
  // a product too large would be wrong for a zero or negative one. The return comes at once
  // because a failed multiplication leaves a wrapped value in product.
  std::int64_t product = 1;
  for (const std::int32_t f : factors)
    if (__builtin_mul_overflow(product, std::int64_t{f}, &product)) return INT64_MAX;
  return product;
}

Tamrix_Axis AxisX(const Tamrix_Bucket3D* self) {
  return {self->minRangeX, self->maxRangeX, self->xCells};
}
Tamrix_Axis AxisY(const Tamrix_Bucket3D* self) {
  return {self->minRangeY, self->maxRangeY, self->yCells};
}
Tamrix_Axis AxisZ(const Tamrix_Bucket3D* self) {
  return {self->minRangeZ, self->maxRangeZ, self->zCells};
}

// The list head of a cell of the grid.
std::int32_t* StartLinkIndexOf(Tamrix_Bucket3D* self, std::int32_t cx, std::int32_t cy,
                               std::int32_t cz) {
  // In a grid of 4 x 3 x 5 cells, cell (2, 1, 3) is entry 3 + 5 * (1 + 3 * 2) = 38 of 60. Both
  // products are formed in 64 bits.
  const std::int64_t cell =
      cz + std::int64_t{self->zCells} * (cy + std::int64_t{self->yCells} * cx);
  return &self->startLinkIndexs[static_cast<std::size_t>(cell)];
}

// An index past one axis can still give an entry inside the array, so each axis is checked by
// itself: with yCells 3 and zCells 5, (0, 0, 5) would land on entry 5, the list of (0, 1, 0).
void AssertCellInGrid(const Tamrix_Bucket3D* self, std::int32_t cx, std::int32_t cy,
                      std::int32_t cz) {
  if (Tamrix_Bucket3D_isOutOfRange(self, cx, cy, cz))
    Tamrix_AssertionFailed(
        "0 <= cx && cx < self->xCells && 0 <= cy && cy < self->yCells && 0 <= cz && cz < "
        "self->zCells");
}

void Tamrix_Bucket3D_addItemIn(Tamrix_Bucket3D* self, std::int32_t cx, std::int32_t cy,
                               std::int32_t cz, std::int32_t itemId) {
  AssertCellInGrid(self, cx, cy, cz);
  Tamrix_Links_addItem(self, StartLinkIndexOf(self, cx, cy, cz), itemId);
}

void Tamrix_Bucket3D_removeItemIn(Tamrix_Bucket3D* self, std::int32_t cx, std::int32_t cy,
                                  std::int32_t cz, std::int32_t itemId) {
  AssertCellInGrid(self, cx, cy, cz);
  Tamrix_Links_removeItem(self, StartLinkIndexOf(self, cx, cy, cz), itemId);
}

void Tamrix_Bucket3D_addItemOutOfRange(Tamrix_Bucket3D* self, std::int32_t itemId) {
  Tamrix_Links_addItem(self, &self->startLinkIndexOutOfRange, itemId);
}

void Tamrix_Bucket3D_removeItemOutOfRange(Tamrix_Bucket3D* self, std::int32_t itemId) {
  Tamrix_Links_removeItem(self, &self->startLinkIndexOutOfRange, itemId);
}

// Calls inCell for every cell of the box inside the grid, x outermost, then
// outOfRange once when any of its cells lies outside.
template <class InCell, class OutOfRange>
void VisitCellsWithin(Tamrix_Bucket3D* self, double minRangeX, double minRangeY, double minRangeZ,
                      double maxRangeX, double maxRangeY, double maxRangeZ, InCell inCell,
                      OutOfRange outOfRange) {
  const double tolerance = Tamrix_GetTolerance();
  // Written so that NaN passes and lands on the out-of-range list.
  if (minRangeX > maxRangeX + tolerance)
    Tamrix_AssertionFailed("minRangeX <= maxRangeX + tolerance");
  if (minRangeY > maxRangeY + tolerance)
    Tamrix_AssertionFailed("minRangeY <= maxRangeY + tolerance");
  if (minRangeZ > maxRangeZ + tolerance)
    Tamrix_AssertionFailed("minRangeZ <= maxRangeZ + tolerance");
  std::int32_t cx0 = 0, cy0 = 0, cz0 = 0, cx1 = 0, cy1 = 0, cz1 = 0;
  // The indices come back held between -1 and the axis's cell count, so even an infinite box
  // visits at most xCells + 2 layers in x, and likewise in y and z.
  Tamrix_Bucket3D_getIndexWithin(self, minRangeX, minRangeY, minRangeZ, maxRangeX, maxRangeY,
                                 maxRangeZ, &cx0, &cy0, &cz0, &cx1, &cy1, &cz1);
  // The flag gathers all outside cells into one call. On a 1 x 1 x 1 grid, a box covering
  // everything visits 27 cells, yet adding it takes two links: one in the cell and one on the
  // out-of-range list.
  bool isOutOfRange = false;
  for (std::int32_t cx = cx0; cx <= cx1; ++cx)
    for (std::int32_t cy = cy0; cy <= cy1; ++cy)
      for (std::int32_t cz = cz0; cz <= cz1; ++cz) {
        if (Tamrix_Bucket3D_isOutOfRange(self, cx, cy, cz))
          isOutOfRange = true;
        else
          inCell(self, cx, cy, cz);
      }
  if (isOutOfRange) outOfRange(self);
}

}  // namespace

void Tamrix_Bucket3D_initialize(Tamrix_Bucket3D* self, double minRangeX, double minRangeY,
                                double minRangeZ, double maxRangeX, double maxRangeY,
                                double maxRangeZ, std::int32_t xCells, std::int32_t yCells,
                                std::int32_t zCells, std::int32_t nAverageItemsPerCell) {
  const double tolerance = Tamrix_GetTolerance();
  // Cell positions are later divided by the cell width, so the range must have a real extent. A
  // NaN bound fails here too, since its comparison is false.
  TAMRIX_ASSERT(minRangeX + tolerance < maxRangeX);
  TAMRIX_ASSERT(minRangeY + tolerance < maxRangeY);
  TAMRIX_ASSERT(minRangeZ + tolerance < maxRangeZ);
  TAMRIX_ASSERT(0 < xCells);
  TAMRIX_ASSERT(0 < yCells);
  TAMRIX_ASSERT(0 < zCells);
  TAMRIX_ASSERT(0 < nAverageItemsPerCell);
  // Every cell holds a link at the least, so the link count bounds the cells
  // too; judged before anything is allocated.
  const std::int64_t cells = SaturatedProduct({xCells, yCells, zCells});
  const std::int64_t maxLinks = SaturatedProduct({xCells, yCells, zCells, nAverageItemsPerCell});
  // 100 x 100 x 100 cells with 8 items each need 8,000,000 links and pass; 2000 x 2000 x 2000
  // cells with one item each need 8,000,000,000 and fail, since link indices are 32-bit.
  TAMRIX_ASSERT(maxLinks <= INT32_MAX);
  self->minRangeX = minRangeX;
  self->minRangeY = minRangeY;
  self->minRangeZ = minRangeZ;
  self->maxRangeX = maxRangeX;
  self->maxRangeY = maxRangeY;
  self->maxRangeZ = maxRangeZ;
  self->xCells = xCells;
  self->yCells = yCells;
  self->zCells = zCells;
  Tamrix_AllocateIndexs(self->startLinkIndexs, cells, -1, "self->startLinkIndexs != NULL");
  self->startLinkIndexOutOfRange = -1;
  std::fprintf(stderr, " xCells %d yCells %d zCells %d items %d maxLinks %d \n", xCells, yCells,
               zCells, nAverageItemsPerCell, static_cast<std::int32_t>(maxLinks));
  Tamrix_Links_initialize(self, maxLinks);
}

void Tamrix_Bucket3D_terminate(Tamrix_Bucket3D* self) {
  self->startLinkIndexs = {};
  // With no cells left, every index counts as out of range, so AssertCellInGrid refuses lookups in
  // the emptied array of list heads.
  self->xCells = self->yCells = self->zCells = 0;
  self->startLinkIndexOutOfRange = -1;
  Tamrix_Links_terminate(self);
}

void Tamrix_Bucket3D_getMinRange(const Tamrix_Bucket3D* self, double* minRangeX_OUT,
                                 double* minRangeY_OUT, double* minRangeZ_OUT) {
  *minRangeX_OUT = self->minRangeX;
  *minRangeY_OUT = self->minRangeY;
  *minRangeZ_OUT = self->minRangeZ;
}

void Tamrix_Bucket3D_getMaxRange(const Tamrix_Bucket3D* self, double* maxRangeX_OUT,
                                 double* maxRangeY_OUT, double* maxRangeZ_OUT) {
  *maxRangeX_OUT = self->maxRangeX;
  *maxRangeY_OUT = self->maxRangeY;
  *maxRangeZ_OUT = self->maxRangeZ;
}

void Tamrix_Bucket3D_getNCells(const Tamrix_Bucket3D* self, std::int32_t* xCells_OUT,
                               std::int32_t* yCells_OUT, std::int32_t* zCells_OUT) {
  *xCells_OUT = self->xCells;
  *yCells_OUT = self->yCells;
  *zCells_OUT = self->zCells;
}

// A position on the upper end of an axis gives the last cell here, while getIndexWithin puts the
// same value one past it. These indices therefore need not match the cells in which addItemAt
// files the point.
void Tamrix_Bucket3D_getIndexAt(const Tamrix_Bucket3D* self, double x, double y, double z,
                                std::int32_t* cx_OUT, std::int32_t* cy_OUT, std::int32_t* cz_OUT) {
  *cx_OUT = Tamrix_Axis_cellAt(AxisX(self), x);
  *cy_OUT = Tamrix_Axis_cellAt(AxisY(self), y);
  *cz_OUT = Tamrix_Axis_cellAt(AxisZ(self), z);
}

// A lower bound on a cell face takes the cell below as well, so a box starting exactly at the
// grid's minimum gets index -1 and also reaches the out-of-range list.
void Tamrix_Bucket3D_getIndexWithin(const Tamrix_Bucket3D* self, double minRangeX, double minRangeY,
                                    double minRangeZ, double maxRangeX, double maxRangeY,
                                    double maxRangeZ, std::int32_t* cx0_OUT, std::int32_t* cy0_OUT,
                                    std::int32_t* cz0_OUT, std::int32_t* cx1_OUT,
                                    std::int32_t* cy1_OUT, std::int32_t* cz1_OUT) {
  if (!Tamrix_Axis_cellsWithin(AxisX(self), minRangeX, maxRangeX, cx0_OUT, cx1_OUT))
    Tamrix_AssertionFailed("*cx0_OUT <= *cx1_OUT");
  if (!Tamrix_Axis_cellsWithin(AxisY(self), minRangeY, maxRangeY, cy0_OUT, cy1_OUT))
    Tamrix_AssertionFailed("*cy0_OUT <= *cy1_OUT");
  if (!Tamrix_Axis_cellsWithin(AxisZ(self), minRangeZ, maxRangeZ, cz0_OUT, cz1_OUT))
    Tamrix_AssertionFailed("*cz0_OUT <= *cz1_OUT");
}

std::int32_t Tamrix_Bucket3D_isOutOfRange(const Tamrix_Bucket3D* self, std::int32_t cx,
                                          std::int32_t cy, std::int32_t cz) {
  const bool in =
      0 <= cx && cx < self->xCells && 0 <= cy && cy < self->yCells && 0 <= cz && cz < self->zCells;
  return in ? 0 : 1;
}

std::int32_t Tamrix_Bucket3D_startLinkIndexIn(const Tamrix_Bucket3D* self, std::int32_t cx,
                                              std::int32_t cy, std::int32_t cz) {
  AssertCellInGrid(self, cx, cy, cz);
  // The cast only lets a const bucket share StartLinkIndexOf; the head is read here, not written.
  return *StartLinkIndexOf(const_cast<Tamrix_Bucket3D*>(self), cx, cy, cz);
}

std::int32_t Tamrix_Bucket3D_startLinkIndexOutOfRange(const Tamrix_Bucket3D* self) {
  return self->startLinkIndexOutOfRange;
}

// Link indices count through the pool shared by all lists, so no cell is needed to follow one.
// When removing during a walk, read the next index first: a removed link is chained into the free
// pool.
std::int32_t Tamrix_Bucket3D_nextLinkIndex(const Tamrix_Bucket3D* self, std::int32_t linkIndex) {
  return Tamrix_Links_nextLinkIndex(self, linkIndex);
}

std::int32_t Tamrix_Bucket3D_itemId(const Tamrix_Bucket3D* self, std::int32_t linkIndex) {
  return Tamrix_Links_itemId(self, linkIndex);
}

void Tamrix_Bucket3D_addItemWithin(Tamrix_Bucket3D* self, double minRangeX, double minRangeY,
                                   double minRangeZ, double maxRangeX, double maxRangeY,
                                   double maxRangeZ, std::int32_t itemId) {
  // The item takes one link for each inner cell, so large boxes use up the pool quickly. Adding
  // the same item twice files it twice.
  VisitCellsWithin(
      self, minRangeX, minRangeY, minRangeZ, maxRangeX, maxRangeY, maxRangeZ,
      [itemId](Tamrix_Bucket3D* b, std::int32_t cx, std::int32_t cy, std::int32_t cz) {
        Tamrix_Bucket3D_addItemIn(b, cx, cy, cz, itemId);
      },
      [itemId](Tamrix_Bucket3D* b) { Tamrix_Bucket3D_addItemOutOfRange(b, itemId); });
}

void Tamrix_Bucket3D_addItemAt(Tamrix_Bucket3D* self, double x, double y, double z,
                               std::int32_t itemId) {
  // A point is a box of no extent, but may still touch several cells. With x from 0 to 10 in 5
  // cells, x = 4 lies on a face and gives cells 1 and 2; a point on inner faces of all three axes
  // is filed in 8.
  Tamrix_Bucket3D_addItemWithin(self, x, y, z, x, y, z, itemId);
}

void Tamrix_Bucket3D_removeItemWithin(Tamrix_Bucket3D* self, double minRangeX, double minRangeY,
                                      double minRangeZ, double maxRangeX, double maxRangeY,
                                      double maxRangeZ, std::int32_t itemId) {
  VisitCellsWithin(
      self, minRangeX, minRangeY, minRangeZ, maxRangeX, maxRangeY, maxRangeZ,
      [itemId](Tamrix_Bucket3D* b, std::int32_t cx, std::int32_t cy, std::int32_t cz) {
        Tamrix_Bucket3D_removeItemIn(b, cx, cy, cz, itemId);
      },
      [itemId](Tamrix_Bucket3D* b) { Tamrix_Bucket3D_removeItemOutOfRange(b, itemId); });
}

void Tamrix_Bucket3D_removeItemAt(Tamrix_Bucket3D* self, double x, double y, double z,
                                  std::int32_t itemId) {
  Tamrix_Bucket3D_removeItemWithin(self, x, y, z, x, y, z, itemId);
}
