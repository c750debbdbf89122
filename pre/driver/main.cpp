// prekstrv: the preprocessor.
#include "pre/driver/pre_kestrovan.hpp"
#include "runtime/stop.hpp"

int main() { return runtime::run_program(pre_KESTROVAN); }
