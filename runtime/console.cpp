/*
 * Takes each answer from a replaceable stream, flushing the units before it reads.
 */
#include "console.hpp"

#include <iostream>
#include <string>

#include "stop.hpp"
#include "units.hpp"

namespace runtime::console {
namespace {
std::istream* input = &std::cin;
}

char read_answer() {
  units::flush_all();
  std::string line;
  if (!std::getline(*input, line)) {
    units::write(units::console, " ### ERR : no answer on standard input");
    stop_plain(1);
  }
  // Lines ending in CR LF keep the CR after getline; left in, an empty answer would not read as a
  // blank.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line.empty() ? ' ' : line.front();
}

// Null restores std::cin. The stream is only pointed to, so it must outlive the reads.
void set_input_stream(std::istream* s) { input = s != nullptr ? s : &std::cin; }

}  // namespace runtime::console
