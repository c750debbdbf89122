// The one assertion of the viewer side: the library, Tamrix, the viewers and
// the mesh tools. A broken condition writes "Assertion failed: " and the
// condition as written on standard error and ends the program with status 1.
// It is always checked: it is these programs' only failure road.
#pragma once

[[noreturn]] void Tamrix_AssertionFailed(const char* condition);

#define TAMRIX_ASSERT(condition) \
  ((condition) ? static_cast<void>(0) : Tamrix_AssertionFailed(#condition))
