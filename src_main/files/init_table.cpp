/*
 * Sizes the table by domain, species and scalar count, then fills only the columns whose default
 * is not 0.
 */
#include "src_main/files/init_table.hpp"

#include <algorithm>

namespace solver {

void preset_init_table(int nmat, int ncomp, int nrans, InitTable& t) {
  const int n = std::max(nmat, 1);
  for (rarr1* a : {&t.T, &t.P, &t.U, &t.V, &t.W, &t.DENS, &t.T2, &t.U2, &t.V2, &t.W2, &t.DENS2}) a->allocate(n);
  t.YS.allocate(n, std::max(ncomp, 1));
  t.YS2.allocate(n, std::max(ncomp, 1));
  t.VSGM.allocate(n, 2);
  t.AKS.allocate(n, std::max(nrans, 1));
  // P, the velocities, VSGM and AKS get no fill below, so their 0 rests on allocate.
  for (rarr1* a : {&t.T, &t.T2}) a->fill(300.0);
  for (rarr1* a : {&t.DENS, &t.DENS2}) a->fill(1.0);
  t.YS.fill(1.0);
  t.YS2.fill(1.0);
}

}  // namespace solver
