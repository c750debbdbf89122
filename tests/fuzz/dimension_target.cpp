// The solver's dimension file: the input is "dimen.h_serial" in the working
// directory, read as the solver reads it when it starts and again after
// its control-file pass.
#include <cstdint>

#include "fuzz_support.hpp"
#include "src_main/driver/module_dimension.hpp"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::set_up(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::reset_units();
  module_dimension::reset();
  fuzz::write_file(module_dimension::serial_file, fuzz::bytes(data, size));
  fuzz::run([] {
    module_dimension::n_size_serial(0);
    module_dimension::n_size_serial(1);
  });
  return 0;
}
