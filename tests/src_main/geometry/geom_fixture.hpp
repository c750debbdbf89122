// Test grids for the solver's geometry input, and a writer of the
// preprocessor's geometry file layout. A grid is built in the preprocessor's
// own numbering from boxes of hexahedra (one control volume per vertex, the
// dual cells of a Cartesian grid, one boundary sub-face per boundary vertex
// and side, its dummy control volume at the sub-face centre); renumber()
// puts it in material order as the preprocessor does, and geom_records()
// lays it out record by record, so that a test can change or drop records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace geom_fixture {

using Point3 = std::array<double, 3>;

// nx x ny x nz hexahedra of one material filling [origin, origin + size];
// side_domain: the boundary domain of the sides x-, x+, y-, y+, z-, z+.
// coords[a], when given, holds the n[a] + 1 vertex coordinates along axis
// a (a tensor-product grid with spacings of its own) in place of origin and
// size. periodic[a]: the sub-faces of the two sides of axis a are partners,
// vertex line by vertex line.
struct Box {
  int material = 1;
  std::array<int, 3> n{1, 1, 1};
  Point3 origin{0, 0, 0};
  Point3 size{1, 1, 1};
  std::array<int, 6> side_domain{1, 1, 1, 1, 1, 1};
  std::array<std::vector<double>, 3> coords{};
  std::array<bool, 3> periodic{false, false, false};
};

// A grid in the preprocessor's numbering: control volumes 1..NCV, then one
// dummy per sub-face; faces 1..NEDGE, then the sub-faces NEDGE + k.
struct OldGrid {
  int NVRTX = 0, NCELL = 0, NFACE = 0, NCELB = 0;  // the hexahedral grid's counts
  int NCV = 0, NEDGE = 0, NSSFBC = 0, NBCDOM = 0;
  std::vector<int> LMAT;                   // (NALLCV) material of each control volume
  std::vector<int> LVRTCV;                 // (NALLCV) vertex control volume, 0 for a dummy
  std::vector<double> CVVOLM;              // (NALLCV)
  std::vector<Point3> CVCENT;              // (NALLCV)
  std::vector<std::array<int, 2>> LVEDGE;  // (NCVFAC)
  std::vector<std::array<double, 4>> SFAREA;
  std::vector<Point3> SFCENT;
  std::vector<int> LBCSSF;  // (NSSFBC) boundary domain of each sub-face
  std::vector<int> LCYCSF;  // (NSSFBC) partner sub-face, 0 for none
};
// Vectors are 0-based: entry k - 1 holds item k.
OldGrid build_grid(const std::vector<Box>& boxes, int nbcdom);

// The geometry file's content, in material order (vectors indexed as the
// file's arrays: the (0:NMAT) ones from 0, the others from 1 with entry 0 unused).
struct NewGeometry {
  int NVRTX = 0, NCELL = 0, NFACE = 0, NCELB = 0;
  int NCV = 0, NALLCV = 0, NEDGE = 0, NCVFAC = 0, NSSFBC = 0, NMAT = 0, NBCDOM = 0;
  std::vector<int> MAT_NO, MAT_CVIDX, MAT_NCVIDX, MAT_DCIDX, MAT_CFIDX;  // 0..NMAT
  std::vector<int> MAT_CV, MAT_CVINV, LVRTCV;                            // 1..NALLCV
  std::vector<double> CVVOLM;
  std::vector<Point3> CVCENT;
  std::vector<std::array<int, 2>> LVEDGE;  // 1..NCVFAC
  std::vector<std::array<double, 4>> SFAREA;
  std::vector<Point3> SFCENT;
  std::vector<int> BC_SSFIDX;                // 0..NBCDOM
  std::vector<std::array<int, 2>> BC_MATIDX;  // 1..NBCDOM
  std::vector<int> LBC_SSF, LCYCSF;          // 1..BC_SSFIDX(NBCDOM)
};
NewGeometry renumber(const OldGrid& g);

using Record = std::vector<std::byte>;
// The records of the geometry file, in order (10 + 14 NMAT + 3 NBCDOM).
std::vector<Record> geom_records(const NewGeometry& g);
// Record builders for tests that replace a record.
Record ints(const std::vector<int>& v);
// Writes records with the record-file framing; false when it fails.
bool write_records(const std::string& path, const std::vector<Record>& records);
bool write_geom(const std::string& path, const NewGeometry& g);
// "distance": the count, then n reals and n integers.
bool write_distance(const std::string& path, int count, const std::vector<double>& dis,
                    const std::vector<int>& nearest);

// The text of "dimen.h_serial" for the geometry, nbcwal its wall sub-faces
// (the other boundary-kind counts 0).
std::string dimen_text(const NewGeometry& g, int nbcwal);
// Number of positions of the given domains.
int positions_of(const NewGeometry& g, const std::vector<int>& domains);

// The bundled fixtures: a channel with one no-slip wall at z = 0
// (domains: 1 wall z-, 2 inlet x-, 3 outlet x+, 4 symmetric y sides,
// 5 free-slip top), a fluid box (material 1: 1 inlet x-, 2 outlet x+,
// 3 walls) numbered before a solid box (material -1: 4 walls) above it,
// and the example cavity (1 walls, 2 lid at z = 1).
std::vector<Box> channel_boxes();
std::vector<Box> fluid_solid_boxes();
std::vector<Box> cavity_boxes();

}  // namespace geom_fixture
