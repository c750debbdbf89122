// The hpc_cntl group: part count, flags, the names that must be given.
#include "pre/input/module_hpc_input.hpp"

#include "pre/pre_harness.hpp"

namespace {

// Feeds hpc_cntl groups to module_hpc_input::inputdata and checks the module variables, the
// returned error flag and the text on both output streams. The tests go through read(), which
// writes the control file, runs the reader under stop_status and hands back ierr. Faults come in
// two forms: a wrong part count stops the run with status 1, while a wrong flag, a blank name or
// an absent group comes back as ierr 1.
class HpcCntlGroup : public testing_pre::PreTest {
 protected:
  // Runs the reader with the error unit on standard error, so that the
  // console shows only the lack-of-data lines.
  int read(const std::string& text, int ncpu, int* status = nullptr) {
    control_file(text);
    control::err_unit = 0;
    // Starts at -1, neither the 0 of success nor the 1 of a fault, so that a reader leaving it
    // unset shows up.
    int ierr = -1;
    const int s = stop_status([&] { module_hpc_input::inputdata(1, 6, 0, ncpu, ierr); });
    if (status != nullptr) *status = s;
    return ierr;
  }
};

const std::string names =
    " MTSFIL='graph', SUBDIR='cpu', HPC_VERTEX='mesh', HPC_BOUNDARY='bnd', HPC_COMM='comm'";
// Ends the error text of the faults returned through ierr; the part-count stops end without it.
const std::string closing = " (module_hpc_input)  (inputdata)\n";

TEST_F(HpcCntlGroup, GoodGroupKeepsItsValues) {
  ASSERT_EQ(read(" &hpc_cntl NPE=4," + names + ", WALFLG=1, WALL='walls', UCDFLG=0, HPC_ANIM='a',\n"
                 " HPC_SOURCE='s', HPC_RESULT='r', HPC_INITIAL='i', HPC_RESTART='x' /\n", 4),
            0);
  EXPECT_EQ(module_hpc_input::npe, 4);
  EXPECT_EQ(module_hpc_input::mtsfil, "graph");
  EXPECT_EQ(module_hpc_input::subdir, "cpu");
  EXPECT_EQ(module_hpc_input::hpc_vertex, "mesh");
  EXPECT_EQ(module_hpc_input::hpc_boundary, "bnd");
  EXPECT_EQ(module_hpc_input::hpc_comm, "comm");
  // The group gives no HPC_WORK, so this name comes from the reader itself.
  EXPECT_EQ(module_hpc_input::hpc_work, "work");
  EXPECT_EQ(module_hpc_input::walflg, 1);
  EXPECT_EQ(module_hpc_input::wall, "walls");
  EXPECT_EQ(module_hpc_input::ucdflg, 0);
  EXPECT_EQ(out() + err(), "");
}

TEST_F(HpcCntlGroup, FlagsOffNeedNoNames) {
  ASSERT_EQ(read(" &hpc_cntl NPE=2," + names + ", WALFLG=0, UCDFLG=0 /\n", 2), 0);
  EXPECT_TRUE(module_hpc_input::wall.is_blank());
  EXPECT_TRUE(module_hpc_input::ucdfile.is_blank());
}

TEST_F(HpcCntlGroup, PartCountFaultsStopWithStatusOne) {
  int status = 0;
  read(" &hpc_cntl NPE=3," + names + " /\n", 4, &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err(),
            " *** ERR: NPE No. in CONT.HPC is NOT equal to ncpu in cort.1\n"
            " ### error : NPE must be equal to            4\n"
            " *** ATT: Are sure to use HPC\n");
  clear_output();
  // NPE equals ncpu here, so the equality test passes and only the lower limit can fail.
  read(" &hpc_cntl NPE=1," + names + " /\n", 1, &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err(), " ### error : NPE must be greater than 1\n *** ATT: Are sure to use HPC\n");
  // A stop without text: nothing but the lines.
  EXPECT_EQ(out(), "");
}

TEST_F(HpcCntlGroup, FlagAndNameFaults) {
  struct Case {
    std::string keys;
    std::string err;
    std::string out;
  } cases[] = {
      {names + ", UCDFLG=1", " ### error : ucdfile not de defined if ucdfile=1\n", ""},
      {names + ", UCDFLG=2, UCDFILE='u'", " ### error : ucdflg must be 1 or 0\n", ""},
      {names + ", WALFLG=1", " ### error :  wall not de defined if walflg=1\n", ""},
      {names + ", WALFLG=-1", " ### error :  walflg must be 1 or 0\n", ""},
      // Only the first blank name is reported, on the console.
      {" MTSFIL='graph', HPC_VERTEX='mesh', HPC_BOUNDARY='bnd'", "",
       " ### error : data error\n lack of data : subdir\n"},
      {" SUBDIR='cpu'", "", " ### error : data error\n lack of data : mtsfil\n"},
      {" MTSFIL='graph', SUBDIR='cpu', HPC_VERTEX='mesh', HPC_BOUNDARY='bnd'", "",
       " ### error : data error\n lack of data : hpc_comm\n"},
  };
  for (const Case& c : cases) {
    clear_output();
    // NPE=2 with ncpu 2 satisfies the part count, so the fault can only come from the case's own
    // keys.
    EXPECT_EQ(read(" &hpc_cntl NPE=2," + c.keys + " /\n", 2), 1) << c.keys;
    // The closing line goes to the error unit even when the fault's own lines are on the console,
    // as for a blank name.
    EXPECT_EQ(err(), c.err + closing) << c.keys;
    EXPECT_EQ(out(), c.out) << c.keys;
    EXPECT_TRUE(module_hpc_input::hpc_work.is_blank());
  }
}

TEST_F(HpcCntlGroup, MissingGroupIsAnError) {
  // The file holds only a group of another name, so the search for hpc_cntl runs into the end of
  // the file.
  EXPECT_EQ(read(" &hpc NCPU=2 /\n", 2), 1);
  EXPECT_EQ(err(), " ### error : end of file\n namelist = hpc_cntl\n iostat =          -1\n (nml_errmsg0)\n" + closing);
  EXPECT_EQ(module_hpc_input::npe, 1);
}

}  // namespace
