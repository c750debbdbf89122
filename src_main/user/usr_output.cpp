// The output hooks of the end of a run, delivered empty. They stand apart
// from the other hooks so that a program can bring its own pair alone.
#include "src_main/user/user_hooks.hpp"

namespace solver {

void usr_step(int, double, double, int, int, int, int, int, std::span<const std::int32_t>, std::span<double>,
              std::span<double>, std::span<double>, std::span<double>, std::span<double>, std::span<double>,
              std::span<double>) {}
void usr_final(int, int, int, int, double, double, std::span<const std::int32_t>, std::span<double>,
               std::span<double>, std::span<double>, std::span<double>, std::span<double>, std::span<double>,
               std::span<double>, std::span<double>) {}

}  // namespace solver
