// What every fuzz target shares: a working directory of its own, muted
// console and error output, the input written as a file, and a call run the
// way a program's top runs it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/stop.hpp"

namespace fuzz {

// Once per process, from LLVMFuzzerInitialize: a fresh working directory
// (removed at exit) and the console and standard-error units writing
// nowhere (unless the environment sets KSTRV_FUZZ_VERBOSE, to see what the
// readers say about an input). The fuzzer's arguments that name files or
// folders are made absolute first, so that they still name them there.
void set_up(int* argc, char*** argv);
// Every unit disconnected and both console units muted again.
void reset_units();
// Writes the bytes as a file of the working directory.
void write_file(const std::string& name, std::string_view bytes);
inline std::string_view bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Runs one reader call: a stop is a reader's failure road and ends the call.
// Anything else escapes, as it would escape a reader in a program: that is
// the fault the fuzzer looks for.
template <class F>
void run(F&& call) {
  try {
    call();
  } catch (const runtime::StopRequest&) {
  }
}

}  // namespace fuzz
