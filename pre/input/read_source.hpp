// The source-file check: a source file must be named, and must exist, when
// the control file declares source domains.
#pragma once

// ierr 0, or 1 after the fault's lines and "(read_source)" on the error
// unit. With the user source routine chosen nothing is checked. MCELL and
// NCELL are not used.
void read_source(const int& MCELL, const int& NCELL, int& ierr);
