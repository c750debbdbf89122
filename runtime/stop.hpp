// Program stops. A stop unwinds to run_program, which flushes and closes
// every unit and returns the exit status; nothing below main catches it.
// Anything else a program body throws ends it there too, with a message on
// standard error and status 1, never an abort.
#pragma once

#include <exception>
#include <new>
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
// " ### ERR : " and the text on standard error; returns status 1.
int failed_program(std::string_view what);

}  // namespace runtime

namespace runtime {
template <class F>
int run_program(F&& body) {
  int status = 0;
  try {
    status = body();
  } catch (const StopRequest& s) {
    status = s.status;
  } catch (const std::bad_alloc&) {
    status = failed_program("not enough memory");
  } catch (const std::exception& e) {
    status = failed_program(e.what());
  } catch (...) {
    status = failed_program("unexpected failure");
  }
  return finish_program(status);
}
}  // namespace runtime
