// The hooks as delivered until their own bodies are built: each returns at
// once and changes nothing.
#include "src_main/user/user_hooks.hpp"

namespace solver {

// The values passed in by reference stay as the caller set them, so the start field is kept.
void usr_initial(int, int, int, int, int, double, double, double, double, double, double, double&, double&, double&,
                 double&, double&, std::span<double>, double&, std::span<double>) {}
// The second phase likewise keeps its start values.
void usr_initial0(int, int, int, int, int, double, double, double, double, double, double, double&, double&, double&,
                  double&, std::span<double>, double&) {}
// su, sv and sw stay at the zeros user_momentum_sources presets, so vel_src gains nothing.
void usr_velsrc(double, int, int, int, int, double, double, double, double, double&, double&, double&, double) {}
// The mass rate stays at its preset 0, which the caller treats as added mass: zero times the
// velocity goes into vel_src and timecoef is not written.
void usr_source(double, int, int, int, int, int, double, double, double, double, double, double,
                std::span<const double>, double, double&, double&, double&, double&, double&, std::span<double>) {}
// T and q keep the values they came with.
void usr_hyssrc(double, int, int, int, int, int, double, double, double, double, std::span<const double>, double&,
                double&) {}
void usr_step(int, double, double, int, int, int, int, int, std::span<const std::int32_t>, std::span<double>,
              std::span<double>, std::span<double>, std::span<double>, std::span<double>, std::span<double>,
              std::span<double>) {}
void usr_final(int, int, int, int, double, double, std::span<const std::int32_t>, std::span<double>,
               std::span<double>, std::span<double>, std::span<double>, std::span<double>, std::span<double>,
               std::span<double>, std::span<double>) {}

}  // namespace solver
