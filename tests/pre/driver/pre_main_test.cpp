// The stage driver's road: the stage lines and calls in order on the serial
// and the parallel road, the grid scaling, and the failure road after every
// tested stage.
#include "pre/driver/pre_main.hpp"

#include <functional>

#include "pre/driver/banner.hpp"
#include "pre/pre_harness.hpp"
#include "stage_fakes.hpp"

namespace {

using testing_pre::Fail;
using testing_pre::Mark;
namespace n = testing_pre;

void log(const std::string& s) { runtime::units::list(control::log_unit, s); }

// The grid input: one hexahedron of material 1, given in millimetres.
void hexahedron(const GridSizes&, const GridCounts&, GridArrays& g, int&) {
  log("<pre_read_griddata>");
  // The bits of v - 1 give the corner: v = 2 is (1000, 0, 0), v = 4 is (1000, 1000, 0) and v = 8
  // is (1000, 1000, 1000).
  for (int v = 1; v <= 8; ++v) {
    g.cord(1, v) = 1000.0 * ((v - 1) & 1);
    g.cord(2, v) = 1000.0 * (((v - 1) >> 1) & 1);
    g.cord(3, v) = 1000.0 * (((v - 1) >> 2) & 1);
    g.lvcell(v, 1) = v;
  }
  g.lacell(1) = 1;
}

// The metric stage sets NMAT; its marker shows the time increment and the mode.
void metric(const GridSizes&, GridCounts& c, GridArrays&, double, double dt, int mode, int&) {
  // A later write_dimen marker with nmat=3 shows that this count reached it through the driver's
  // record.
  c.NMAT = 3;
  log("<metric_admin dt=" + std::to_string(dt) + " mode=" + std::to_string(mode) + ">");
}
// Called once with mode 0 for the serial mesh and, with several CPUs, again with mode -1 after the
// partition; the printed counts tell the two calls apart.
void dimen(const GridCounts& c, int ncpu, int mode) {
  log("<write_dimen ncell=" + std::to_string(c.NCELL) + " nmat=" + std::to_string(c.NMAT) +
      " nbctot=" + std::to_string(c.NBCTOT) + " ncpu=" + std::to_string(ncpu) + " mode=" + std::to_string(mode) +
      ">");
}
// part overwrites the counts with a CPU's; hpc_dimen_max takes the largest.
void partition(const GridSizes&, GridCounts& c, GridArrays&, double, int&) {
  c.NCELL = 77;
  // Neither this 9 nor the 11 set by dimen_max appears in the last write_dimen marker: it shows
  // nmat=3, so the driver puts the serial value back after both calls.
  c.NMAT = 9;
  log("<part>");
}
void dimen_max(GridCounts& c) {
  c.NMAT = 11;
  // Unlike NMAT, this value is kept and shows up as nbctot=5.
  c.NBCTOT = 5;
  log("<hpc_dimen_max ncell=" + std::to_string(c.NCELL) + ">");
}

class StageDriver : public testing_pre::PreTest {
 protected:
  void SetUp() override {
    PreTest::SetUp();
    install_fakes();
  }
  static void install_fakes() {
    // Fills every slot of the table, so it must come before the five assignments below or it would
    // overwrite them.
    testing_pre::mark_every_stage();
    pre::stages.pre_read_griddata = &hexahedron;
    pre::stages.metric_admin = &metric;
    pre::stages.write_dimen = &dimen;
    pre::stages.part = &partition;
    pre::stages.hpc_dimen_max = &dimen_max;
  }
  int run() {
    // Capacities are larger than the counts below, so a test can tell which of the two sizes an
    // array.
    const pre::GridSizes s{.MCELL = 2, .MVRTX = 10, .MFACE = 20, .MEDGE = 30, .MSSFBC = 6};
    pre::GridCounts c;
    // One cell and eight vertices, matching what hexahedron fills in.
    c.NCELL = 1;
    c.NVRTX = 8;
    c.NCOMP = 1;
    c.NRANS = 2;
    // Starts at -1 so that a result of 0 proves the driver set the flag itself.
    int ierr = -1;
    pre_main(s, c, ierr);
    return ierr;
  }
};

// A listed record comes out with one leading blank and a newline.
std::string line(const std::string& s) { return " " + s + "\n"; }

// Builds the expected output up to the first write_dimen call. That part is the same for any CPU
// count except for the LIST PAIR step and the ncpu value in the last marker.
std::string serial_road(int ncpu) {
  std::string s = "\n\n" + pre::rule_line() + "\n" + pre::title_line(" LIST SERIAL CPU MESH ") + "\n" +
                  pre::rule_line() + "\n" + line("    ###    Initialing... Please wait.") + line("<pre_read_griddata>");
  const char* stages[][2] = {{"    ###    LIST FACE ... ", "<list_face>"},
                             {"    ###    LIST FACEPR ...", "<list_facepr>"},
                             {"    ###    LIST FACEBC ...", "<list_facebc>"},
                             {"    ###    LIST FACEIN ...", "<list_facein>"},
                             {"    ###    LIST EDGE ...", "<LIST_EDGE>"},
                             {"    ###    LIST FACECHK ...", "<list_facechk>"},
                             {"    ###    BC CHECK ...", "<bc_check>"},
                             {"    ###    LIST SOLID ...", "<list_solid>"},
                             {"    ###    LIST FLUID ...", "<list_fluid>"},
                             {"    ###    MAKE METRIC ......", "<metric_admin dt=-1.000000 mode=0>"}};
  for (const auto& st : stages) s += line(st[0]) + line(st[1]);
  if (ncpu > 1) s += line("    ###    LIST PAIR ......") + line("<list_pair>");
  // Here the lines and calls are not paired: both headings are printed before list_touch_inlet and
  // count_bc_faces run.
  s += line("    ###    LIST TOUCH_INLET ...") + line("    ###    LIST FLUID/SOLID INTERFACE ...") +
       line("<list_touch_inlet>") + line("<count_bc_faces>") + line("    ###    READ_INITIAL...") +
       line("<read_initial>") + line("    ###    READ_SOURCE...") + line("<read_source>") +
       line("<list_wall_distance>") + line("<list_output_geom>") + pre::rule_line() + "\n" +
       line("<write_dimen ncell=1 nmat=3 nbctot=0 ncpu=" + std::to_string(ncpu) + " mode=0>");
  return s;
}

TEST_F(StageDriver, SerialRoadPrintsEveryStageLineInOrder) {
  module_io::GDSCALE = 0.001;
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(out(), serial_road(1));
  EXPECT_EQ(err(), "");
  // The grid stays in the driver's arrays, scaled to metres.
  EXPECT_EQ(pre::grid.cord(1, 2), 1.0);
  EXPECT_EQ(pre::grid.cord(3, 8), 1.0);
  EXPECT_EQ(pre::grid.cord(2, 1), 0.0);
  EXPECT_EQ(pre::grid.lvcell(8, 1), 8);
  EXPECT_EQ(pre::grid.lacell(1), 1);
  // The extents follow the capacities MVRTX = 10 and MFACE = 20, not the 8 vertices in use.
  EXPECT_EQ(pre::grid.cord.extent(2), 10);
  EXPECT_EQ(pre::grid.LEFACE.extent(2), 20);
  EXPECT_EQ(pre::counts.NMAT, 3);
}

TEST_F(StageDriver, ParallelRoadPartitionsAndWritesTheLargestCounts) {
  module_hpc::ncpu = 2;
  EXPECT_EQ(run(), 0);
  // The whole serial road runs first, its own write_dimen included; the partitioned counts are
  // then written by a second call.
  EXPECT_EQ(out(), serial_road(2) + pre::rule_line() + "\n" + pre::title_line(" LIST HPC    CPU MESH ") + "\n" +
                       line("<part>") + line("<hpc_dimen_max ncell=77>") + pre::rule_line() + "\n" +
                       line("<write_dimen ncell=77 nmat=3 nbctot=5 ncpu=2 mode=-1>"));
  EXPECT_EQ(err(), "");
}

TEST_F(StageDriver, EveryTestedStageTakesTheFailureRoad) {
  // Only stages that can raise an error flag belong here; list_facebc, for one, has no such
  // argument. A failing grid input behaves differently and has its own test.
  struct Case {
    const char* name;
    std::function<void()> fail;
  } cases[] = {
      {"list_face", [] { pre::stages.list_face = &Fail<n::n_list_face>::call; }},
      {"list_facepr", [] { pre::stages.list_facepr = &Fail<n::n_list_facepr>::call; }},
      {"list_facein", [] { pre::stages.list_facein = &Fail<n::n_list_facein>::call; }},
      {"LIST_EDGE", [] { pre::stages.LIST_EDGE = &Fail<n::n_LIST_EDGE>::call; }},
      {"list_facechk", [] { pre::stages.list_facechk = &Fail<n::n_list_facechk>::call; }},
      {"bc_check", [] { pre::stages.bc_check = &Fail<n::n_bc_check>::call; }},
      {"list_solid", [] { pre::stages.list_solid = &Fail<n::n_list_solid>::call; }},
      {"list_fluid", [] { pre::stages.list_fluid = &Fail<n::n_list_fluid>::call; }},
      {"metric_admin", [] { pre::stages.metric_admin = &Fail<n::n_metric_admin>::call; }},
      {"read_initial", [] { pre::stages.read_initial = &Fail<n::n_read_initial>::call; }},
      {"read_source", [] { pre::stages.read_source = &Fail<n::n_read_source>::call; }},
      {"part", [] {
         // The partition is reached only with more than one CPU.
         module_hpc::ncpu = 2;
         pre::stages.part = &Fail<n::n_part>::call;
       }},
  };
  for (const Case& c : cases) {
    testing_pre::reset_modules();
    // Must precede c.fail(), which replaces one entry of the table this call fills.
    install_fakes();
    clear_output();
    // Sends the closing lines to err(), apart from the stage lines and markers in out().
    control::err_unit = 0;
    c.fail();
    EXPECT_EQ(run(), 1) << c.name;
    // The stage writes its own name and the driver adds only its own line after it.
    EXPECT_EQ(err(), std::string(" (") + c.name + ")\n (pre_main)\n") << c.name;
    // Nothing after the failed stage.
    const std::string last = std::string(" <") + c.name + ">\n";
    // Stops the test on short output, where the unsigned subtraction below would wrap around.
    ASSERT_GE(out().size(), last.size()) << c.name;
    EXPECT_EQ(out().substr(out().size() - last.size()), last) << c.name;
  }
}

TEST_F(StageDriver, FailedGridInputIsScaledFirstAndReportedAfter) {
  struct FailingGrid {
    static void call(const GridSizes&, const GridCounts&, GridArrays& g, int& ierr) {
      // Scaled even though the stage fails: 250 * 0.01 = 2.5, so the driver tests the flag only
      // after scaling.
      g.cord(1, 1) = 250.0;
      runtime::units::list(control::err_unit, "(pre_read_griddata)");
      ierr = 1;
    }
  };
  pre::stages.pre_read_griddata = &FailingGrid::call;
  module_io::GDSCALE = 0.01;
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(pre::grid.cord(1, 1), 2.5);
  EXPECT_TRUE(out().ends_with(line("    ###    Initialing... Please wait.") + line("(pre_read_griddata)") +
                              line("(pre_main)")))
      << out();
  EXPECT_EQ(out().find("LIST FACE"), std::string::npos);
}

TEST_F(StageDriver, StagesNotYetBuiltDoNothingAndSetNoFlag) {
  // Back to the default table; entries not assigned below, such as write_dimen, keep their
  // defaults and must let the run end with 0.
  pre::stages = pre::StageTable{};
  pre::stages.pre_read_griddata = &Mark<n::n_griddata>::call;  // the grid input, lists and metrics are built
  testing_pre::skip_list_stages();
  pre::stages.read_initial = &Mark<n::n_read_initial>::call;
  pre::stages.read_source = &Mark<n::n_read_source>::call;
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(err(), "");
  // The two headings stand next to each other, so nothing was written between them.
  EXPECT_NE(out().find(line("    ###    MAKE METRIC ......") + line("    ###    LIST TOUCH_INLET ...")),
            std::string::npos);
}

TEST_F(StageDriver, InitialValuesAndSourceFileChecksRunForReal) {
  // The driver's own checks with their real stages: a restart reads no
  // initial group; source domains without a source file fail.
  pre::stages.read_initial = &::read_initial;
  pre::stages.read_source = &::read_source;
  control_file(" &files GDFORMAT='SC' /\n");
  int ierr = -1;
  module_io::inputdata(1, ierr);
  module_io::openfiles(ierr);
  // A start other than from the beginning, so read_initial passes although the control file has no
  // initial group.
  module_time::START = 3;
  // One source domain while the files group names no source file, which read_source reports as an
  // error.
  module_source::src_count = 1;
  control::err_unit = 0;
  EXPECT_EQ(run(), 1);
  // The error comes from read_source, which runs after read_initial, so the initial-value check
  // has passed.
  EXPECT_EQ(err(), "  ### error : data error\n lack of source file\n (read_source)\n (pre_main)\n");
  EXPECT_EQ(module_time::START, 3);
}

}  // namespace
