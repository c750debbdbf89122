// The caller's storage for the values of one data item: a scalar, up to
// three list arrays (one per component) or a table, of each value type. A
// read fills, and a write takes, the fields of the item's data type only.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace gf {

template <class T>
struct Values {
  T* scalar = nullptr;
  std::array<std::span<T>, 3> list{};
  std::span<T> table{};
};

struct ItemData {
  Values<std::int32_t> i;
  Values<float> f;
  Values<double> d;

  template <class T>
  const Values<T>& of() const {
    if constexpr (std::is_same_v<T, std::int32_t>)
      return i;
    else if constexpr (std::is_same_v<T, float>)
      return f;
    else
      return d;
  }
  template <class T>
  Values<T>& of() {
    return const_cast<Values<T>&>(static_cast<const ItemData&>(*this).of<T>());
  }
};

}  // namespace gf
