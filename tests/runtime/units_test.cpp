// Output units, program stops and console answers.
#include "runtime/units.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/console.hpp"
#include "runtime/stop.hpp"

namespace {

namespace fs = std::filesystem;
namespace units = runtime::units;

// Binary mode keeps line ends as they were written, so tests can compare the exact bytes. A file
// that cannot be opened gives an empty string, not an error.
std::string file_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// On Linux, /dev/full opens normally but fails each write as if the disk were full, which lets the
// tests provoke lost data. Where it does not exist they skip.
bool have_dev_full() { return fs::exists("/dev/full"); }

// Captures the console and standard error; disconnects every unit after.
class Units : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id separates test processes running in parallel; the clock count separates tests
    // run one after another in the same process.
    dir_ = fs::temp_directory_path() /
           ("kstrv_units_" + std::to_string(::getpid()) + "_" +
            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(dir_);
    // The units receive pointers to members of this fixture, so TearDown has to call reset()
    // before the fixture and its streams are destroyed.
    units::set_console_stream(&out_);
    units::set_stderr_stream(&err_);
  }
  void TearDown() override {
    // Units go first, so that a file a test left connected is let go before its directory is
    // removed.
    units::reset();
    // The read tests install a stream local to their body, which no longer exists here; null
    // replaces the pointer so that no later test reads through it.
    runtime::console::set_input_stream(nullptr);
    fs::remove_all(dir_);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // A failed ASSERT returns from this helper only, so the calling test still runs on after it.
  void connect(int unit, const std::string& p) {
    std::string m;
    ASSERT_EQ(units::connect(unit, p, m), 0) << m;
  }
  fs::path dir_;
  std::ostringstream out_;
  std::ostringstream err_;
};

}  // namespace

TEST_F(Units, ConsoleAndStandardErrorAreCaptured) {
  units::write(units::console, " hello");
  units::write(units::stderr_unit, " trouble");
  EXPECT_EQ(out_.str(), " hello\n");
  EXPECT_EQ(err_.str(), " trouble\n");
  EXPECT_TRUE(units::connected(units::console));
  EXPECT_TRUE(units::connected(units::stderr_unit));
  EXPECT_FALSE(units::connected(12));
}

TEST_F(Units, WriteOpenLeavesTheLineForTheNextWrite) {
  units::write_open(units::console, " Answer (y/n): ");
  units::write(units::console, "y");
  units::write(units::console, "next");
  EXPECT_EQ(out_.str(), " Answer (y/n): y\nnext\n");

  const std::string p = path("open.txt");
  connect(20, p);
  // Open writes add up on one line: "a" and "b" wait without a line end until write() appends "c"
  // and ends it.
  units::write_open(20, "a");
  units::write_open(20, "b");
  units::write(20, "c");
  std::string m;
  ASSERT_TRUE(units::close(20, m)) << m;
  EXPECT_EQ(file_text(p), "abc\n");
}

TEST_F(Units, UnitsOnOnePathShareOneStream) {
  const std::string p = path("shared.txt");
  connect(10, p);
  connect(11, p);
  EXPECT_EQ(units::path_of(11), p);
  EXPECT_EQ(units::path_of(units::console), "");
  // Alternating between the units shows that they share one position in the file; two separate
  // streams would overwrite each other's lines.
  units::write(10, "one");
  units::write(11, "two");
  units::write(10, "three");
  std::string m;
  ASSERT_TRUE(units::close(10, m)) << m;
  EXPECT_FALSE(units::connected(10));
  units::write(11, "four");  // the other unit still writes after the first is closed
  ASSERT_TRUE(units::close_all(m)) << m;
  EXPECT_FALSE(units::connected(11));
  EXPECT_EQ(file_text(p), "one\ntwo\nthree\nfour\n");
}

TEST_F(Units, ConnectReplacesTheFileAndReportsFailure) {
  const std::string p = path("replace.txt");
  // The temporary stream is destroyed at the end of this statement, so the old contents are on
  // disk before connect() opens the same path.
  std::ofstream(p) << "old contents\n";
  connect(30, p);
  units::write(30, "new");
  std::string m;
  ASSERT_TRUE(units::close_all(m));
  EXPECT_EQ(file_text(p), "new\n");

  // The parent directories do not exist, so the open must fail: a positive code, a message naming
  // the path, and no unit left connected.
  const std::string bad = path("no/such/dir/x.txt");
  EXPECT_GT(units::connect(31, bad, m), 0);
  EXPECT_NE(m.find(bad), std::string::npos) << m;
  EXPECT_FALSE(units::connected(31));
}

TEST_F(Units, CloseAllReportsAFailedWrite) {
  if (!have_dev_full()) GTEST_SKIP() << "no /dev/full";
  connect(40, "/dev/full");
  // So short a text stays in the stream's buffer and write() notices nothing; the loss shows only
  // when closing flushes it.
  units::write(40, "lost");
  std::string m;
  EXPECT_FALSE(units::close_all(m));
  EXPECT_NE(m.find("/dev/full"), std::string::npos) << m;
  // A failed close still disconnects the unit.
  EXPECT_FALSE(units::connected(40));
}

TEST_F(Units, WritingToAnUnconnectedUnitStops) {
  // The stop leaves the body early and run_program turns it into its return value, so the 0 below
  // is not reached.
  EXPECT_EQ(runtime::run_program([] {
              units::write(12, "x");
              return 0;
            }),
            1);
  EXPECT_NE(err_.str().find("unit 12 is not connected"), std::string::npos) << err_.str();
}

TEST_F(Units, AWriteThatFailsAtOnceStops) {
  if (!have_dev_full()) GTEST_SKIP() << "no /dev/full";
  EXPECT_EQ(runtime::run_program([this] {
              connect(41, "/dev/full");
              units::write(41, std::string(1 << 20, 'x'));  // more than a buffer holds
              return 0;
            }),
            1);
  EXPECT_NE(err_.str().find(" ### ERR : write error on file /dev/full"), std::string::npos) << err_.str();
}

TEST_F(Units, StopWritesItsCodeAndGivesTheExitStatus) {
  struct Case {
    int code;
    int status;
  };
  // The exit status is the low eight bits of the code: 9999 = 39 * 256 + 15 gives 15, 999 = 3 *
  // 256 + 231 gives 231, 256 wraps to 0 and -1 becomes 255. The message still shows the full code.
  for (const Case c : {Case{9999, 15}, Case{999, 231}, Case{0, 0}, Case{256, 0}, Case{-1, 255}}) {
    SCOPED_TRACE(c.code);
    err_.str("");
    EXPECT_EQ(runtime::run_program([&] {
                runtime::stop(c.code);
                return 0;
              }),
              c.status);
    EXPECT_EQ(err_.str(), "STOP " + std::to_string(c.code) + "\n");
  }
  EXPECT_EQ(out_.str(), "");
}

TEST_F(Units, StopTextAndPlainStop) {
  EXPECT_EQ(runtime::run_program([] {
              // The text follows "STOP " in place of a number, and the status is passed
              // separately.
              runtime::stop_text("at x", 2);
              return 0;
            }),
            2);
  EXPECT_EQ(err_.str(), "STOP at x\n");

  err_.str("");
  EXPECT_EQ(runtime::run_program([] {
              // A plain stop writes nothing of its own, and the open console line is kept without
              // gaining a line end.
              units::write_open(units::console, "partial");
              runtime::stop_plain(3);
              return 0;
            }),
            3);
  EXPECT_EQ(err_.str(), "");
  EXPECT_EQ(out_.str(), "partial");

  // Without a stop, the body's return value is the status.
  EXPECT_EQ(runtime::run_program([] { return 4; }), 4);
}

// What a body throws besides a stop ends the program with a message and
// status 1, what was written kept and every unit closed.
TEST_F(Units, AnExceptionEndsTheProgramWithStatusOne) {
  struct Case {
    std::function<void()> raise;
    std::string message;
  };
  // The vector's length_error and the invalid_argument are reported by their what() text, the
  // first being the standard library's own wording. bad_alloc gets a fixed message, and so does
  // the int, which is no std::exception and has no text to show.
  const Case cases[] = {
      {[] { std::vector<int>(static_cast<std::size_t>(-1)); }, " ### ERR : cannot create std::vector larger than max_size()\n"},
      {[] { throw std::bad_alloc(); }, " ### ERR : not enough memory\n"},
      {[] { throw std::invalid_argument("bad format"); }, " ### ERR : bad format\n"},
      {[] { throw 7; }, " ### ERR : unexpected failure\n"},
  };
  // The cases share one file; each connect() replaces it, so "kept" appears once, not once per
  // case.
  const std::string p = path("partial.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    out_.str("");
    err_.str("");
    EXPECT_EQ(runtime::run_program([&] {
                connect(52, p);
                units::write(52, "kept");
                units::write_open(units::console, "partial");
                c.raise();
                return 0;
              }),
              1);
    EXPECT_EQ(err_.str(), c.message);
    EXPECT_EQ(out_.str(), "partial");
    EXPECT_FALSE(units::connected(52));
    EXPECT_EQ(file_text(p), "kept\n");
  }
}

// The end of the program closes every unit; data that could not be written
// turns a normal end into a failure.
TEST_F(Units, ProgramEndClosesUnitsAndReportsLostData) {
  const std::string p = path("end.txt");
  EXPECT_EQ(runtime::run_program([&] {
              connect(50, p);
              units::write(50, "kept");
              return 0;
            }),
            0);
  EXPECT_FALSE(units::connected(50));
  EXPECT_EQ(file_text(p), "kept\n");

  if (!have_dev_full()) GTEST_SKIP() << "no /dev/full";
  EXPECT_EQ(runtime::run_program([this] {
              connect(51, "/dev/full");
              // The body still returns 0 here, since the buffered text fails only when the
              // program's end closes the unit; that failure makes the status 1.
              units::write(51, "lost");
              return 0;
            }),
            1);
  EXPECT_NE(err_.str().find(" ### ERR : write error on file /dev/full"), std::string::npos) << err_.str();
}

TEST_F(Units, ReadAnswerTakesTheFirstCharacterOfALine) {
  // Six lines for six reads. An empty line answers with a blank, and so does a lone carriage
  // return, which counts as part of the line end; the blank from "  x" is that line's real first
  // character.
  std::istringstream in("yes\n\nNo thanks\r\n\r\n  x\nq");
  runtime::console::set_input_stream(&in);
  EXPECT_EQ(runtime::console::read_answer(), 'y');
  EXPECT_EQ(runtime::console::read_answer(), ' ');
  EXPECT_EQ(runtime::console::read_answer(), 'N');
  EXPECT_EQ(runtime::console::read_answer(), ' ');
  EXPECT_EQ(runtime::console::read_answer(), ' ');
  EXPECT_EQ(runtime::console::read_answer(), 'q');  // a last line without its line end
  EXPECT_EQ(out_.str(), "");
}

TEST_F(Units, ReadAnswerAtTheEndOfInputStops) {
  std::istringstream in("");
  runtime::console::set_input_stream(&in);
  EXPECT_EQ(runtime::run_program([] {
              runtime::console::read_answer();
              return 0;
            }),
            1);
  // End of input is not taken for an empty answer: it stops the program, and this message goes to
  // the console, not to standard error.
  EXPECT_EQ(out_.str(), " ### ERR : no answer on standard input\n");
  EXPECT_EQ(err_.str(), "");
}
