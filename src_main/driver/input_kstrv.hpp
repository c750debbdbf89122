// The solver's control-file driver: reads every group of fort.1 once.
#pragma once

// ierr 0 when every group was read and checked, 1 after any failure.
void INPUT_KSTRV(int& ierr);
