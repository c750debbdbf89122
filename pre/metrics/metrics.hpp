// The routines of the metric stage metric_admin (pre/stages.hpp): the cell
// and face metrics, the control volumes with their inner faces and
// boundary sub-faces, the dummy control volumes, the sub-face merge, and
// the rotation matrices of the periodic domains. The metric stage runs
// alike in the serial pass and in the per-CPU pass: there the counts of c
// are the CPU's and faces without a boundary domain close no control
// volume.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pre/grid_arrays.hpp"
#include "pre/metrics/vec3.hpp"
#include "runtime/random_stream.hpp"

namespace pre {

// Area vector c = (a x b)/2 of the triangle spanned by a and b, and its
// length m.
struct HalfCross {
  Vec3 c;
  double m = 0.0;
};
HalfCross half_cross(const Vec3& a, const Vec3& b);

// Cell and face metrics of the coordinates `cord`: area(1..3, f) the unit
// normal of face f (out of its first cell), area(4, f) its area, gface its
// centre; volume and gcell the volume and centroid of each cell. Reads
// c.NCELL, c.NFACE, lcface, lvface. ierr := 1 after its report (it is left
// as it is on success).
void metric_3ds(const GridCounts& c, const iarr2& lcface, const iarr2& lvface, const rarr2& cord, rarr2& area,
                rarr1& volume, rarr2& gface, rarr2& gcell, int& ierr);

// The row of the moving-grid table below time T and the weight of the row
// above it (0 to 1).
struct TableWeight {
  std::int32_t i0 = 1;
  double w = 0.0;
};
TableWeight grid_table_weight(double T);

// The vertex control volumes, their inner faces and the boundary
// sub-faces with their dummy control volumes, before the merge. Reads
// s, c.NCELL, c.NFACE, c.NEDGE, c.NCV, g.lcface, g.lbface, g.lacell, g.cord,
// g.area, g.gface, g.gcell, g.LEFACE, g.LCVFAC, g.LVRTCV, g.listpr; sets
// c.NSSFBC, c.NCVFAC, c.NALLCV, g.LVEDGE (sub-faces), g.LBCSSF, g.LCYCSF,
// g.LMAT, g.SFAREA, g.SFCENT, g.CVVOLM, g.CVCENT. Every failure stops the
// program.
void metric_CV(const GridSizes& s, GridCounts& c, GridArrays& g);

// Volume and centre of every dummy control volume by the kind of its
// sub-face's domain, then the checks of all control-volume faces; icall is
// the call number shown by the orientation warning. Reads c.NCVFAC,
// c.NSSFBC, c.NEDGE, c.NCV, g.LVEDGE, g.LBCSSF, g.LCYCSF, g.SFCENT, g.SFAREA;
// sets g.CVCENT, g.CVVOLM of the dummy control volumes.
void dc_metric(const GridCounts& c, GridArrays& g, int icall);

// Joins the sub-faces of each control volume that share a domain and face
// nearly the same way. Reads s, c.NEDGE, c.NCV; sets c.NSSFBC, c.NCVFAC,
// c.NALLCV and renumbers g.LVEDGE, g.SFAREA, g.SFCENT (sub-faces), g.LMAT
// (dummy control volumes), g.LBCSSF, g.LCYCSF.
void Merge_SSF(const GridSizes& s, GridCounts& c, GridArrays& g);

// A 3 x 3 matrix, m(i, j) for i, j = 1..3.
struct Matrix3 {
  std::array<double, 9> a{};  // by columns
  double& operator()(int i, int j) { return a[static_cast<std::size_t>(3 * (j - 1) + i - 1)]; }
  double operator()(int i, int j) const { return a[static_cast<std::size_t>(3 * (j - 1) + i - 1)]; }
};

// The preprocessor's random numbers, x <- 1899 x mod 2^23 from x = 1:
// next() gives x / 2^23, strictly between 0 and 1; gauss() two standard
// normal deviates from two draws (Box-Muller).
class DcRandom {
 public:
  double next() { return stream_.next(); }
  std::array<double, 2> gauss();

 private:
  runtime::RandomStream stream_;
};

}  // namespace pre

namespace module_boundary {

// The preprocessor's form: the rotation matrix of every periodic domain b,
// from the nine values BC_VALNOW(1..9, b) read column by column; other
// domains' entries are left as they are. count must equal NBCDOM and R
// hold that many matrices, else the program stops ("999").
void set_rotmtrx(std::int32_t count, std::vector<pre::Matrix3>& R);

}  // namespace module_boundary
