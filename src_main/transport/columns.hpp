// Columns of a field handed to a transport routine: column k holds rows
// 1..ld of the storage from entry (k - 1) ld on, so one time level of a
// field, the species columns of a table or a lent scratch array pass alike.
// Indices are checked in the checked build.
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>

#include "runtime/farray.hpp"

namespace solver {

template <class T>
class columns {
 public:
  columns(std::span<T> storage, std::int64_t ld, std::int64_t ncol) : s_(storage), ld_(ld), n_(ncol) {
#ifdef KSTRV_CHECKED
    const auto size = static_cast<std::int64_t>(s_.size());
    if (ld_ * n_ > size) runtime::farray_index_fault(2, ld_ * n_, {1, size});
#endif
  }
  // A read-only view of a writable one.
  operator columns<const T>() const  // NOLINT: as an array passes to a read-only argument
    requires(!std::is_const_v<T>)
  {
    return {s_, ld_, n_};
  }

  T& operator()(std::int64_t i, std::int64_t k = 1) const {
#ifdef KSTRV_CHECKED
    if (i < 1 || i > ld_) runtime::farray_index_fault(1, i, {1, ld_});
    if (k < 1 || k > n_) runtime::farray_index_fault(2, k, {1, n_});
#endif
    return s_[static_cast<std::size_t>(i - 1 + (k - 1) * ld_)];
  }
  std::int64_t rows() const { return ld_; }
  std::int64_t cols() const { return n_; }
  // The ld x ncol entries the columns cover.
  std::span<T> span() const { return s_.first(static_cast<std::size_t>(ld_ * n_)); }
  // Column k alone.
  columns column(std::int64_t k) const {
    return {s_.subspan(static_cast<std::size_t>((k - 1) * ld_), static_cast<std::size_t>(ld_)), ld_, 1};
  }

 private:
  std::span<T> s_;
  std::int64_t ld_;
  std::int64_t n_;
};

using cols = columns<double>;
using ccols = columns<const double>;

// A one-dimensional array as one column.
template <class A>
auto whole(A& a) {
  using V = std::remove_reference_t<decltype(*a.data())>;
  return columns<V>(a.span(), a.extent(1), a.size() / (a.extent(1) > 0 ? a.extent(1) : 1));
}
// Time level l of a field (MXALLCV, 2): one column.
template <class A>
  requires(requires(A& a) { a(1, 1); } && !requires(A& a) { a(1, 1, 1); })
auto level(A& a, int l = 1) {
  using V = std::remove_reference_t<decltype(*a.data())>;
  const std::int64_t ld = a.extent(1);
  return columns<V>(a.span().subspan(static_cast<std::size_t>((l - 1) * ld), static_cast<std::size_t>(ld)), ld, 1);
}
// Time level l of a field (MXALLCV, n, 2): its n columns.
template <class A>
  requires(requires(A& a) { a(1, 1, 1); })
auto level(A& a, int l = 1) {
  using V = std::remove_reference_t<decltype(*a.data())>;
  const std::int64_t ld = a.extent(1);
  const std::int64_t n = a.extent(2);
  return columns<V>(a.span().subspan(static_cast<std::size_t>((l - 1) * ld * n), static_cast<std::size_t>(ld * n)),
                    ld, n);
}

}  // namespace solver
