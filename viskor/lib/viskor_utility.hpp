// Tools for scalar fields on meshes: the contour colour scale and its two
// legends, isolines of triangles, isosurfaces and plane sections of
// tetrahedra by a marching-tetrahedra case table, the split of a hexahedron
// into six tetrahedra, the view's image file (binary PPM) and the SAVE panel.
// Grades are scalars scaled by the caller to [0, 1].
#pragma once

#include <cstdint>
#include <vector>

inline constexpr std::int32_t Viskor_HexToTetraMap[6][4] = {
    {0, 1, 2, 5}, {0, 5, 2, 6}, {0, 5, 6, 4}, {0, 2, 3, 6}, {0, 4, 6, 7}, {0, 6, 3, 7}};

// Blue, cyan, green, yellow, red, magenta; clamped outside [0, 1].
void Viskor_GetContourColor(double* red_OUT, double* green_OUT, double* blue_OUT, double grade);
void Viskor_DrawContourTriangle(double x0, double y0, double z0, double grade0, double x1,
                                double y1, double z1, double grade1, double x2, double y2,
                                double z2, double grade2);
// A bar of 10 bands at the right edge of the view, labelled "%4.1e".
void Viskor_DrawContourMap(std::int32_t sizeDc, double minRange, double maxRange);
// nGrades + 1 coloured level lines between two white sides, labelled.
void Viskor_DrawLineContourMap(std::int32_t sizeDc, double minRange, double maxRange,
                               std::int32_t nGrades);

// 1 and the two cut edges (vertex pairs, ratio along each) when the level
// crosses the triangle, else 0. A vertex at the level counts as below it.
std::int32_t Viskor_GetIsoline(std::int32_t vertexIds0_OUT[2], std::int32_t vertexIds1_OUT[2],
                               double ratios_OUT[2], double levelValue,
                               const double triValues[3]);
void Viskor_GetIsolineVertex(double points_OUT[2][3], const double triPoints[3][3],
                             const std::int32_t vertexIds0[2], const std::int32_t vertexIds1[2],
                             const double ratios[2]);
void Viskor_DrawTriangleIsoline(double levelValue, const double triPoints[3][3],
                                const double triValues[3]);
// 1 with 3 or 4 cut edges, in order round the cut polygon, else 0.
std::int32_t Viskor_GetIsosurface(std::int32_t* nVertexs_OUT, std::int32_t vertexIds0_OUT[4],
                                  std::int32_t vertexIds1_OUT[4], double ratios_OUT[4],
                                  double levelValue, const double tetraValues[4]);
void Viskor_GetIsosurfaceVertex(double points_OUT[4][3], const double tetraPoints[4][3],
                                std::int32_t nVertexs, const std::int32_t vertexIds0[4],
                                const std::int32_t vertexIds1[4], const double ratios[4]);
// The cut polygon in the current colour.
void Viskor_DrawTetrahedronIsosurface(double levelValue, const double tetraPoints[4][3],
                                      const double tetraValues[4]);
// The section by the plane a x + b y + c z + d = 0, coloured by grade.
void Viskor_DrawTetrahedronSectionContour(double a, double b, double c, double d,
                                          const double tetraPoints[4][3],
                                          const double tetraGrades[4]);

// "P6\n<w> <h>\n255\n", then the rows from the top of the view down.
void Viskor_SaveViewImageToPPMFile(const char* fileName);
// Reads such a file (no comments, no other header); the image holds the
// rows bottom first, as Viskor_DrawImage and Viskor_GetViewImage have them.
void Viskor_ReadImageFromPPMFile(const char* fileName, std::int32_t* widthDcPtr_OUT,
                                 std::int32_t* heightDcPtr_OUT,
                                 std::vector<unsigned char>* imagePtr_OUT);
// The SAVE panel: "save image" writes the view to its "file".
void Viskor_SetPanelForSave();

// Module data.
namespace viskor_utility {

struct TriangleEdgeCase {
  std::int32_t nEdges;
  std::int32_t edges[2];
};
struct TetrahedronEdgeCase {
  std::int32_t nEdges;
  std::int32_t edges[4];
};

inline constexpr std::int32_t TriangleEdgeVertexMap[3][2] = {{0, 1}, {1, 2}, {2, 0}};
inline constexpr TriangleEdgeCase TriangleEdgeCases[4] = {
    {0, {0, 0}}, {2, {0, 2}}, {2, {0, 1}}, {2, {1, 2}}};
inline constexpr std::int32_t TetrahedronEdgeVertexMap[6][2] = {{0, 1}, {1, 2}, {2, 0},
                                                                {0, 3}, {1, 3}, {2, 3}};
inline constexpr TetrahedronEdgeCase TetrahedronEdgeCases[8] = {
    {0, {0, 0, 0, 0}}, {3, {0, 2, 3, 0}}, {3, {0, 1, 4, 0}}, {4, {1, 2, 3, 4}},
    {3, {1, 2, 5, 0}}, {4, {0, 1, 5, 3}}, {4, {0, 4, 5, 2}}, {3, {3, 4, 5, 0}}};

inline constexpr std::int32_t IMAGE_FILE_NAME_LENGTH = 256;
inline char ImageFileName[IMAGE_FILE_NAME_LENGTH] = "image.ppm";

// The rows of a bottom-first RGB image written top first behind the header.
void WriteImageToPPMFile(const char* fileName, std::int32_t widthDc, std::int32_t heightDc,
                         const unsigned char* image);

}  // namespace viskor_utility
