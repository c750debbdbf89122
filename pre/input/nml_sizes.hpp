// The sizes group: allocation sizes of the grid arrays and the numbers of
// cells, vertices and chemical species the grid and the species groups
// must have. Read by the preprocessor only.
#pragma once

// Reads the sizes group (mandatory) from the control-file unit and checks
// it; all messages on the error unit. The eight values are written only
// when every check passes. ierr 0, or 1 after the faults' lines and
// "(nml_sizes)". No once-only guard.
void nml_sizes(int ifli, int lunit, int eunit, int& MCELL, int& MVRTX, int& MFACE, int& MEDGE, int& MSSFBC,
               int& NCELL, int& NVRTX, int& NCOMP, int& ierr);
