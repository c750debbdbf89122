// The suite's pseudo-random numbers, uniform in (0, 1): x <- 1899 x mod 2^23
// from x = 1, r = x / 2^23. x is held as high * 4096 + low (11 and 12 bits)
// so that every product stays below 2^23; it stays odd, so r is never 0 or
// 1, and the sequence repeats after 2^21 values.
#pragma once

#include <cstdint>

namespace runtime {

class RandomStream {
 public:
  double next() {
    const std::int32_t a = 1899 * low_;
    const std::int32_t low = a % 4096;
    const std::int32_t carry = (a - low) / 4096;
    high_ = (1899 * high_ + carry) % 2048;
    low_ = low;
    return static_cast<double>(high_ * 4096 + low_) / 8388608.0;
  }

 private:
  static constexpr std::int32_t seed = 1;
  std::int32_t low_ = seed % 4096;
  std::int32_t high_ = seed / 4096;
};

}  // namespace runtime
