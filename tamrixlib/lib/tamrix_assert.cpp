#include "tamrix_assert.hpp"

#include <cstdio>
#include <cstdlib>

void Tamrix_AssertionFailed(const char* condition) {
  std::fprintf(stderr, "Assertion failed: %s\n", condition);
  std::exit(1);  // flushes what the program wrote before
}
