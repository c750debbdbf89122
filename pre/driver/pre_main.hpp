// The preprocessor's stage driver.
#pragma once

// Allocates the grid arrays from the sizes, reads and scales the grid and
// runs the stages in order, each announced on the message unit; with the
// hpc group's NCPU 2 or more it goes on with the partitioning stage. ierr
// 0, or 1 after a stage's lines and "(pre_main)" on the error unit. A
// failed allocation stops with "stop at allocating " and the array's name.
void pre_main(const int& MCELL, const int& MVRTX, const int& MFACE, const int& MEDGE, const int& MSSFBC,
              const int& NCELL, const int& NVRTX, const int& NCOMP, const int& NRANS, int& ierr);
