#include "pre/lists/lists.hpp"

namespace pre {

// mode 0: #{(i, j): a(i) = b(j)} = n; mode > 0: a(i) = b(s + i - 1) for
// some s; mode < 0: a(i) = b(s - i + 1) for some s (indices cyclic in 1..n).
int match_face_vertices(const Face4& a, const Face4& b, int mode) {
  const int n = corners(a);
  if (corners(b) != n) return 0;
  if (mode == 0) {
    int pairs = 0;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) pairs += a[static_cast<std::size_t>(i)] == b[static_cast<std::size_t>(j)];
    return pairs == n ? 1 : 0;
  }
  const int step = mode > 0 ? 1 : n - 1;
  for (int s = 0; s < n; ++s) {
    bool same = true;
    for (int i = 0; i < n && same; ++i)
      same = a[static_cast<std::size_t>(i)] == b[static_cast<std::size_t>((s + step * i) % n)];
    if (same) return 1;
  }
  return 0;
}

int count_shared_vertices(const std::array<std::int32_t, 2>& a, const std::array<std::int32_t, 2>& b, int mode) {
  if (mode != 0) return 0;
  return (a[0] == b[0]) + (a[0] == b[1]) + (a[1] == b[0]) + (a[1] == b[1]);
}

}  // namespace pre
