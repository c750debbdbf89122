// The hooks delivered empty: the second phase's initial field and the mass
// and heat sources. Each returns at once and changes nothing.
#include "src_main/user/user_hooks.hpp"

namespace solver {

void usr_initial0(int, int, int, int, int, double, double, double, double, double, double, double&, double&, double&,
                  double&, std::span<double>, double&) {}
void usr_source(double, int, int, int, int, int, double, double, double, double, double, double,
                std::span<const double>, double, double&, double&, double&, double&, double&, std::span<double>) {}
void usr_hyssrc(double, int, int, int, int, int, double, double, double, double, std::span<const double>, double&,
                double&) {}

}  // namespace solver
