/*
 * Finds the tetrahedron that holds a point by testing only the elements filed under the point's
 * grid cell. The grid is sized from the mesh extent and mean edge length, then filled with element
 * ids, and only then can it be searched. A search reads the corners from the node and element
 * tables again, so these must be the ones the bucket was filled from.
 */
#include "element_bucket.hpp"

#include <algorithm>
#include <cmath>

#include "tamrixlib/lib/tamrix_assert.hpp"
#include "viewers/base/mesh_geometry.hpp"

namespace {

// extent / width truncated, at least 1 (also for NaN); infinite stays so.
double CellsAlong(double extent, double width) {
  // Extent 10 at width 3 gives 3 cells; extent 1 at width 3 truncates to 0 and is raised to 1.
  const double n = std::trunc(extent / width);
  return n >= 1.0 ? n : 1.0;
}

}  // namespace

std::array<std::int32_t, 3> ElementBucketCells(const std::array<double, 3>& extent, double width) {
  const double maxCells = static_cast<double>(INT32_MAX) / ELEMENT_ITEMS_PER_CELL;
  for (;;) {
    const double nx = CellsAlong(extent[0], width);
    const double ny = CellsAlong(extent[1], width);
    const double nz = CellsAlong(extent[2], width);
    const double cells = nx * ny * nz;
    // The conversion to integers waits for this test: each factor is at least 1, so a product
    // within the limit keeps each of them within it too.
    if (cells <= maxCells)
      return {static_cast<std::int32_t>(nx), static_cast<std::int32_t>(ny),
              static_cast<std::int32_t>(nz)};
    // About the factor that brings the cells down to the limit; an infinite
    // extent makes the width infinite, and then its axis gets one cell.
    width *= std::max(std::cbrt(cells / maxCells), 1.001);
  }
}

void Mesh_createElementBucket(Tamrix_Bucket3D* ElementBucket, const NodeTable& nodes,
                              const TetrahedronTable& elements) {
  const std::int32_t NElements = elements.NElements;
  TAMRIX_ASSERT(0 < NElements);
  double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
  Mesh_getRange(nodes, &x0, &y0, &z0, &x1, &y1, &z1);
  double sum = 0.0;
  for (std::int32_t elementId = 0; elementId < NElements; ++elementId)
    sum += Element_averageEdgeLength(nodes, elements, elementId);
  // This is a mean of element means, so an edge shared by several elements counts once for each of
  // them.
  const double meanEdgeLength = sum / NElements;
  TAMRIX_ASSERT(0 < meanEdgeLength);
  const std::array<double, 3> extent = {x1 - x0, y1 - y0, z1 - z0};
  const std::array<std::int32_t, 3> cells =
      ElementBucketCells(extent, ELEMENT_CELL_WIDTH_PER_EDGE * meanEdgeLength);
  // The margin keeps nodes on the mesh boundary off the border of the grid: an extent of 46 gains
  // 2 on either side.
  const double mx = extent[0] / ELEMENT_BUCKET_MARGIN_PARTS;
  const double my = extent[1] / ELEMENT_BUCKET_MARGIN_PARTS;
  const double mz = extent[2] / ELEMENT_BUCKET_MARGIN_PARTS;
  Tamrix_Bucket3D_initialize(ElementBucket, x0 - mx, y0 - my, z0 - mz, x1 + mx, y1 + my, z1 + mz,
                             cells[0], cells[1], cells[2], ELEMENT_ITEMS_PER_CELL);
}

void Mesh_addElementsIntoBucket(Tamrix_Bucket3D* ElementBucket, const NodeTable& nodes,
                                const TetrahedronTable& elements) {
  for (std::int32_t elementId = 0; elementId < elements.NElements; ++elementId) {
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    Element_getRange(nodes, elements, elementId, &x0, &y0, &z0, &x1, &y1, &z1);
    Tamrix_Bucket3D_addItemWithin(ElementBucket, x0, y0, z0, x1, y1, z1, elementId);
  }
}

void Mesh_deleteElementBucket(Tamrix_Bucket3D* ElementBucket) {
  Tamrix_Bucket3D_terminate(ElementBucket);
}

std::int32_t Mesh_findElementAt(const Tamrix_Bucket3D& ElementBucket, const NodeTable& nodes,
                                const TetrahedronTable& elements, const Coord3& p,
                                Barycentric* L_OUT) {
  const Tamrix_Bucket3D* bucket = &ElementBucket;
  std::int32_t cx = 0, cy = 0, cz = 0;
  Tamrix_Bucket3D_getIndexAt(bucket, p[0], p[1], p[2], &cx, &cy, &cz);
  if (!Tamrix_Bucket3D_isOutOfRange(bucket, cx, cy, cz))
    for (std::int32_t link = Tamrix_Bucket3D_startLinkIndexIn(bucket, cx, cy, cz); link != -1;
         link = Tamrix_Bucket3D_nextLinkIndex(bucket, link)) {
      const std::int32_t elementId = Tamrix_Bucket3D_itemId(bucket, link);
      // A failed test also writes L_OUT, hence the reset after the loop; on success it holds the
      // L's of the element returned.
      if (Element_containsPoint(nodes, elements, elementId, p, L_OUT)) return elementId;
    }
  *L_OUT = {};
  return -1;
}
