// Program stops. A stop unwinds to run_program, which flushes and closes
// every unit and returns the exit status; nothing below main catches it.
#pragma once

#include <string_view>

namespace runtime {

struct StopRequest {
  int status;
};

// "STOP N" on standard error; exit status N mod 256.
[[noreturn]] void stop(int code);
// "STOP " and the text on standard error.
[[noreturn]] void stop_text(std::string_view text, int status);
// No text.
[[noreturn]] void stop_plain(int status);

// Runs a program body; returns the exit status of a stop or of the body.
template <class F>
int run_program(F&& body);

int finish_program(int status);

}  // namespace runtime

namespace runtime {
template <class F>
int run_program(F&& body) {
  int status = 0;
  try {
    status = body();
  } catch (const StopRequest& s) {
    status = s.status;
  }
  return finish_program(status);
}
}  // namespace runtime
