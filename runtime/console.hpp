// One-character answers read from the console.
#pragma once

#include <iosfwd>

namespace runtime::console {

// Reads one line of console input and returns its first character (a blank
// for an empty line). At the end of input it writes
// " ### ERR : no answer on standard input" on the console and stops with
// status 1; it never waits for more.
char read_answer();

// Where answers are read from (tests supply their own).
void set_input_stream(std::istream* s);

}  // namespace runtime::console
