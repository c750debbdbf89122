// Stand-ins for the linear solvers not built yet: each returns at once and
// sets no error flag.
#include "src_main/linear/linear_solvers.hpp"

namespace solver {

void allocate_linear_system(const Geometry&) {}
void solve_cnvdif(bool, int, int, char, const Geometry&, const larr1&, const iarr1&, const rarr2&, const rarr2&,
                  const rarr2&, const rarr1&, const rarr1&, const rarr1&, rarr2&, std::span<std::int32_t>,
                  std::span<double>, std::span<double>, int, int&) {}
void solve_poisson(int, double, const Geometry&, const larr1&, const iarr1&, const iarr1&, const iarr1&,
                   const rarr1&, rarr1&, int&, double&, double&, int&) {}

}  // namespace solver
