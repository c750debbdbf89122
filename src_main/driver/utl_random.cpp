#include "src_main/driver/utl_random.hpp"

#include <cstdint>

namespace solver {

namespace {

// x = high * 4096 + low, split so that every product stays below 2^23.
struct RandomState {
  bool first = true;
  std::int32_t low = 0;   // 12 bits
  std::int32_t high = 0;  // 11 bits
};
RandomState state;
constexpr std::int32_t seed = 1;

}  // namespace

void utl_random(double& r) {
  if (state.first) {
    state.first = false;
    state.low = seed % 4096;
    state.high = (seed - state.low) / 4096;
  }
  const std::int32_t a = 1899 * state.low;
  const std::int32_t low = a % 4096;
  const std::int32_t carry = (a - low) / 4096;
  state.high = (1899 * state.high + carry) % 2048;
  state.low = low;
  r = static_cast<double>(state.high * 4096 + state.low) / 8388608.0;
}

void reset_utl_random() { state = RandomState{}; }

}  // namespace solver
