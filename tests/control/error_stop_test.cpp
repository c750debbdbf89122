// The error stop: its line, then the stop each code ends with.
#include "control/error_stop.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "control/units.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace {

// Points console and error output at string streams, calls error_stop with each code in turn, and
// compares the status carried by the thrown StopRequest and the text on both streams.
class Captured : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime::units::set_console_stream(&out_);
    runtime::units::set_stderr_stream(&err_);
    // Unit 6 goes to the console, so the STOP lines are expected in out_; err_ receives only the
    // STOP 9999 of code 1.
    control::err_unit = 6;
  }
  // The units were given pointers to this fixture's streams, so they are reset before those are
  // destroyed.
  void TearDown() override { runtime::units::reset(); }
  int status_of(int code) {
    try {
      // The trailing blanks are deliberate: the expected lines end right after read_geom.
      error_stop(code, "read_geom   ");
    } catch (const runtime::StopRequest& s) {
      return s.status;
    }
    // Reached only if nothing was thrown; no case expects -1, so a missing stop fails.
    return -1;
  }
  std::ostringstream out_, err_;
};

TEST_F(Captured, ErrorStopCodes) {
  struct Case {
    int code;
    int status;
    const char* out;
    const char* err;
  } cases[] = {
      {1, 15, " STOP Subroutine name: read_geom\n", "STOP 9999\n"},
      {0, 0, " STOP Subroutine name: read_geom\n", ""},
      {2, 1, " STOP Subroutine name: read_geom\n STOP ERROR CODE NO.=            2  MY_RANK=            0\n", ""},
  };
  for (const Case& c : cases) {
    // Both streams accumulate, so each case starts by emptying them.
    out_.str("");
    err_.str("");
    EXPECT_EQ(status_of(c.code), c.status) << c.code;
    EXPECT_EQ(out_.str(), c.out) << c.code;
    EXPECT_EQ(err_.str(), c.err) << c.code;
  }
}

}  // namespace
