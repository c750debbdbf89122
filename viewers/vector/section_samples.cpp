/*
 * Builds a square grid of sample points on a plane and finds the element that holds each one.
 * SectionVector_makeAt is the entry: it checks the input, stores the offset, then has the plane
 * normalised, the points laid out and the elements located, in that order. The steps pass their
 * results through the model, so each relies on the one before.
 */
#include "section_samples.hpp"

#include <cmath>
#include <cstdio>

#include "viewers/base/data_error.hpp"
#include "viewers/base/mesh_geometry.hpp"
#include "viewers/base/time_measure.hpp"
#include "viewers/locate/element_bucket.hpp"

using namespace time_measure;

namespace {

Coord3 Cross(const Coord3& p, const Coord3& q) {
  Coord3 r{};
  GetVectorProduct(p[0], p[1], p[2], q[0], q[1], q[2], &r[0], &r[1], &r[2]);
  return r;
}

Coord3 Unit(const Coord3& v) {
  Coord3 n{};
  GetNormalizedVector(v[0], v[1], v[2], &n[0], &n[1], &n[2]);
  return n;
}

// N = R / Interval truncated, counted in floating point.
double HalfWidthIn(const NodeBox& box, double Interval) { return std::trunc(box.R / Interval); }

// Whether the model's plane and grid can be built; reports what cannot.
bool CanMakeSamples(const SectionVectorModel& model, const NodeBox& box) {
  // A zero normal would make SectionGrid_setPlane divide by zero.
  if (model.a == 0.0 && model.b == 0.0 && model.c == 0.0) {
    ReportDataError("A = 0, B = 0, C = 0", "the plane needs a normal: A, B or C must not be 0");
    return false;
  }
  char line[80];
  // Written as a negation so that NaN is refused too.
  if (!(model.Interval > 0.0)) {
    std::snprintf(line, sizeof line, "Interval = %g", model.Interval);
    ReportDataError(line, "it must be > 0");
    return false;
  }
  // (2 N + 1)^2 points: N at most maxN, so Interval above R / (maxN + 1).
  const double maxN = std::floor((std::sqrt(double{MAX_SECTION_SAMPLES}) - 1.0) / 2.0);
  // With a limit of 100 points, maxN = floor((10 - 1) / 2) = 4, giving 81 points; N = 5 would need
  // 121. Comparing in floating point keeps a huge N from reaching the integer cast in MakePoint.
  if (!(HalfWidthIn(box, model.Interval) <= maxN)) {
    std::snprintf(line, sizeof line, "Interval = %g", model.Interval);
    char bound[80];
    std::snprintf(bound, sizeof bound, "it must be > %g for at most %d points", box.R / (maxN + 1),
                  MAX_SECTION_SAMPLES);
    ReportDataError(line, bound);
    return false;
  }
  return true;
}

}  // namespace

// Scales the equation to a unit normal, which the projection below relies on. The typed a to d
// stay as they are.
void SectionGrid_setPlane(SectionVectorModel* model, double a, double b, double c, double d) {
  const double length = std::hypot(a, b, c);
  model->PlaneA = a / length;
  model->PlaneB = b / length;
  model->PlaneC = c / length;
  model->PlaneD = d / length;
}

// With (a, b, c) of length 1, t is the signed distance to the plane: for z - 2 = 0 and p = (1, 1,
// 5), t = 3 and the result is (1, 1, 2).
Coord3 GetProjectedPointOnPlane(double a, double b, double c, double d, const Coord3& p) {
  const double t = a * p[0] + b * p[1] + c * p[2] + d;
  return {p[0] - t * a, p[1] - t * b, p[2] - t * c};
}

void GetAnyPerpendicularDirection(const Coord3& n, Coord3* u_OUT, Coord3* w_OUT) {
  Coord3 u = Cross(n, {1, 0, 0});
  // The first product is zero when n lies along the x axis; the y axis cannot be parallel to it as
  // well.
  if (u[0] == 0.0 && u[1] == 0.0 && u[2] == 0.0) u = Cross(n, {0, 1, 0});
  *u_OUT = Unit(u);
  *w_OUT = Unit(Cross(n, *u_OUT));
}

void MakePoint(SectionVectorModel* model, const NodeBox& box) {
  const Coord3 O =
      GetProjectedPointOnPlane(model->PlaneA, model->PlaneB, model->PlaneC, model->PlaneD, box.Q);
  Coord3 u{}, w{};
  GetAnyPerpendicularDirection({model->PlaneA, model->PlaneB, model->PlaneC}, &u, &w);
  const double Interval = model->Interval;
  const auto N = static_cast<std::int32_t>(HalfWidthIn(box, Interval));
  SampleGroup_clear(&model->Samples);
  // Both indexes run from -N to N, so N = 2 gives 5 x 5 = 25 points centred on O.
  for (std::int32_t i = -N; i <= N; ++i)
    for (std::int32_t j = -N; j <= N; ++j) {
      Coord3 p{};
      for (int k = 0; k < 3; ++k) p[k] = O[k] + i * Interval * u[k] + j * Interval * w[k];
      PointGroup_addPoint(&model->Samples, p);
    }
  std::printf("Points=%d\n", model->Samples.NSamples);
  std::fflush(stdout);
}

void MakeSample(SectionVectorModel* model, const NodeTable& nodes,
                const TetrahedronTable& elements) {
  Tamrix_Bucket3D ElementBucket;
  StartMeasureTime();
  Mesh_createElementBucket(&ElementBucket, nodes, elements);
  Mesh_addElementsIntoBucket(&ElementBucket, nodes, elements);
  EndMeasureTime();
  StartMeasureTime();
  SampleGroup& samples = model->Samples;
  // A point outside the mesh stays in the group, and drawing skips it when its element is -1.
  for (std::size_t i = 0; i < samples.Sample_coord.size(); ++i)
    samples.Sample_elementId[i] = Mesh_findElementAt(ElementBucket, nodes, elements,
                                                     samples.Sample_coord[i], &samples.Sample_L[i]);
  EndMeasureTime();
  Mesh_deleteElementBucket(&ElementBucket);
}

void MakeSampleGroup(SectionVectorModel* model, const NodeBox& box, const NodeTable& nodes,
                     const TetrahedronTable& elements) {
  SampleGroup_clear(&model->Samples);
  // Offset is added before normalising, so it counts in units of D: for 2z = 0 and Offset 4 the
  // plane becomes z = -2.
  SectionGrid_setPlane(model, model->a, model->b, model->c, model->d + model->Offset);
  MakePoint(model, box);
  MakeSample(model, nodes, elements);
}

bool SectionVector_makeAt(SectionVectorModel* model, double offset, const NodeTable& nodes,
                          const TetrahedronTable& elements) {
  const NodeBox box = BoxOf(nodes);
  // Returns before anything is changed, so the previous offset and samples survive a refused
  // input.
  if (!CanMakeSamples(*model, box)) return false;
  StartMeasureTime();
  model->Offset = offset;
  MakeSampleGroup(model, box, nodes, elements);
  EndMeasureTime();
  return true;
}
