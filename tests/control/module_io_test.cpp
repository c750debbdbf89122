// The files group in both builds: file table, units, checks and getfil.
#include "control/module_io.hpp"

#include "harness.hpp"

namespace {

// The file table, the units and the reader's state live in module_io, and the reader can also move
// control::log_unit and control::err_unit. A second read within a test needs module_io::reset()
// first.
class FilesGroup : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    module_io::reset();
  }
  // Runs the reader on a control file; returns ierr.
  int read(const std::string& text, control::Build b = control::Build::solver) {
    const int unit = open_for_build(text, b);
    int ierr = -1;
    module_io::inputdata(unit, ierr);
    return ierr;
  }
  // Entries are numbered from 1 as in the unit rule, where entry i has unit 10 + i, while
  // file_table counts from 0.
  static const module_io::FileEntry& entry(int i) { return module_io::file_table[static_cast<std::size_t>(i - 1)]; }
};

const std::string closing = " (module_io)    (inputdata)\n";

TEST_F(FilesGroup, OnlyLogGivenMovesTheLogUnitAndOpensItsFile) {
  // LOG is the only key given, so only the log moves: unit 11 takes over and the error unit stays
  // on the console's 6.
  ASSERT_EQ(read(" &files LOG='run.log' /\n"), 0);
  EXPECT_EQ(entry(1).unit, 11);
  EXPECT_EQ(entry(1).name, "run.log");
  EXPECT_EQ(entry(1).form, "formatted");
  EXPECT_EQ(entry(1).status, "unknown");
  EXPECT_EQ(control::log_unit, 11);
  EXPECT_EQ(control::err_unit, 6);
  // Units are handed out to all entries, with or without a name: entry 2 has 12 and entry 22 has
  // 32. A blank name is what marks a file as not given.
  for (int i = 2; i <= 22; ++i) {
    EXPECT_EQ(entry(i).unit, 10 + i);
    EXPECT_TRUE(entry(i).name.is_blank()) << i;
  }
  EXPECT_EQ(entry(3).form, "unformatted");
  EXPECT_EQ(entry(3).status, "old");
  EXPECT_EQ(entry(8).status, "unknown");
  EXPECT_TRUE(entry(14).form.is_blank());
  EXPECT_EQ(entry(19).form, "unformatted");
  runtime::units::list(control::log_unit, "to the log");
  std::string m;
  // Closing the units comes before the file is read back, so that everything written has reached
  // the disk. List output starts each line with a blank, hence " to the log".
  runtime::units::close_all(m);
  EXPECT_EQ(read_file("run.log"), " to the log\n");
  EXPECT_EQ(out(), "");
}

TEST_F(FilesGroup, TableEntriesFromTheirKeys) {
  ASSERT_EQ(read(" &files CELL='c', VERTEX='v', BOUNDARY='b', SOURCE='s', INITIAL='i',\n"
                 " RESTART='r', RESULT='res', HISTORY='h', FORCE='f', ANIM='a', RSLTGF='g',\n"
                 " RSLTFV='fv', KVRGRID='k', GDSCALE=0.001 /\n"),
            0);
  // names[i - 1] belongs to entry i. The first two are the log and error files, which are not
  // given here, so CELL lands in entry 3 and RSLTFV in entry 13.
  const char* names[] = {"", "", "c", "v", "b", "s", "i", "r", "res", "h", "f", "g", "fv"};
  for (int i = 1; i <= 13; ++i) EXPECT_EQ(entry(i).name, names[i - 1]) << i;
  // ANIM stands apart from the run of entries above, at 19.
  EXPECT_EQ(entry(19).name, "a");
  EXPECT_TRUE(entry(21).name.is_blank());  // the solver's table has no KVR-Grid entry
  EXPECT_EQ(module_io::GDSCALE, 0.001);
  // The group has no GDFORMAT, so this is the default layout.
  EXPECT_EQ(module_io::GDFORMAT, "GF");
}

// The comparison is exact: 'FV' without VERTEX is refused, while 'fv' passes as just another word.
// The solver doesn't refuse unknown layouts, unlike the preprocessor's build below.
TEST_F(FilesGroup, VertexRequiredOnlyForUpperCaseFv) {
  EXPECT_EQ(read(" &files GDFORMAT='FV' /\n"), 1);
  EXPECT_EQ(out(), " ### error : data error\n lack of data : vertex\n" + closing);
  for (const char* text : {" &files GDFORMAT='fv' /\n", " &files GDFORMAT='SC' /\n",
                           " &files GDFORMAT='FV' VERTEX='g.fv' /\n"}) {
    module_io::reset();
    EXPECT_EQ(read(text), 0) << text;
  }
}

TEST_F(FilesGroup, ErrorFileTakesLaterErrorLinesButNotTheReadersOwn) {
  ASSERT_EQ(read(" &files ERRMSG='run.err' /\n"), 0);
  // ERRMSG is entry 2, so the error unit becomes 12 and the log unit remains 6. The line written
  // next must turn up in the file.
  EXPECT_EQ(control::err_unit, 12);
  EXPECT_EQ(control::log_unit, 6);
  runtime::units::list(control::err_unit, "### error : data error");
  std::string m;
  runtime::units::close_all(m);
  EXPECT_EQ(read_file("run.err"), " ### error : data error\n");
}

TEST_F(FilesGroup, LogAndErrorInOneFileShareOneStream) {
  // The two names are spelled differently but mean one file. With a stream of its own for each
  // unit, the lines could overwrite each other or lose their order; writing in turn to both units
  // shows that they share one.
  ASSERT_EQ(read(" &files LOG='run.txt' ERRMSG='./run.txt' /\n"), 0);
  runtime::units::list(control::log_unit, "one");
  runtime::units::list(control::err_unit, "two");
  runtime::units::list(control::log_unit, "three");
  std::string m;
  runtime::units::close_all(m);
  EXPECT_EQ(read_file("run.txt"), " one\n two\n three\n");
}

TEST_F(FilesGroup, LogOrErrorNamingTheControlFileIsRefused) {
  // './fort.1' is the control file in another spelling, so comparing the names as text would miss
  // it.
  const std::string text = " &files ERRMSG='./fort.1' /\n";
  EXPECT_EQ(read(text), 1);
  EXPECT_EQ(out(), " ### error : data error\n errmsg = ./fort.1\n it must not be the control file fort.1\n" + closing);
  // The refusal has to come before the file is opened for output, or the user's input would be
  // lost; the text must still be there in full.
  EXPECT_EQ(read_file("fort.1"), text);
  EXPECT_EQ(control::err_unit, 6);
}

TEST_F(FilesGroup, UnopenableLogFileIsAFailure) {
  EXPECT_EQ(read(" &files LOG='no/such/dir/run.log' /\n"), 1);
  EXPECT_EQ(out(), " ### error : can not open file no/such/dir/run.log\n" + closing);
  // After a failed open the log unit stays at 6, so the messages still have somewhere to go.
  EXPECT_EQ(control::log_unit, 6);
}

TEST_F(FilesGroup, OpenfilesMustFollowTheReaderOnce) {
  // The module keeps track of the call order. openfiles before the reader stops the run with
  // status 15; after one read it succeeds once and sets ierr from 5 to 0; a second call stops
  // again.
  int ierr = 5;
  EXPECT_EQ(stop_status([&] { module_io::openfiles(ierr); }), 15);
  module_io::reset();
  ASSERT_EQ(read(" &files /\n"), 0);
  module_io::openfiles(ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(stop_status([&] { module_io::openfiles(ierr); }), 15);
}

// The preprocessor's build.
struct PreCase {
  const char* text;
  int ierr;
  // Null when the whole text is not compared; only the return code is then checked inside the
  // loop.
  const char* console;
};

TEST_F(FilesGroup, PreprocessorLayoutChecks) {
  // Layout words are matched exactly, so 'fv' is refused like 'GM'. 'FV' needs VERTEX. 'GF', also
  // when it is only the default, needs KVRGRID. 'SC' can do without KVRGRID until FGCONV='Y' asks
  // for a conversion.
  const PreCase cases[] = {
      {" &files GDFORMAT='fv' VERTEX='g' /\n", 1,
       " Assigned grid format keywordfv is wrong.\n Check simulation control file.\n"},
      {" &files GDFORMAT='GM' /\n", 1, " Assigned grid format keywordGM is wrong.\n Check simulation control file.\n"},
      {" &files GDFORMAT='FV' /\n", 1, " ### error : data error\n lack of data : vertex\n (module_io)    (inputdata)\n"},
      {" &files /\n", 1, " ### error : data error\n lack of data : KVR_Grid\n (module_io)    (inputdata)\n"},
      {" &files GDFORMAT='SC' FGCONV='Y' /\n", 1,
       " ### error : data error\n lack of data : KVR_Grid\n (module_io)    (inputdata)\n"},
      {" &files GDFORMAT='GF' KVRGRID='g.kvr' FGCONV='y' /\n", 0, ""},
      {" &files GDFORMAT='SC' SCINP='a' SCVRT='b' SCCEL='c' SCBND='d' /\n", 0, ""},
      {" &files GDFORMAT='FV' VERTEX='g' FGCONV='y' KVRGRID='k' /\n", 0, ""},
      {" &files GDFORMAT='SC' BAD=1 /\n", 1, nullptr},
  };
  for (const PreCase& c : cases) {
    module_io::reset();
    clear_output();
    EXPECT_EQ(read(c.text, control::Build::pre), c.ierr) << c.text;
    if (c.console != nullptr) {
      EXPECT_EQ(out(), c.console) << c.text;
    }
  }
  // Works on the output of the last case, BAD=1, because each pass clears the output only at its
  // start. That case has to stay last. Just the beginning of the text is compared.
  EXPECT_EQ(out().rfind(" ### error : read error\n namelist = files\n", 0), 0u);
}

TEST_F(FilesGroup, PreprocessorConversionAndKvrGridForm) {
  // FGCONV='y' has no effect on a grid that is already in the 'GF' layout, so grid_convert stays
  // false. The unknown form 'x' falls back to 'U', which makes entry 21 unformatted.
  ASSERT_EQ(read(" &files GDFORMAT='GF' KVRGRID='g.kvr' FGCONV='y' KVRGRIDFORM='x' /\n", control::Build::pre), 0);
  EXPECT_FALSE(module_io::grid_convert);
  EXPECT_EQ(module_io::kvrgrid_form, 'U');
  EXPECT_EQ(entry(21).name, "g.kvr");
  EXPECT_EQ(entry(21).form, "unformatted");

  module_io::reset();
  // A layout other than 'GF' does turn the conversion on. The form letter is taken in lower case
  // too: 'a' becomes 'A' and entry 21 formatted.
  ASSERT_EQ(read(" &files GDFORMAT='FV' VERTEX='v' FGCONV='Y' KVRGRID='o.kvr' KVRGRIDFORM='a' /\n",
                 control::Build::pre),
            0);
  EXPECT_TRUE(module_io::grid_convert);
  EXPECT_EQ(module_io::kvrgrid_form, 'A');
  EXPECT_EQ(entry(21).form, "formatted");

  module_io::reset();
  ASSERT_EQ(read(" &files GDFORMAT='GF' KVRGRID='g.kvr' KVRGRIDFORM='b' SCINP='i' SCBND='bnd' /\n",
                 control::Build::pre),
            0);
  EXPECT_EQ(module_io::kvrgrid_form, 'B');
  // KVRGRID is given but FGCONV is not, and entry 21 stays blank; the first read, with FGCONV='y',
  // did fill it.
  EXPECT_TRUE(entry(21).name.is_blank());
  // The SC names are stored although the layout is 'GF'.
  EXPECT_EQ(entry(14).name, "i");
  EXPECT_EQ(entry(14).form, "formatted");
  EXPECT_EQ(entry(16).name, "bnd");
}

TEST_F(FilesGroup, GetfilKindsAndGuards) {
  control::set_build(control::Build::pre);
  int unit = 0;
  runtime::fstr<80> name;
  // Asking for a file before the reader has run is a fault in the call order; this build ends it
  // with status 231, the solver's with 15.
  EXPECT_EQ(stop_status([&] { module_io::getfil(unit, name.field(), "vertex"); }), 231);
  module_io::reset();
  clear_output();
  ASSERT_EQ(read(" &files GDFORMAT='SC' SCVRT='grid.vrt' KVRGRID='k.kvr' SOURCE='src' /\n", control::Build::pre), 0);
  int ierr = 0;
  module_io::openfiles(ierr);
  // The kind must be written exactly so, with a capital V. The unit follows the entry number:
  // scVrt is entry 15 and gets 25, source is 6 and gets 16, kvrgrid is 21 and gets 31.
  module_io::getfil(unit, name.field(), "scVrt");
  EXPECT_EQ(unit, 25);
  EXPECT_EQ(name, "grid.vrt");
  module_io::getfil(unit, name.field(), "source");
  EXPECT_EQ(unit, 16);
  EXPECT_EQ(name, "src");
  module_io::getfil(unit, name.field(), "kvrgrid");
  EXPECT_EQ(unit, 31);
  EXPECT_EQ(name, "k.kvr");
  // The same word in lower case is unknown, and the message repeats it as it was passed.
  EXPECT_EQ(stop_status([&] { module_io::getfil(unit, name.field(), "scvrt"); }), 231);
  EXPECT_EQ(out(), " ### error : program error -1- (module_io)    (getfil)\n cnam = scvrt\n");
  EXPECT_EQ(err(), "STOP 999\n");
}

// The solver's build: the twelve kinds of its table with their units and
// names; every other word, a wrong case or a preprocessor-only kind, is a
// program error that ends the run through the error stop.
TEST_F(FilesGroup, SolverGetfilKindsAndFaults) {
  int unit = 0;
  module_io::name200 name;
  // Nothing has been read yet, so the order check ends the run before the kind is even looked up;
  // its message differs from the one for an unknown word.
  EXPECT_EQ(stop_status([&] { module_io::getfil(unit, name.field(), "result"); }), 15);
  EXPECT_EQ(out(), " ### program error -1- (module_io)    (getfil)(modutl_chkset)\n"
                   " id,jset,iset=>           2           0\n"
                   " STOP Subroutine name: modutl_setnow\n");
  module_io::reset();
  clear_output();
  ASSERT_EQ(read(" &files CELL='c', VERTEX='v', BOUNDARY='b', SOURCE='s', INITIAL='i', RESTART='rst',"
                 " RESULT='res', HISTORY='h', FORCE='f', RSLTGF='g', RSLTFV='fv', ANIM='a', KVRGRID='k' /\n"),
            0);
  int ierr = 0;
  module_io::openfiles(ierr);
  // Again unit = 10 + entry: cell is entry 3 and has 13, anim is entry 19 and has 29. 'result '
  // shows that trailing blanks don't matter.
  const struct {
    const char* kind;
    int unit;
    const char* name;
  } kinds[] = {{"cell", 13, "c"},   {"vertex", 14, "v"},   {"boundary", 15, "b"}, {"source", 16, "s"},
               {"initial", 17, "i"}, {"restart", 18, "rst"}, {"result ", 19, "res"}, {"history", 20, "h"},
               {"force", 21, "f"},   {"rsltgf", 22, "g"},   {"rsltfv", 23, "fv"},  {"anim", 29, "a"}};
  for (const auto& k : kinds) {
    module_io::getfil(unit, name.field(), k.kind);
    EXPECT_EQ(unit, k.unit) << k.kind;
    EXPECT_EQ(name, k.name) << k.kind;
  }
  // A wrong capital, two kinds of the preprocessor and a shortened word. KVRGRID was given in the
  // group above, yet its kind is still refused in this build.
  for (const char* word : {"Result", "kvrgrid", "scVrt", "res"}) {
    clear_output();
    EXPECT_EQ(stop_status([&] { module_io::getfil(unit, name.field(), word); }), 15) << word;
    EXPECT_EQ(out(), " ### error : program error -1- (module_io)    (getfil)\n cnam = " + std::string(word) +
                         "\n STOP Subroutine name:  module_io/getfil\n");
    EXPECT_EQ(err(), "STOP 9999\n");
  }
}

TEST_F(FilesGroup, MissingControlFileIsReportedAndNeverCreated) {
  // Sends the error lines to the console unit, where out() picks them up.
  control::err_unit = 6;
  EXPECT_EQ(control::open_control_file(10, 6), 1);
  // The iostat number after this beginning is left out of the comparison.
  EXPECT_EQ(out().rfind(" *** can not open fort.1 fileifli  =          10 iostat=", 0), 0u);
  // Opening must not leave an empty control file behind, which a later run would find and read.
  EXPECT_FALSE(std::filesystem::exists("fort.1"));
}

}  // namespace
