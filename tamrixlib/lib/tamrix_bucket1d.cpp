/*
 * Sorts item ids into equal roles of cells along one axis, each cell heading a linked list, with
 * one more list for whatever falls outside the range. Adding and removing take the same path: a
 * point becomes a range of zero width, VisitCellsWithin turns the range into cell indexes, and the
 * links are changed in each cell met and, if needed, in the out-of-range list. Readers take a
 * start index and follow it with nextLinkIndex and itemId. Initialize must come before any other
 * use.
 */
#include "tamrix_bucket1d.hpp"

#include "tamrix_assert.hpp"
#include "tamrix_base.hpp"
#include "tamrix_cells.hpp"

void Tamrix_Bucket1D_initialize(Tamrix_Bucket1D* self, double minRangeX, double maxRangeX,
                                std::int32_t xCells, std::int32_t nAverageItemsPerCell) {
  const double tolerance = Tamrix_GetTolerance();
  // The range must be wider than the tolerance; with 1e-07, a range from 0 to 1e-08 ends the
  // program, and so does a NaN bound.
  TAMRIX_ASSERT(minRangeX + tolerance < maxRangeX);
  TAMRIX_ASSERT(0 < xCells);
  TAMRIX_ASSERT(0 < nAverageItemsPerCell);
  self->minRangeX = minRangeX;
  self->maxRangeX = maxRangeX;
  self->xCells = xCells;
  // A start index of -1 marks an empty list, here and for the out-of-range list.
  Tamrix_AllocateIndexs(self->startLinkIndexs, xCells, -1, "self->startLinkIndexs != NULL");
  self->startLinkIndexOutOfRange = -1;
  // Multiplied in 64 bits, since 100000 cells of 30000 items make 3e9, beyond a 32-bit integer.
  Tamrix_Links_initialize(self, std::int64_t{xCells} * nAverageItemsPerCell);
}

// With xCells at 0, isOutOfRange holds for every index until the bucket is initialized again.
void Tamrix_Bucket1D_terminate(Tamrix_Bucket1D* self) {
  self->startLinkIndexs = {};
  self->xCells = 0;
  self->startLinkIndexOutOfRange = -1;
  Tamrix_Links_terminate(self);
}

void Tamrix_Bucket1D_getMinRange(const Tamrix_Bucket1D* self, double* minRangeX_OUT) {
  *minRangeX_OUT = self->minRangeX;
}

void Tamrix_Bucket1D_getMaxRange(const Tamrix_Bucket1D* self, double* maxRangeX_OUT) {
  *maxRangeX_OUT = self->maxRangeX;
}

void Tamrix_Bucket1D_getNCells(const Tamrix_Bucket1D* self, std::int32_t* xCells_OUT) {
  *xCells_OUT = self->xCells;
}

namespace {

Tamrix_Axis AxisOf(const Tamrix_Bucket1D* self) {
  return {self->minRangeX, self->maxRangeX, self->xCells};
}

void Tamrix_Bucket1D_addItemIn(Tamrix_Bucket1D* self, std::int32_t cx, std::int32_t itemId) {
  TAMRIX_ASSERT(0 <= cx && cx < self->xCells);
  Tamrix_Links_addItem(self, &self->startLinkIndexs[cx], itemId);
}

void Tamrix_Bucket1D_removeItemIn(Tamrix_Bucket1D* self, std::int32_t cx, std::int32_t itemId) {
  TAMRIX_ASSERT(0 <= cx && cx < self->xCells);
  Tamrix_Links_removeItem(self, &self->startLinkIndexs[cx], itemId);
}

void Tamrix_Bucket1D_addItemOutOfRange(Tamrix_Bucket1D* self, std::int32_t itemId) {
  Tamrix_Links_addItem(self, &self->startLinkIndexOutOfRange, itemId);
}

void Tamrix_Bucket1D_removeItemOutOfRange(Tamrix_Bucket1D* self, std::int32_t itemId) {
  Tamrix_Links_removeItem(self, &self->startLinkIndexOutOfRange, itemId);
}

// Calls inCell for every cell of [minRangeX, maxRangeX] inside the range, then
// outOfRange once when any of its cells lies outside.
template <class InCell, class OutOfRange>
void VisitCellsWithin(Tamrix_Bucket1D* self, double minRangeX, double maxRangeX,
                      InCell inCell, OutOfRange outOfRange) {
  const double tolerance = Tamrix_GetTolerance();
  // Written so that NaN passes and lands on the out-of-range list.
  if (minRangeX > maxRangeX + tolerance)
    Tamrix_AssertionFailed("minRangeX <= maxRangeX + tolerance");
  std::int32_t cx0 = 0;
  std::int32_t cx1 = 0;
  Tamrix_Bucket1D_getIndexWithin(self, minRangeX, maxRangeX, &cx0, &cx1);
  // With 10 cells and indexes -1 to 2, inCell runs for 0, 1 and 2, and outOfRange then runs once.
  for (std::int32_t cx = cx0; cx <= cx1; ++cx)
    if (!Tamrix_Bucket1D_isOutOfRange(self, cx)) inCell(self, cx);
  // Testing the two ends is enough: when both are valid, every index between them is too.
  if (Tamrix_Bucket1D_isOutOfRange(self, cx0) || Tamrix_Bucket1D_isOutOfRange(self, cx1))
    outOfRange(self);
}

}  // namespace

// The index is not checked against the cells here; ask isOutOfRange before passing it to
// startLinkIndexIn, which ends the program on an invalid one.
void Tamrix_Bucket1D_getIndexAt(const Tamrix_Bucket1D* self, double x, std::int32_t* cx_OUT) {
  *cx_OUT = Tamrix_Axis_cellAt(AxisOf(self), x);
}

void Tamrix_Bucket1D_getIndexWithin(const Tamrix_Bucket1D* self, double minRangeX,
                                    double maxRangeX, std::int32_t* cx0_OUT,
                                    std::int32_t* cx1_OUT) {
  if (!Tamrix_Axis_cellsWithin(AxisOf(self), minRangeX, maxRangeX, cx0_OUT, cx1_OUT))
    Tamrix_AssertionFailed("*cx0_OUT <= *cx1_OUT");
}

// For 10 cells, 0 to 9 are inside and -1 and 10 are outside.
std::int32_t Tamrix_Bucket1D_isOutOfRange(const Tamrix_Bucket1D* self, std::int32_t cx) {
  return (cx < 0 || cx >= self->xCells) ? 1 : 0;
}

std::int32_t Tamrix_Bucket1D_startLinkIndexIn(const Tamrix_Bucket1D* self, std::int32_t cx) {
  TAMRIX_ASSERT(0 <= cx && cx < self->xCells);
  return self->startLinkIndexs[cx];
}

std::int32_t Tamrix_Bucket1D_startLinkIndexOutOfRange(const Tamrix_Bucket1D* self) {
  return self->startLinkIndexOutOfRange;
}

std::int32_t Tamrix_Bucket1D_nextLinkIndex(const Tamrix_Bucket1D* self, std::int32_t linkIndex) {
  return Tamrix_Links_nextLinkIndex(self, linkIndex);
}

std::int32_t Tamrix_Bucket1D_itemId(const Tamrix_Bucket1D* self, std::int32_t linkIndex) {
  return Tamrix_Links_itemId(self, linkIndex);
}

// The id is entered once in each cell the range meets, so a walk over several cells can find the
// same item more than once.
void Tamrix_Bucket1D_addItemWithin(Tamrix_Bucket1D* self, double minRangeX, double maxRangeX,
                                   std::int32_t itemId) {
  VisitCellsWithin(
      self, minRangeX, maxRangeX,
      [itemId](Tamrix_Bucket1D* b, std::int32_t cx) { Tamrix_Bucket1D_addItemIn(b, cx, itemId); },
      [itemId](Tamrix_Bucket1D* b) { Tamrix_Bucket1D_addItemOutOfRange(b, itemId); });
}

// Equal ends can still give more than one cell if getIndexWithin returns different indexes for
// them.
void Tamrix_Bucket1D_addItemAt(Tamrix_Bucket1D* self, double x, std::int32_t itemId) {
  Tamrix_Bucket1D_addItemWithin(self, x, x, itemId);
}

// Needs the range and tolerance the item was added with: the cells are worked out afresh, not
// remembered, and other values could lead to other lists.
void Tamrix_Bucket1D_removeItemWithin(Tamrix_Bucket1D* self, double minRangeX,
                                      double maxRangeX, std::int32_t itemId) {
  VisitCellsWithin(
      self, minRangeX, maxRangeX,
      [itemId](Tamrix_Bucket1D* b, std::int32_t cx) { Tamrix_Bucket1D_removeItemIn(b, cx, itemId); },
      [itemId](Tamrix_Bucket1D* b) { Tamrix_Bucket1D_removeItemOutOfRange(b, itemId); });
}

// Pass the same x as to addItemAt, for the same reason.
void Tamrix_Bucket1D_removeItemAt(Tamrix_Bucket1D* self, double x, std::int32_t itemId) {
  Tamrix_Bucket1D_removeItemWithin(self, x, x, itemId);
}
