// The source domains' file: what the source groups receive from it, and
// the faults of the file and of its domains with their lines.
#include <string>
#include <utility>
#include <vector>

#include "control/module_source.hpp"
#include "control/module_usersub.hpp"
#include "files_harness.hpp"

namespace {

using namespace testing_files;
using testing_control::rec;
namespace ms = module_source;

using Domains = std::vector<std::pair<int, std::vector<int>>>;

// A domain file of the pairs; `records` cuts it after that many records.
void source_file(const Domains& d, int records = 99) {
  runtime::RecordWriter w;
  ASSERT_EQ(w.open("src"), 0);
  int n = 0;
  for (const auto& [no, cvs] : d) {
    runtime::RecordBuilder a, b;
    a << static_cast<std::int32_t>(no) << static_cast<std::int32_t>(cvs.size());
    for (int c : cvs) b << static_cast<std::int32_t>(c);
    for (const runtime::RecordBuilder* r : {&a, &b})
      if (n++ < records) {
        ASSERT_EQ(w.write(*r), 0);
      }
  }
  ASSERT_EQ(w.close(), 0);
}

class ReadSource : public FilesTest {
 protected:
  // The control file with the source groups of numbers `nos` and the
  // file name; read_source over NCV 4; returns ierr.
  int run(const std::vector<int>& nos, const std::string& name = "src") {
    std::string text = " &files SOURCE='" + name + "' /\n";
    for (int no : nos) text += " &source NO=" + std::to_string(no) + " /\n";
    groups(text);
    int ierr = -1;
    ms::inputdata(10, 6, 6, 1, 0, false, ierr);
    EXPECT_EQ(ierr, 0) << out();
    clear_output();
    solver::read_source(4, ierr);
    return ierr;
  }
  static std::vector<int> of(const runtime::farray<std::int32_t, 1>& a, int lo) {
    std::vector<int> v;
    for (std::int64_t k = lo; k <= a.ubound(1); ++k) v.push_back(a(k));
    return v;
  }
};

// Groups take the control volumes of the file domain of their number, in
// the file's order; a domain of no control volumes, the last control
// volume and a group of no file domain.
TEST_F(ReadSource, GroupsTakeTheirDomainsControlVolumes) {
  source_file({{7, {4, 1, 4}}, {3, {}}, {9, {2}}});
  ASSERT_EQ(run({9, 7, 3, 5}), 0) << out();
  EXPECT_EQ(out(), "");
  EXPECT_EQ(of(ms::src_cvidx, 0), (std::vector<int>{0, 1, 4, 4, 4}));
  EXPECT_EQ(of(ms::src_cvlist, 1), (std::vector<int>{2, 4, 1, 4}));
}

TEST_F(ReadSource, AnEmptyFileGivesEmptyLists) {
  source_file({});
  ASSERT_EQ(run({1, 2}), 0) << out();
  EXPECT_EQ(of(ms::src_cvidx, 0), (std::vector<int>{0, 0, 0}));
}

struct FaultCase {
  const char* name;
  Domains domains;
  int records;
  std::string lines;  // before "(read_source)"
};

TEST_F(ReadSource, FaultsNameTheDomainByItsPosition) {
  const std::string data = rec("### error : data error");
  const auto where = [](int position) { return rec("source domain no. =", position) + rec("name of source file =", "src"); };
  const FaultCase cases[] = {
      {"a duplicated number, at its first place", {{1, {1}}, {2, {2}}, {3, {3}}, {2, {3}}}, 99,
       data + rec("duplicated source domain no.") + where(2)},
      {"control volume NCV + 1", {{1, {1}}, {2, {4, 5}}}, 99,
       data + rec("cell no. =", 5) + rec("it must be > 0 and <=", 4) + where(2)},
      {"control volume 0", {{1, {0}}}, 99, data + rec("cell no. =", 0) + rec("it must be > 0 and <=", 4) + where(1)},
      {"more domains than control volumes", {{1, {}}, {2, {}}, {3, {}}, {4, {}}, {5, {}}}, 99,
       data + rec("no. of source domains exceeds NCV") + rec("NCV =", 4) + where(5)},
      {"more control volumes than NCV", {{1, {1, 2, 3}}, {2, {1, 2}}}, 99,
       data + rec("no. of cells in source domains exceeds NCV") + rec("NCV =", 4) + where(2)},
      {"the list of a domain missing", {{1, {1}}, {2, {2}}}, 3,
       rec("### error : end of file detected unexpectedly") + rec("file name = ", "src") + rec("record no.5 =", 4) +
           rec("iostat =", -1)},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    source_file(c.domains, c.records);
    EXPECT_EQ(run({1}), 1);
    EXPECT_EQ(out(), c.lines + rec("(read_source)"));
  }
}

TEST_F(ReadSource, FileNameOfTheGroups) {
  EXPECT_EQ(run({1}, ""), 1);
  EXPECT_EQ(out(), rec("### error : data error") + rec("lack of source file name in control file") +
                       rec("(read_source)"));
  TearDown();
  SetUp();
  EXPECT_EQ(run({1}, "gone"), 1);
  EXPECT_EQ(out(), rec("### error : file error") + rec("lack of source file", "gone") + rec("(read_source)"));
  // Without groups: no name is silent, a name warns and the file is read.
  TearDown();
  SetUp();
  EXPECT_EQ(run({}, ""), 0);
  EXPECT_EQ(out(), "");
  TearDown();
  SetUp();
  source_file({{1, {9}}});
  EXPECT_EQ(run({}), 1);
  EXPECT_EQ(out(), rec("### warning : ", "The source file ", "src", " is not used") + rec("### error : data error") +
                       rec("cell no. =", 9) + rec("it must be > 0 and <=", 4) + rec("source domain no. =", 1) +
                       rec("name of source file =", "src") + rec("(read_source)"));
}

// With the user source routine no file is read: its line and nothing else.
TEST_F(ReadSource, UserSourceRoutineReadsNoFile) {
  groups(" &files SOURCE='gone' /\n");
  module_usersub::usrsub_source_uvw = 1;
  int ierr = -1;
  solver::read_source(4, ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(out(), rec(" ####    User Subroutine [user/usrsrc] ", "is used for source terms by priority"));
  EXPECT_EQ(ms::src_cvidx.size(), 0);
}

}  // namespace
