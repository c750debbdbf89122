// The preprocessor's control-file pass: every group of fort.1, read by the
// group readers in a fixed order.
#pragma once

// Opens fort.1 on unit 1 (kept open for the partitioning stage's later
// read) and calls the readers in order, each followed by a test of the
// error flag. Returns only when every group was read without fault; at the
// first failure writes "(pre_namelist_admin)" on the error unit and stops
// with the text "at pre_namelist_admin" (status 1). The sizes group gives
// MCELL to NCOMP; the model and scalar groups give NRANS.
void pre_namelist_admin(int& MCELL, int& MVRTX, int& MFACE, int& MEDGE, int& MSSFBC, int& NCELL, int& NVRTX,
                        int& NCOMP, int& NRANS, int& ierr);
