// The source-file check: source domains against the named source file.
#include "pre/input/read_source.hpp"

#include "pre/pre_harness.hpp"

namespace {

class SourceFile : public testing_pre::PreTest {
 protected:
  // The files group (GDFORMAT "SC" needs no grid name), then the check with
  // the given number of source domains; errors on standard error.
  int run(const std::string& files_keys, int domains) {
    control_file(" &files GDFORMAT='SC'" + files_keys + " /\n");
    int ierr = -1;
    module_io::inputdata(1, ierr);
    module_io::openfiles(ierr);
    EXPECT_EQ(ierr, 0);
    module_source::src_count = domains;
    control::err_unit = 0;
    read_source(pre::GridSizes{}, pre::GridCounts{}, ierr);
    return ierr;
  }
};

TEST_F(SourceFile, NoDomainsAndNoFileIsFine) {
  EXPECT_EQ(run("", 0), 0);
  EXPECT_EQ(out() + err(), "");
}

TEST_F(SourceFile, DomainsWithAnExistingFile) {
  write_file("src.dat", "1\n");
  EXPECT_EQ(run(", SOURCE='src.dat'", 2), 0);
  EXPECT_EQ(out() + err(), "");
}

TEST_F(SourceFile, DomainsWithoutAFileName) {
  EXPECT_EQ(run("", 1), 1);
  EXPECT_EQ(err(), "  ### error : data error\n lack of source file\n (read_source)\n");
}

TEST_F(SourceFile, DomainsWithAMissingFile) {
  EXPECT_EQ(run(", SOURCE='  gone.dat'", 1), 1);
  EXPECT_EQ(err(), "  ### error : file error\n lack of source filegone.dat\n (read_source)\n");
}

TEST_F(SourceFile, FileWithoutDomainsIsOnlyAWarning) {
  EXPECT_EQ(run(", SOURCE='src.dat'", 0), 0);
  EXPECT_EQ(err(), "  ### warning : The source file src.dat is not used\n");
}

TEST_F(SourceFile, UserSourceRoutineTakesPriority) {
  module_usersub::usrsub_source_uvw = 1;
  EXPECT_EQ(run("", 3), 0);
  EXPECT_EQ(out(), "     ###    User Subroutine [user/usrsrc] is used for source terms by priority\n");
  EXPECT_EQ(err(), "");
}

}  // namespace
