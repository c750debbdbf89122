// The Tormex grid files: the input after its two size bytes holds the
// vertex, cell and boundary files in this order, parted by lines "%%" (a
// missing one is empty), read by the grid input stage.
#include <array>
#include <cstdint>
#include <string>

#include "fuzz_support.hpp"
#include "grid_setup.hpp"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::set_up(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view rest = fuzz::set_up_grid(
      fuzz::bytes(data, size), "SC", {{"scVrt", "grid.vrt"}, {"scCel", "grid.cel"}, {"scBnd", "grid.bnd"}});
  std::array<std::string, 3> files;
  std::size_t k = 0;
  for (std::size_t at = 0; at < rest.size();) {
    const std::size_t nl = rest.find('\n', at);
    const std::string_view line = rest.substr(at, nl == std::string_view::npos ? nl : nl - at + 1);
    at += line.size();
    if (k < 2 && (line == "%%\n" || line == "%%")) {
      ++k;
      continue;
    }
    files[k] += line;
  }
  fuzz::write_file("grid.vrt", files[0]);
  fuzz::write_file("grid.cel", files[1]);
  fuzz::write_file("grid.bnd", files[2]);
  fuzz::read_grid();
  return 0;
}
