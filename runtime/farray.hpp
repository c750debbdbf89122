// Grid and field arrays with Fortran-style lower bounds and column-major
// storage: a(i, j) and a(i + 1, j) are neighbours in memory. Extents are
// 64-bit. Every index is checked in the checked build.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

namespace runtime {

// An inclusive index range. The default 1:0 is empty, and a hi below lo counts as extent 0, not as
// an error. A single number n converts implicitly to 1:n, so allocate(5, bounds(0, 3)) gives 5 by
// 4 elements.
struct bounds {
  std::int64_t lo = 1;
  std::int64_t hi = 0;
  constexpr bounds() = default;
  constexpr bounds(std::int64_t hi_) : lo(1), hi(hi_) {}  // NOLINT: 1..n like a Fortran extent
  constexpr bounds(std::int64_t lo_, std::int64_t hi_) : lo(lo_), hi(hi_) {}
  constexpr std::int64_t extent() const { return hi >= lo ? hi - lo + 1 : 0; }
};

[[noreturn]] inline void farray_index_fault(int dim, std::int64_t i, bounds b) {
  std::fprintf(stderr, "array index fault: dimension %d index %lld outside %lld:%lld\n", dim,
               static_cast<long long>(i), static_cast<long long>(b.lo), static_cast<long long>(b.hi));
  std::abort();
}

// The bounds and the storage are set together by allocate, and offset relies on that match to turn
// indices into a position in the one flat vector.
template <class T, int R>
class farray {
  static_assert(R >= 1 && R <= 4, "farray rank 1 to 4");

 public:
  farray() { b_.fill(bounds{}); }
  template <class... B>
    requires(sizeof...(B) == R)
  explicit farray(B... b) { allocate(bounds(b)...); }

  // (Re)allocates with the given bounds; every element is value-initialised.
  template <class... B>
    requires(sizeof...(B) == R)
  void allocate(B... b) {
    // Earlier contents are lost even when the shape stays the same. One empty dimension makes the
    // product, and so the storage, zero.
    b_ = {bounds(b)...};
    std::int64_t n = 1;
    for (const bounds& x : b_) n *= x.extent();
    v_.assign(static_cast<std::size_t>(n), T{});
  }
  // Resetting the bounds to 1:0 keeps them in step with the emptied storage, so the checked build
  // stops any later element access.
  void deallocate() { v_.clear(); v_.shrink_to_fit(); b_.fill(bounds{}); }

  template <class... I>
    requires(sizeof...(I) == R)
  T& operator()(I... i) { return v_[offset({static_cast<std::int64_t>(i)...})]; }
  template <class... I>
    requires(sizeof...(I) == R)
  const T& operator()(I... i) const { return v_[offset({static_cast<std::int64_t>(i)...})]; }

  // Dimensions are numbered from 1, so d must lie in 1 to R for these three queries.
  std::int64_t lbound(int d) const { return b_[static_cast<std::size_t>(d - 1)].lo; }
  std::int64_t ubound(int d) const { return b_[static_cast<std::size_t>(d - 1)].hi; }
  std::int64_t extent(int d) const { return b_[static_cast<std::size_t>(d - 1)].extent(); }
  std::int64_t size() const { return static_cast<std::int64_t>(v_.size()); }
  bool empty() const { return v_.empty(); }

  T* data() { return v_.data(); }
  const T* data() const { return v_.data(); }
  std::span<T> span() { return v_; }
  std::span<const T> span() const { return v_; }
  void fill(const T& x) { std::fill(v_.begin(), v_.end(), x); }

 private:
  // The first index varies fastest, as each stride is the product of the extents before it. With
  // bounds 1:3 and 0:4, a(2, 1) lies at (2 - 1) * 1 + (1 - 0) * 3 = 4.
  std::size_t offset(const std::array<std::int64_t, R>& idx) const {
    std::int64_t off = 0;
    std::int64_t stride = 1;
    for (int d = 0; d < R; ++d) {
      const bounds& b = b_[static_cast<std::size_t>(d)];
#ifdef KSTRV_CHECKED
      // Each dimension is tested by itself because a wrong index can still give an offset inside
      // the storage: with bounds 1:3 and 0:4, a(4, 0) gives 3, the place of a(1, 1).
      if (idx[static_cast<std::size_t>(d)] < b.lo || idx[static_cast<std::size_t>(d)] > b.hi)
        farray_index_fault(d + 1, idx[static_cast<std::size_t>(d)], b);
#endif
      off += (idx[static_cast<std::size_t>(d)] - b.lo) * stride;
      stride *= b.extent();
    }
    return static_cast<std::size_t>(off);
  }

  std::array<bounds, R> b_;
  std::vector<T> v_;
};

}  // namespace runtime
