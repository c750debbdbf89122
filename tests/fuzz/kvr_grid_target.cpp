// The KVR-Grid file: the input after its two size bytes is the file of the
// key "kvrgrid", read by the grid input stage ("GF").
#include <cstdint>

#include "fuzz_support.hpp"
#include "grid_setup.hpp"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::set_up(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view grid = fuzz::set_up_grid(fuzz::bytes(data, size), "GF", {{"kvrgrid", "grid.kvr"}});
  fuzz::write_file("grid.kvr", grid);
  fuzz::read_grid();
  return 0;
}
