/*
 * Empties the partitioning stage's shared tables and zeroes its counts; part calls it before the
 * first stage fills them, so nothing from an earlier run remains.
 */
#include "pre/partition/module_partition.hpp"

namespace module_partition {

void reset() {
  INODTOT = ICELTOT = 0;
  NBVINL = NBVWAL = NBVSYM = NBVOUT = NBVTCI = NBVCYC = 0;
  for (iarr2* a : {&NODE_ID, &LBVCYC, &CYC_VRTX, &CYC_CELL, &TCI_VRTX, &TCI_CELL, &NEIBPE, &NEIBPE_POS})
    a->deallocate();
  for (iarr1* a : {&ICELTYP, &LBVINL, &LBVWAL, &LBVSYM, &LBVOUT, &LBVTCI, &LOCAL_CELL_IDX, &LOCAL_CELL, &NEIBPEtot,
                   &TOTAL_NODE_IDX, &GLOBAL_NODE_ID})
    a->deallocate();
  VBVINL.deallocate();
  CYC_PAIRVRTX.deallocate();
  TCI_TRIVRTX.deallocate();
  NPART = 0;
  for (names* t : {&FNAME_MESH, &FNAME_BC, &FNAME_COMM, &FNAME_WORK, &FNAME_DIMEN, &FNAME_GEOM, &FNAME_REOD,
                   &FNAME_WALL})
    t->deallocate();
  // count_tables hands out pointers to the tables themselves, so this loop frees the 21 real
  // arrays, not copies.
  for (iarr1* t : count_tables()) t->deallocate();
  isufCYCLtot = isufPAIRtot = NCYCPAIR = NTCITRI = 0;
  CUT_FACES.clear();
}

}  // namespace module_partition
