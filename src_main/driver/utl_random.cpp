/*
 * Keeps one file-local stream; each draw advances it, so reordering calls changes the numbers.
 */
#include "src_main/driver/utl_random.hpp"

#include "runtime/random_stream.hpp"

namespace solver {

namespace {

runtime::RandomStream stream;

}  // namespace

void utl_random(double& r) { r = stream.next(); }

void reset_utl_random() { stream = runtime::RandomStream{}; }

}  // namespace solver
