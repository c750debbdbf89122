/*
 * Sets and reads the one tolerance shared by the whole program.
 */
#include "tamrix_base.hpp"

void Tamrix_SetTolerance(double tolerance) { tamrix_base::Tolerance = tolerance; }

double Tamrix_GetTolerance() { return tamrix_base::Tolerance; }
