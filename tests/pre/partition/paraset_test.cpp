// The partition of the grid's graph: the partition file and its checks,
// the per-CPU name and count tables, the names of the hpc_cntl group, and
// the front end of the partitioning stage.
#include <gtest/gtest.h>

#include "control/module_io.hpp"
#include "pre/partition/cpu_files_harness.hpp"
#include "pre/partition/hpc_names.hpp"
#include "pre/partition/partition_fixture.hpp"

namespace testing_pre {
namespace {

using namespace module_partition;

// Follows the partition from the grid's edges to the per-CPU tables. PARASET leaves a part file
// with one number per vertex, and these numbers end up in NODE_ID; the reader, the file names and
// the name checks are then tested alone with faulty input. The last tests drive part, which runs
// these steps and the ones after them. The tables are module-level state, so each repeated build
// starts with a reset.
class Paraset : public PartitionTest {};

TEST_F(Paraset, PartitionFileOfABoxInTwoThreeAndFourParts) {
  for (const int npe : {2, 3, 4}) {
    SCOPED_TRACE(std::to_string(npe) + " parts");
    module_partition::reset();
    install(hex_block(4, 4, 4));
    ASSERT_EQ(run_lists(), 0);
    // The order matters: hpc sets the CPU count and names, and DATA sets the vertex count and
    // NODE_ID, which PARASET then works with.
    hpc(npe);
    DATA(c.NCELL, c.NVRTX, g.lvcell);
    PARASET(s.MEDGE, c.NEDGE, g.LVEDGE);
    std::istringstream in(file_text("graph.part." + std::to_string(npe)));
    std::vector<int> owned(static_cast<std::size_t>(npe), 0);
    std::int32_t i = 0;
    for (std::string line; std::getline(in, line);) {
      ++i;
      const int p = std::stoi(line);
      // std::stoi would also accept leading blanks, leading zeros or trailing text, so the line is
      // compared with the plain number.
      ASSERT_EQ(line, std::to_string(p));
      ASSERT_TRUE(p >= 0 && p < npe) << line;
      ++owned[static_cast<std::size_t>(p)];
      // The file counts parts from 0 and NODE_ID's second column from 1.
      EXPECT_EQ(NODE_ID(i, 2), p + 1);
    }
    // 4 cells a side give 5 * 5 * 5 vertices.
    EXPECT_EQ(i, 125);
    for (const int n : owned) EXPECT_GT(n, 0);
    EXPECT_EQ(NPART, npe);
    // The directory number is the CPU's number less one, so CPU 1 has hpc_0000 and, with 4 parts,
    // CPU 4 has hpc_0003.
    EXPECT_EQ(FNAME_MESH(1), "hpc_0000/mesh");
    EXPECT_EQ(FNAME_BC(2), "hpc_0001/bnd");
    EXPECT_EQ(FNAME_COMM(npe), "hpc_000" + std::to_string(npe - 1) + "/comm");
    EXPECT_EQ(FNAME_WORK(1), "hpc_0000/work");
    EXPECT_EQ(FNAME_DIMEN(npe), "hpc_000" + std::to_string(npe - 1) + "/dimen.parm");
    // PARASET leaves these names blank and NCVIN_H empty, although the tables such as NFACE_H
    // already have one entry per CPU.
    EXPECT_TRUE(FNAME_GEOM(1).is_blank());
    EXPECT_EQ(NFACE_H.size(), npe);
    EXPECT_TRUE(NCVIN_H.empty());
  }
}

TEST_F(Paraset, EveryValueOfThePartitionFileIsChecked) {
  struct Case {
    const char* text;
    int npe;
    std::string out;  // empty: read
  };
  const std::string heading = "\n********** MESSAGE from Partitioner **********\n\n";
  // Five vertices are expected. The first case is read because its blank line is skipped. All
  // zeros give one partition for two CPUs. In "0 2 2 0 0" the highest number, 2, satisfies the
  // count of 3, so the gap at partition 1 needs its own check. A sixth value is refused as well as
  // a missing one.
  const Case cases[] = {
      {"0\n1\n\n1\n0\n0\n", 2, ""},
      {"0\n1\n", 2, heading + " ### ABORT : UNEXPECTED EOF in GRID/MeTiS FILE\n\n"},
      {"0\nx\n1\n0\n0\n", 2, heading + " ### ABORT : ERROR in GRID/MeTiS FILE\n\n"},
      {"0\n2\n1\n0\n0\n", 2, " ### error : data error\n part of node           2  in p :           2  it must be 0 ..           1\n"},
      {"0\n-1\n1\n0\n0\n", 2, " ### error : data error\n part of node           2  in p :          -1  it must be 0 ..           1\n"},
      {"0\n0\n0\n0\n0\n", 2, " ERROR :\n number of partitions is NOT equal to CPU No.           2           1\n"},
      {"0\n2\n2\n0\n0\n", 3, " ERROR :\n no node in partition           1\n"},
      {"0\n1\n1\n0\n0\n1\n", 2, heading + " ### ABORT : MeTiS file INCONSISTENCY\n\n"},
  };
  for (const Case& x : cases) {
    SCOPED_TRACE(x.text);
    clear_output();
    module_partition::reset();
    // Stands in for DATA: the reader finds the vertex count and the table in module state, and the
    // reset has just cleared both.
    INODTOT = 5;
    NODE_ID.allocate(5, 2);
    NODE_ID.fill(0);
    write_file("p", x.text);
    const int status = stop_status([&] { read_partition_file("p", x.npe); });
    EXPECT_EQ(out(), x.out);
    if (!x.out.empty()) {
      EXPECT_EQ(status, 1);
      continue;
    }
    // stop_status gives -1 when the call returns without a stop.
    EXPECT_EQ(status, -1);
    EXPECT_EQ(NPART, 2);
    // The pointer range takes five neighbouring entries, which works because the first index runs
    // fastest and a column is contiguous. The values are the file's 0 1 1 0 0, each plus one.
    EXPECT_EQ((std::vector<std::int32_t>(&NODE_ID(1, 2), &NODE_ID(1, 2) + 5)), (std::vector<std::int32_t>{1, 2, 2, 1, 1}));
  }
}

TEST_F(Paraset, CpuFileNames) {
  runtime::fstr<80> dir = "  hpc", file = " mesh", name;
  // The blanks in front are dropped from the name, and the call also shifts dir and file
  // themselves to the left, as the views below show.
  ASSERT_TRUE(hpc_file_name(dir, file, 11, name));
  EXPECT_EQ(name, "hpc_0011/mesh");
  EXPECT_EQ(dir.view().substr(0, 4), "hpc ");
  EXPECT_EQ(file.view().substr(0, 5), "mesh ");
  // "_0000/" adds 6 characters: 40 + 6 + 35 = 81 is one too many, and the name comes back blank
  // instead of cut. With 34 the sum is 80, which just fits.
  runtime::fstr<80> long_dir(std::string(40, 'd')), long_file(std::string(35, 'f'));
  EXPECT_FALSE(hpc_file_name(long_dir, long_file, 0, name));
  EXPECT_TRUE(name.is_blank());
  long_file = std::string(34, 'f');
  EXPECT_TRUE(hpc_file_name(long_dir, long_file, 0, name));
  EXPECT_EQ(name.len_trim(), 80u);
}

TEST_F(Paraset, NamesThatWouldCollideEscapeOrNotFitAreRefusedByKey) {
  using namespace module_hpc_input;
  struct Case {
    runtime::fstr<80>* key;
    std::string value;
    std::string line;
  };
  // Gives the run a file name of its own, which the "./grid.cel" case must run into.
  module_io::file_table[2].name = "grid.cel";
  // The long values are one character over: "hpc_0000/" and 72 letters make 81, as do 65 letters,
  // "_0000/" and "dimen.parm". MTSFIL is also compared with the per-CPU paths, and a leading "./"
  // doesn't hide a match.
  const Case cases[] = {
      {&hpc_comm, "mesh", " HPC_COMM=mesh : it must differ from HPC_VERTEX"},
      {&hpc_boundary, "work", " HPC_BOUNDARY=work : it must differ from the per-CPU file work"},
      {&hpc_vertex, "geom_hpc", " HPC_VERTEX=geom_hpc : it must differ from the per-CPU file geom_hpc"},
      {&hpc_vertex, "../mesh", " HPC_VERTEX=../mesh : it must be a plain file name (no \"/\", not \".\" or \"..\")"},
      {&hpc_comm, "..", " HPC_COMM=.. : it must be a plain file name (no \"/\", not \".\" or \"..\")"},
      {&hpc_comm, std::string(72, 'c'), " HPC_COMM=" + std::string(72, 'c') + " : it must leave every CPU's file name within 80 characters"},
      {&subdir, std::string(65, 's'), " SUBDIR=" + std::string(65, 's') + " : it must leave the CPU file dimen.parm within 80 characters"},
      {&mtsfil, "my graph", " MTSFIL=my graph : it must have no blank"},
      {&mtsfil, std::string(61, 'g'), " MTSFIL=" + std::string(61, 'g') + " : it must have at most 60 characters"},
      {&mtsfil, "geom", " MTSFIL=geom : it must not name a file the run reads or writes: geom"},
      {&mtsfil, "./grid.cel", " MTSFIL=./grid.cel : it must not name a file the run reads or writes: ./grid.cel"},
      {&mtsfil, "hpc_0001/comm", " MTSFIL=hpc_0001/comm : it must not name a file the run reads or writes: hpc_0001/comm"},
      {&mtsfil, "dimen.h_hpc", " MTSFIL=dimen.h_hpc : it must not name a file the run reads or writes: dimen.h_hpc"},
  };
  for (const Case& x : cases) {
    SCOPED_TRACE(x.value);
    clear_output();
    // Puts all names back, so that only the key of the current case is at fault and one line is
    // expected.
    hpc(2, false);
    *x.key = x.value;
    // A bad name is reported on the error output and by the return value, without a stop, so the
    // caller decides what follows.
    EXPECT_FALSE(check_hpc_names(2));
    EXPECT_EQ(err(), " ### error : data error\n" + x.line + "\n");
  }
  clear_output();
  hpc(2, false);
  mtsfil = "graph.txt";
  EXPECT_TRUE(check_hpc_names(2));
  EXPECT_EQ(err(), "");
}

// Runs the whole stage through part. Its input has to be ready first: the grid in s, c and g from
// the serial pass, and the control file with the names.
class PartFrontEnd : public CpuFilesTest {
 protected:
  // part after the serial pass of 2 x 2 x 2 hexahedra with the group of
  // fort.1 for two CPUs and the given comm file name; its flag.
  int run_part(const std::string& comm) {
    serial_pass(hex_block(2, 2, 2));
    hpc(2);
    control_file(" &hpc_cntl NPE=2, MTSFIL='graph', SUBDIR='hpc', HPC_VERTEX='mesh', HPC_BOUNDARY='bnd', "
                 "HPC_COMM='" + comm + "' /\n");
    // Not a result the tests expect, so the flag they see was set by part.
    int ierr = -1;
    part(s, c, g, 0.0, ierr);
    return ierr;
  }
};

TEST_F(PartFrontEnd, RunsItsStepsInOrderUnderTheirTitles) {
  EXPECT_EQ(run_part("comm"), 0);
  const std::string rule = "  |" + std::string(108, '=') + "|\n";
  const std::string o = out();
  std::size_t at = 0;
  // Text between two pieces is free, but within a piece it must be unbroken; joined titles
  // therefore also prove that nothing is printed between those steps.
  for (const std::string& piece :
       {rule + "\n    ###    READ HPC CONTROL FILE ...\n", rule + "\n    ###    SERIAL CPU GRID/BC FILE ...\n",
        rule + "\n    ###    PARTITIONING DOMAIN ...\n", std::string("  2-way Edge-Cut:"),
        rule + "\n    ###    MAKE CYCLIC BOUNDARY CONNECTIVITY ...\n" + rule +
            "\n    ###    MAKE SHORT DISTANCE CELL CONNECTIVITY ...\n\n" + rule +
            "\n    ###    MAKE COMMUNICATION AND WRITE DOWN ...\n  - LOCAL NODE\n  - LOCAL CELL\n  - NEIGHBORING PE\n"
            "  - EXPORT\n",
        rule + "\n    ###    OUTPUT HPC MESH/BC FILE ...\n     ###    WRITE AND CHECK BC LIST -------------\n",
        "\n    ###    PARTITION  SUCCESSFULLY\n" + rule + "\n    ###    TESTING HPC DOMAINS\n" + rule + "  |" +
            std::string(40, ' ') + "Matrix for cpu =    1       my_rank=    0" + std::string(27, ' ') + "|\n" + rule +
            "     ###    LIST_FACE_HPC ...\n",
        std::string("     ###    LIST_FACEPR_HPC ...\n     ###    LIST_EDGE_HPC ...\n     ###    LIST_FACECHK_HPC ...\n"
                    "     ###    BC_CHECK_HPC ...\n     ###    LIST_SOLID_HPC ...\n     ###    LIST_FLUID_HPC ...\n"
                    "     ###    METRIC_ADMIN ...\n"),
        std::string("     ###    LIST_TOUCH_INLET ......\n"), rule, std::string("dimen.parm file has been created"),
        rule + "  |" + std::string(40, ' ') + "Matrix for cpu =    2       my_rank=    1",
        std::string("     ###    REORDERING COMM FILE ...\n")}) {
    const std::size_t found = o.find(piece, at);
    ASSERT_NE(found, std::string::npos) << piece << "\nin\n" << o;
    // The next search starts behind this piece, which enforces the order. It also keeps a piece
    // that is only the rule from matching one already passed.
    at = found + piece.size();
  }
  EXPECT_TRUE(std::filesystem::exists(dir(1) + "/comm"));
}

TEST_F(PartFrontEnd, CollidingNamesFailBeforeAnyFile) {
  // "bnd" is the boundary file's name in the same group. The names are checked before the graph is
  // written, so the failed run leaves no graph file, and part adds its own name to the message.
  EXPECT_EQ(run_part("bnd"), 1);
  EXPECT_EQ(err(), " ### error : data error\n HPC_COMM=bnd : it must differ from HPC_BOUNDARY\n (part)\n");
  EXPECT_FALSE(std::filesystem::exists("graph"));
}

TEST_F(PartFrontEnd, OneCpuReturnsAtOnce) {
  // No grid is installed and no control file written: with one CPU, part returns 0 before it needs
  // either, and prints nothing.
  module_hpc::ncpu = 1;
  int ierr = -1;
  part(s, c, g, 0.0, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(out(), "");
}

}  // namespace
}  // namespace testing_pre
