// Green-Gauss gradients on the kit's boxes: exact for linear fields on a
// jittered grid, zero for constants, dummies as the face terms leave them,
// and the one-field routine equal to the other bit for bit.
#include "src_main/transport/grad_cell.hpp"

#include <cmath>
#include <cstring>

#include "src_main/kit/kit_test.hpp"

namespace {

class GradCell : public kit::KitTest {
 protected:
  // A jittered box, a solid part above a fluid part.
  void SetUp() override {
    KitTest::SetUp();
    kit::Options o;
    o.n = {4, 3, 5};
    o.size = {2.0, 1.0, 1.5};
    o.jitter = 0.45;
    o.split = 2;
    o.numbers = {1, -1};
    build(o);
    ld_ = c_->f.PRESSURE.extent(1);
    phi_.allocate(ld_, 3);
    grad_.allocate(ld_, 3, 3);
  }
  // phi(c, i) = f_i(C(c)) at every control volume and dummy.
  template <class F>
  void field(int i, F&& f) {
    const solver::Geometry& g = c_->g();
    for (int c = 1; c <= g.NALLCV; ++c) phi_(c, i) = f(g.CVCENT(1, c), g.CVCENT(2, c), g.CVCENT(3, c));
  }
  void grad(int n) {
    solver::grad_cell(n, c_->g(), c_->mat_cal, c_->a.metrics.FACE_WEIGHT, phi_.span(), grad_.span(), ld_);
  }
  std::int64_t ld_ = 0;
  solver::rarr2 phi_;
  solver::rarr3 grad_;
};

TEST_F(GradCell, LinearFieldsAreExactAndDummiesKeepTheirFaceTerms) {
  const double b[3][3] = {{1.5, -2.0, 0.25}, {0.0, 3.0, 0.0}, {-1.0, 0.5, 4.0}};
  for (int i = 1; i <= 3; ++i)
    field(i, [&](double x, double y, double z) { return 0.7 * i + b[i - 1][0] * x + b[i - 1][1] * y + b[i - 1][2] * z; });
  grad(3);
  const solver::Geometry& g = c_->g();
  for (int i = 1; i <= 3; ++i)
    for (int c = 1; c <= g.NCV; ++c)
      for (int k = 1; k <= 3; ++k) EXPECT_NEAR(grad_(c, k, i), b[i - 1][k - 1], 1e-12) << c << " " << k << " " << i;
  // A dummy sits at its face (weight 0), so it holds -phi A n of that face.
  for (int f = 1; f <= g.NCVFAC; ++f) {
    const int d = g.LVEDGE(2, f);
    if (d <= g.NCV) continue;
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(grad_(d, k, 1), -(phi_(d, 1) * g.SFAREA(4, f)) * g.SFAREA(k, f));
  }
}

TEST_F(GradCell, ConstantFieldCloses) {
  field(1, [](double, double, double) { return 12.5; });
  grad(1);
  const solver::Geometry& g = c_->g();
  double h = 1e30;  // the smallest spacing
  for (const auto& x : c_->coords)
    for (std::size_t i = 1; i < x.size(); ++i) h = std::min(h, x[i] - x[i - 1]);
  for (int c = 1; c <= g.NCV; ++c)
    for (int k = 1; k <= 3; ++k) EXPECT_LT(std::abs(grad_(c, k, 1)), 1e-12 * 12.5 / h);
}

TEST_F(GradCell, OneFieldRoutineIsBitwiseEqual) {
  field(1, [](double x, double y, double z) { return std::sin(3 * x) * std::exp(y) + z * z; });
  grad(1);
  solver::rarr3 one(ld_, 3, 3);
  solver::grad_cell1(c_->g(), c_->mat_cal, c_->a.metrics.FACE_WEIGHT, phi_.span(), one.span(), ld_);
  EXPECT_EQ(std::memcmp(one.data(), grad_.data(), sizeof(double) * static_cast<std::size_t>(3 * ld_)), 0);
}

TEST_F(GradCell, InactiveMaterialAndNoFields) {
  field(1, [](double x, double, double) { return x; });
  const solver::Geometry& g = c_->g();
  ASSERT_EQ(g.MAT_NO(2), 1);  // the fluid, after the solid
  c_->mat_cal(2) = false;
  grad_.fill(9.0);
  grad(1);
  for (int c = g.MAT_CVIDX(1) + 1; c <= g.MAT_CVIDX(2); ++c) EXPECT_EQ(grad_(c, 1, 1), 0.0);
  for (int c = 1; c <= g.MAT_CVIDX(1); ++c) EXPECT_NEAR(grad_(c, 1, 1), 1.0, 1e-12);
  for (int c = g.MAT_DCIDX(1) + 1; c <= g.MAT_DCIDX(2); ++c) EXPECT_EQ(grad_(c, 1, 1), 0.0);
  grad_.fill(9.0);
  grad(0);
  for (const double v : grad_.span()) EXPECT_EQ(v, 9.0);
}

}  // namespace
