// KVR2VIZ: the result converter.
#include "runtime/stop.hpp"
#include "viz/options/read_options.hpp"
#include "viz/road/converter_main.hpp"

int main(int argc, char** argv) {
  const viz::ArgTable args = viz::fetch_arguments(argc, argv);
  // The lambda borrows args, so the table stays in main until run_program returns its status.
  return runtime::run_program([&] { return viz::KVR2VIZ(args); });
}
