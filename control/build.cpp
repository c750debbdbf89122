/*
 * Holds the program-wide build switch, which is solver until set_build changes it.
 */
#include "build.hpp"

namespace control {
namespace {
Build current = Build::solver;
}

Build build() { return current; }
void set_build(Build b) { current = b; }

}  // namespace control
