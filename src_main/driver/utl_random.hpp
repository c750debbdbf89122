// The solver's one stream of pseudo-random numbers, uniform in (0, 1):
// x <- 1899 x mod 2^23 from x = 1, r = x / 2^23. The boundary values, the
// initial field and the user routines all draw from it, in call order, so
// a run repeats exactly. x stays odd, so r is never 0 or 1; the sequence
// repeats after 2^21 values.
#pragma once

namespace solver {

// Sets r to the next number of the stream.
void utl_random(double& r);

// The stream starts again from its seed (tests).
void reset_utl_random();

}  // namespace solver
