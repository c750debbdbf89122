// The converter's road before the grid: the completeness of the options
// and the existence of the grid files of each layout.
#include <gtest/gtest.h>

#include <functional>

#include "viz/road/converter_main.hpp"
#include "viz_harness.hpp"

namespace {

using namespace testing_viz;
using viz::ConverterSettings;

// Each test runs one check of the converter on settings it builds and compares two things: the
// stop status and the exact console lines. Both tests are tables of cases, with new settings for
// each case so that none inherits a name from the one before. A status of 1 means that the check
// stopped the run, -1 that it returned. The second test also depends on which files stand in the
// working directory.
class Road : public VizTest {
 protected:
  // The captured console is emptied first, so out() holds only the lines of this step.
  int run(const std::function<void()>& step) {
    clear_out();
    return stop_status(step);
  }
};

TEST_F(Road, EveryNameTheRunNeedsMustBeGiven) {
  struct Case {
    const char* name;
    std::function<void(ConverterSettings&)> set;
    bool lacks;
  };
  const auto single = [](ConverterSettings& s) {
    s.grid_name = "g";
    s.out_name = "o";
    s.result_name = "r";
  };
  // No hpc_prefix is set here, yet this set must pass while a blanked prefix must fail: the
  // settings' default prefix is relied on.
  const auto multi = [](ConverterSettings& s) {
    s.grid_name = "g";
    s.out_name = "o";
    s.mp_run = true;
    s.mesh_name = "m";
    s.bc_name = "b";
    s.cpu_result_name = "c";
  };
  // Each failing case starts from a complete set and blanks one name, so only that name can cause
  // the stop.
  const Case cases[] = {
      {"single domain", single, false},
      {"no grid", [&](ConverterSettings& s) { single(s); s.grid_name = ""; }, true},
      {"no output", [&](ConverterSettings& s) { single(s); s.out_name = ""; }, true},
      {"no result", [&](ConverterSettings& s) { single(s); s.result_name = ""; }, true},
      {"no result with -nr", [&](ConverterSettings& s) { single(s); s.result_name = ""; s.no_result = true; }, false},
      {"multi-CPU", multi, false},
      {"multi-CPU needs no single-domain result", [&](ConverterSettings& s) { multi(s); s.result_name = ""; }, false},
      {"no prefix", [&](ConverterSettings& s) { multi(s); s.hpc_prefix = ""; }, true},
      {"no mesh name", [&](ConverterSettings& s) { multi(s); s.mesh_name = ""; }, true},
      {"no boundary name", [&](ConverterSettings& s) { multi(s); s.bc_name = ""; }, true},
      {"no CPU result", [&](ConverterSettings& s) { multi(s); s.cpu_result_name = ""; }, true},
      {"no CPU result with -nr", [&](ConverterSettings& s) { multi(s); s.cpu_result_name = ""; s.no_result = true; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConverterSettings s;
    c.set(s);
    EXPECT_EQ(run([&] { viz::check_completeness(s); }), c.lacks ? 1 : -1);
    EXPECT_EQ(out(), c.lacks ? rec("Lack of option arguments.") : "");
  }
}

TEST_F(Road, TheGridFilesOfEachLayoutMustExist) {
  struct Case {
    const char* key;
    std::vector<const char*> present;
    std::string lines;  // empty: the check passes
  };
  const std::string check = rec("Check file name and path.");
  // The ST files are looked for in the order inp, vrt, cel, bnd, and only the first one missing is
  // reported: with cube.inp alone the line names cube.vrt. GF passes with no file present.
  const Case cases[] = {
      {"FV", {}, rec("Grid data file cube cannot be found.") + check},
      {"FV", {"cube"}, ""},
      {"GB", {}, rec("Grid data file cube cannot be found.") + check},
      {"SY", {}, rec("XXX filecube cannot be found.") + check},
      {"SY", {"cube"}, ""},
      {"ST", {}, rec("Tormex Input file cube.inp cannot be found.") + check},
      {"ST", {"cube.inp"}, rec("Tormex Vertex file cube.vrt cannot be found.") + check},
      {"ST", {"cube.inp", "cube.vrt"}, rec("Tormex Cell file cube.cel cannot be found.") + check},
      {"ST", {"cube.inp", "cube.vrt", "cube.cel"}, rec("Tormex Boundary file cube.bnd cannot be found.") + check},
      {"ST", {"cube.inp", "cube.vrt", "cube.cel", "cube.bnd"}, ""},
      {"GF", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " with " + std::to_string(c.present.size()) + " files");
    // A file left from the case before would satisfy the next one, as the FV case's cube would for
    // GB.
    for (const auto& f : std::filesystem::directory_iterator(".")) std::filesystem::remove(f.path());
    // Empty files are enough, since the check looks at existence and not at content.
    for (const char* f : c.present) write_file(f, "");
    ConverterSettings s;
    s.grid_name = "cube";
    s.grid_key = c.key;
    EXPECT_EQ(run([&] { viz::check_grid_files(s); }), c.lines.empty() ? -1 : 1);
    EXPECT_EQ(out(), c.lines);
  }
}

}  // namespace
