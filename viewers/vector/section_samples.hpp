// Samples of a node vector field on a plane: a square grid of points on the
// plane A x + B y + C z + D = 0, each located in the mesh. The plane can be
// moved parallel to itself by Offset added to D.
//
// MakePoint: Q the centre of the nodes' bounding box and R half its
// diagonal (the NodeBox); the grid origin O = Q - t n with t = n . Q + D, the projection
// of Q; u, w two unit directions in the plane; N = R / Interval truncated;
// the points O + i Interval u + j Interval w for i, j = -N .. N (i outer).
#pragma once

#include <cstdint>

#include "sample_group.hpp"
#include "tamrixlib/lib/tamrix_bucket3d.hpp"
#include "viewers/base/mesh_geometry.hpp"

inline constexpr std::int32_t MAX_SECTION_SAMPLES = 2'000'000;

struct SectionVectorModel {
  double a = 1.0, b = 0.0, c = 0.0, d = 0.0;  // the plane as typed
  // The plane in use: (a, b, c) scaled to unit length, (d + Offset) by the
  // same length.
  double PlaneA = 1.0, PlaneB = 0.0, PlaneC = 0.0, PlaneD = 0.0;
  double Interval = 50.0;
  double Scale = 1.0;
  double Shift = 1.0;
  double Offset = 0.0;
  SampleGroup Samples;
};

// (PlaneA .. PlaneD) = (a, b, c, d) / |(a, b, c)|.
void SectionGrid_setPlane(SectionVectorModel* model, double a, double b, double c, double d);
// The point minus t times the unit normal (a, b, c), t = a x + b y + c z + d.
Coord3 GetProjectedPointOnPlane(double a, double b, double c, double d, const Coord3& p);
// u = unit(n x (1, 0, 0)), or unit(n x (0, 1, 0)) when the first product is
// exactly zero; w = unit(n x u).
void GetAnyPerpendicularDirection(const Coord3& n, Coord3* u_OUT, Coord3* w_OUT);

// The grid on the plane in use; writes "Points=%d" and a line end on
// standard output.
void MakePoint(SectionVectorModel* model, const NodeBox& box);
// Every sample located through a bucket built for it (timed) and released
// after (the search timed too).
void MakeSample(SectionVectorModel* model, const NodeTable& nodes,
                const TetrahedronTable& elements);
// Clears the samples, sets the plane from (a, b, c, d + Offset), then
// MakePoint and MakeSample.
void MakeSampleGroup(SectionVectorModel* model, const NodeBox& box, const NodeTable& nodes,
                     const TetrahedronTable& elements);

// The samples of the plane at Offset = offset, timed: SetSectionPlane at 0,
// Increment and Decrement one Shift from the last. A normal of zero length,
// an Interval of 0 or less, or more than MAX_SECTION_SAMPLES points are
// refused with a data error: Offset and the samples stay as they were, and
// the result is false.
bool SectionVector_makeAt(SectionVectorModel* model, double offset, const NodeTable& nodes,
                          const TetrahedronTable& elements);
