// prekstrv: the preprocessor.
#include "pre/pre_kestrovan.hpp"
#include "runtime/stop.hpp"

int main() { return runtime::run_program(pre_KESTROVAN); }
