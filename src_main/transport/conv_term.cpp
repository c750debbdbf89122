/*
 * Adds explicit convection to the right-hand sides, domain by domain, with the scheme of each
 * domain's fluid. The entry points first collect the schemes, then obtain gradients if needed,
 * then run one pass per scalar or velocity component. A pass writes two values per face, one from
 * each side, and sums the upwind one into both neighbours. Passes share the face values and the
 * scratch vectors, so each component must be finished before the next one starts.
 */
#include "src_main/transport/conv_term.hpp"

#include <algorithm>
#include <cmath>
#include <new>
#include <string_view>
#include <vector>

#include "control/error_stop.hpp"
#include "control/module_Euler2ph.hpp"
#include "control/module_boundary.hpp"
#include "control/module_material.hpp"
#include "src_main/transport/grad_cell.hpp"
#include "src_main/transport/transport_stages.hpp"

namespace solver {

namespace {

// The scheme of one domain; on: a computed fluid.
struct DomainScheme {
  bool on = false;
  int cnv = 1;
  int limiter = 0;
  double b = 0.0;
};

// Entry d belongs to domain d and entry 0 stays unused. Solids keep the defaults, so on is false
// for them and the later loops pass them by. A fluid that is not computed still gets its scheme
// code, with on false.
std::vector<DomainScheme> schemes(ConvFamily family, const Geometry& g, const larr1& mat_cal) {
  std::vector<DomainScheme> s(static_cast<std::size_t>(g.NMAT + 1));
  for (int d = 1; d <= g.NMAT; ++d) {
    if (g.MAT_NO(d) < 1) continue;
    const module_material::FluidRow& r = module_material::fluid_mat(g.MAT_NO(d));
    DomainScheme& x = s[static_cast<std::size_t>(d)];
    x.on = mat_cal(d);
    x.b = r.bldfct;
    const bool vv = family == ConvFamily::VV;
    const bool ty = family == ConvFamily::TY;
    x.cnv = vv ? r.cnv_vv : ty ? r.cnv_ty : r.cnv_ke;
    x.limiter = vv ? r.limitr_vv : ty ? r.limitr_ty : r.limitr_ke;
  }
  return s;
}

// A fluid domain, computed or not, has "2nd" or "3rd".
bool needs_gradient(const std::vector<DomainScheme>& s, const Geometry& g) {
  // The on flag is not tested here, so one such fluid domain is enough to have cv_grad
  // overwritten, even if it is not computed.
  for (int d = 1; d <= g.NMAT; ++d)
    if (g.MAT_NO(d) > 0 && (s[static_cast<std::size_t>(d)].cnv == 2 || s[static_cast<std::size_t>(d)].cnv == 4))
      return true;
  return false;
}

// Per-call scratch of NALLCV values each: the limiter and the running
// bounds, the upper bound reused as the sum of the convective terms.
struct Scratch {
  std::vector<double> psi, hi, lo;
};
Scratch acquire(const Geometry& g, std::string_view name) {
  try {
    // One extra entry lets the vectors be indexed from 1 like the control volumes.
    const auto n = static_cast<std::size_t>(std::max(g.NALLCV, 1) + 1);
    return {std::vector<double>(n), std::vector<double>(n), std::vector<double>(n)};
  } catch (const std::bad_alloc&) {
    error_stop(1, name);
  }
}

// One component: phi, its gradient grad(:, :, comp), the right-hand side.
struct Component {
  ccols phi;
  const rarr3& grad;
  int comp;
  cols rhs;
  bool first_order_c2d;  // "c2d" is first order (the enthalpy)
};

class Convection {
 public:
  Convection(const std::vector<DomainScheme>& s, const Geometry& g, const rarr1& w, rarr2& fv, ccols m,
             Scratch& sc)
      : s_(s), g_(g), w_(w), fv_(fv), m_(m), sc_(sc) {}

  // The order matters: limit needs the gradient and must precede reconstruct, boundary_faces
  // overwrites what the schemes put at the boundary, and add_terms comes last because it reuses
  // the storage of hi.
  void run(const Component& c) {
    plain_and_blended(c);
    limit(c);
    reconstruct(c);
    boundary_faces(c);
    add_terms(c);
  }

 private:
  const DomainScheme& of(int d) const { return s_[static_cast<std::size_t>(d)]; }
  template <class Fn>
  void faces(int d, Fn fn) const {
    for (int f = g_.MAT_CFIDX(d - 1) + 1; f <= g_.MAT_CFIDX(d); ++f) fn(f, g_.LVEDGE(1, f), g_.LVEDGE(2, f));
  }
  double& psi(int i) { return sc_.psi[static_cast<std::size_t>(i)]; }
  double& hi(int i) { return sc_.hi[static_cast<std::size_t>(i)]; }
  double& lo(int i) { return sc_.lo[static_cast<std::size_t>(i)]; }
  // d = (x_f - x_c) . grad phi at control volume c.
  double slope(const Component& c, int f, int cv) const {
    double d = 0.0;
    for (int k = 1; k <= 3; ++k) d += (g_.SFCENT(k, f) - g_.CVCENT(k, cv)) * c.grad(cv, k, c.comp);
    return d;
  }

  // "1st" and "c2d" face values.
  void plain_and_blended(const Component& c) {
    for (int d = 1; d <= g_.NMAT; ++d) {
      const DomainScheme& s = of(d);
      if (!s.on || (s.cnv != 1 && s.cnv != 3)) continue;
      const bool plain = s.cnv == 1 || c.first_order_c2d;
      faces(d, [&](int f, int a, int b) {
        const double p1 = c.phi(a);
        const double p2 = c.phi(b);
        if (plain) {
          fv_(f, 1) = p1;
          fv_(f, 2) = p2;
          return;
        }
        const double pc = w_(f) * p1 + (1.0 - w_(f)) * p2;
        // With b = 0 this is first order, with b = 1 both sides get the weighted mean. For phi 1
        // and 3, w = 0.5 and b = 0.8, pc is 2 and the two values are 1.8 and 2.2.
        fv_(f, 1) = (1.0 - s.b) * p1 + s.b * pc;
        fv_(f, 2) = (1.0 - s.b) * p2 + s.b * pc;
      });
    }
  }

  // The limiter psi of every control volume: 1, lowered face by face in
  // the domains of "2nd" and "3rd" with limiter code 1 or 2.
  void limit(const Component& c) {
    // Resetting everything keeps one component's limiter out of the next, and leaves 1 where no
    // limiter is chosen.
    std::fill(sc_.psi.begin(), sc_.psi.end(), 1.0);
    const double K = module_material::rnck;
    for (int d = 1; d <= g_.NMAT; ++d) {
      const DomainScheme& s = of(d);
      if (!s.on || (s.cnv != 2 && s.cnv != 4) || (s.limiter != 1 && s.limiter != 2)) continue;
      // Dummies are started too, because the face walk updates both sides. Without this, hi would
      // still hold the sums of the previous component.
      const auto start = [&](int i) { hi(i) = lo(i) = c.phi(i); };
      for (int i = g_.MAT_NCVIDX(d - 1) + 1; i <= g_.MAT_NCVIDX(d); ++i) start(i);
      for (int i = g_.MAT_DCIDX(d - 1) + 1; i <= g_.MAT_DCIDX(d); ++i) start(i);
      faces(d, [&](int f, int a, int b) {
        const double p1 = c.phi(a);
        const double p2 = c.phi(b);
        const auto lower = [&](int cv, double dv) {
          if (std::abs(dv) <= 1e-25) return;
          // The bounds widen as the faces are walked, so each ratio sees just the neighbours met
          // so far and the face order influences psi.
          hi(cv) = std::max({hi(cv), p1, p2});
          lo(cv) = std::min({lo(cv), p1, p2});
          const double sg = dv >= 0.0 ? 1.0 : -1.0;
          const double p = c.phi(cv);
          // For dv >= 0 this picks hi - p, otherwise p - lo. It cannot be negative, since both
          // bounds started at p.
          const double D = std::max((hi(cv) - p) * sg, (lo(cv) - p) * sg);
          const double Dd = std::abs(D * dv);
          double r = 1.0;
          if (s.limiter == 1) {
            const double eps2 = K * K * K * g_.CVVOLM(cv);
            // With eps2 negligible, D = 1 and dv = 2 give 5/11, so the limited step is 0.91 and
            // stays within D. The eps2 term pulls the ratio towards 1 where the differences are
            // small for the size of the control volume.
            r = (D * D + 2.0 * Dd + eps2) / (D * D + 2.0 * dv * dv + Dd + eps2 + 1e-25);
          } else {
            r = (2.0 * Dd + 0.001 * K) / (0.001 * K + dv * dv + D * D);
          }
          // The ratio can exceed 1 for a small dv; as psi starts at 1, the minimum also caps it
          // there.
          psi(cv) = std::min(psi(cv), r);
        };
        lower(a, slope(c, f, a));
        lower(b, slope(c, f, b));
      });
    }
  }

  // "2nd" and "3rd" face values.
  void reconstruct(const Component& c) {
    constexpr double kappa = 0.3333;
    for (int d = 1; d <= g_.NMAT; ++d) {
      const DomainScheme& s = of(d);
      if (!s.on || (s.cnv != 2 && s.cnv != 4)) continue;
      faces(d, [&](int f, int a, int b) {
        const double p1 = c.phi(a);
        const double p2 = c.phi(b);
        const double s1 = psi(a);
        const double s2 = psi(b);
        if (s.cnv == 2) {
          fv_(f, 1) = p1 + s1 * slope(c, f, a);
          fv_(f, 2) = p2 + s2 * slope(c, f, b);
          return;
        }
        double g1 = 0.0, g2 = 0.0;
        for (int k = 1; k <= 3; ++k) {
          const double e = g_.CVCENT(k, b) - g_.CVCENT(k, a);
          g1 += c.grad(a, k, c.comp) * e;
          g2 += c.grad(b, k, c.comp) * e;
        }
        const double dp = p2 - p1;
        // With psi = 1 and a linear field g1 equals dp, so both sides give the midpoint: phi 1 and
        // 3 yield 2 twice. With psi = 0 each side falls back to its own control volume.
        fv_(f, 1) = p1 + 0.5 * s1 * (kappa * s1 * dp + (1.0 - kappa * s1) * g1);
        fv_(f, 2) = p2 - 0.5 * s2 * ((1.0 - kappa * s2) * g2 + kappa * s2 * dp);
      });
    }
  }

  // Boundary faces of the computed fluid domains: "c2d" plain values,
  // "2nd" and "3rd" the dummy's own value on its side.
  void boundary_faces(const Component& c) {
    using namespace module_boundary;
    for (int nb = 1; nb <= NBCDOM; ++nb) {
      const DomainScheme& s = of(BC_MATIDX(nb, 1));
      // "1st" is skipped because its face values already are the plain ones.
      if (!s.on || s.cnv == 1) continue;
      for (int k = BC_SSFIDX(nb - 1) + 1; k <= BC_SSFIDX(nb); ++k) {
        const int f = g_.LBC_SSF(k);
        if (s.cnv == 3) fv_(f, 1) = c.phi(g_.LVEDGE(1, f));
        // For "2nd" and "3rd" the inner side keeps its reconstructed value; only the dummy's side
        // is replaced, so inflow brings in exactly what the dummy holds.
        fv_(f, 2) = c.phi(g_.LVEDGE(2, f));
      }
    }
  }

  // rhs(i) -= sum over the faces of m_up (phi_f - phi_i), the upwind side
  // by the sign of m: a uniform field adds exactly nothing.
  void add_terms(const Component& c) {
    // The bounds are no longer needed once psi is known, so hi now collects the sums and is
    // cleared in full, dummies included.
    std::vector<double>& sum = sc_.hi;
    std::fill(sum.begin(), sum.end(), 0.0);
    for (int d = 1; d <= g_.NMAT; ++d) {
      if (!of(d).on) continue;
      faces(d, [&](int f, int a, int b) {
        const double m = m_(f);
        const double out = std::max(m, 0.0);
        const double in = std::min(m, 0.0);
        const double v1 = fv_(f, 1);
        const double v2 = fv_(f, 2);
        // At most one of out and in is nonzero. With m = 2, v1 = 1.8 and phi 1 and 3, a gains 2
        // (0.8) = 1.6 and b gains -2 (1.8 - 3) = 2.4; both are later subtracted from rhs.
        hi(a) += out * (v1 - c.phi(a)) + in * (v2 - c.phi(a));
        hi(b) -= out * (v1 - c.phi(b)) + in * (v2 - c.phi(b));
      });
    }
    for (int d = 1; d <= g_.NMAT; ++d) {
      if (!of(d).on) continue;
      // Dummies have collected sums as well, but their rhs entries are left untouched.
      for (int i = g_.MAT_NCVIDX(d - 1) + 1; i <= g_.MAT_NCVIDX(d); ++i) c.rhs(i) -= hi(i);
    }
  }

  // These are references to the caller's objects, so a Convection must not outlive them.
  const std::vector<DomainScheme>& s_;
  const Geometry& g_;
  const rarr1& w_;
  rarr2& fv_;
  ccols m_;
  Scratch& sc_;
};

}  // namespace

namespace {

// The convective terms of one scalar with the domains' schemes s.
void convect(const std::vector<DomainScheme>& s, const Geometry& g, const rarr1& face_weight, rarr2& face_value,
             const rarr3& cv_grad, ccols face_massflux, ccols phi, cols rhs, int kind) {
  Scratch sc = acquire(g, "conv_term/allocation");
  Convection(s, g, face_weight, face_value, face_massflux, sc).run({phi, cv_grad, 1, rhs, kind == conv_enthalpy});
}

}  // namespace

// The caller must have filled slot 1 of cv_grad for this very phi if a computed domain uses "2nd"
// or "3rd"; nothing is recomputed here.
void conv_term_given_grad(ConvFamily family, const Geometry& g, const larr1& mat_cal, const rarr1& face_weight,
                          rarr2& face_value, const rarr3& cv_grad, ccols face_massflux, ccols phi, cols rhs,
                          int kind) {
  convect(schemes(family, g, mat_cal), g, face_weight, face_value, cv_grad, face_massflux, phi, rhs, kind);
}

void conv_term(ConvFamily family, const Geometry& g, const larr1& mat_cal, const rarr1& face_weight,
               rarr2& face_value, rarr3& cv_grad, ccols face_massflux, ccols phi, cols rhs, int kind) {
  const std::vector<DomainScheme> s = schemes(family, g, mat_cal);
  if (needs_gradient(s, g)) grad_cell(1, g, mat_cal, face_weight, phi.span(), cv_grad.span(), phi.rows());
  convect(s, g, face_weight, face_value, cv_grad, face_massflux, phi, rhs, kind);
}

void conv_term_vel(const Geometry& g, const larr1& mat_cal, const rarr1& face_weight, rarr2& face_value,
                   rarr3& cv_grad, ccols face_massflux, ccols velocity, cols rhs, ccols weight) {
  constexpr std::string_view name = "conv_term_vel/allocation";
  Scratch sc = acquire(g, name);
  // Declared outside the branch because u may become a view of it and is read until the last
  // component is done.
  std::vector<double> weighted;
  ccols u = velocity;
  if (module_Euler2ph::EULER2PH == 1) {
    const std::int64_t ld = velocity.rows();
    try {
      weighted.resize(static_cast<std::size_t>(ld * 3));
    } catch (const std::bad_alloc&) {
      error_stop(1, name);
    }
    const cols wu(weighted, ld, 3);
    for (int c = 1; c <= 3; ++c)
      for (int i = 1; i <= g.NALLCV; ++i) wu(i, c) = velocity(i, c) * weight(i);
    u = wu;
  }
  const std::vector<DomainScheme> s = schemes(ConvFamily::VV, g, mat_cal);
  // The gradient is taken of u, so in a two-phase run it belongs to the weighted components,
  // matching the values it is combined with.
  if (needs_gradient(s, g)) grad_cell(3, g, mat_cal, face_weight, u.span(), cv_grad.span(), u.rows());
  Convection conv(s, g, face_weight, face_value, face_massflux, sc);
  // Each run overwrites face_value, which on return holds the third component's values.
  for (int c = 1; c <= 3; ++c) conv.run({u.column(c), cv_grad, c, rhs.column(c), false});
}

}  // namespace solver
