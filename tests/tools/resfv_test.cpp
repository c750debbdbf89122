// ResFVtoKSX on result files in the solver's layout: the node scalar and
// node vector files byte for byte, the console, tables sized from the file,
// fields too wide for F16.5, and every failure with its line and status.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/result_records.hpp"
#include "common/tool_run.hpp"
#include "viz/result_test_file.hpp"

namespace {

using testing_viz::TestResult;
using tool_run::WorkDir;

using namespace result_records;

// " %8d" and nValues "%16.5f" of u, v, w (variables 6, 7, 8) of control
// volume i + 1, after the count.
std::string Expected(const TestResult& r, int nValues) {
  char line[128];
  // The count line is 12 characters wide. The buffer is reused for each piece, as text takes a
  // copy before the next one is printed.
  std::snprintf(line, sizeof line, " %11d\n", r.NCV);
  std::string text = line;
  for (int i = 0; i < r.NCV; ++i) {
    std::snprintf(line, sizeof line, " %8d", i);
    text += line;
    for (int k = 6; k < 6 + nValues; ++k) {
      // No separator stands between fields, so a value that fills all 16 columns touches the one
      // before it. This helper knows no asterisks and suits only values that fit.
      std::snprintf(line, sizeof line, "%16.5f", TestResult::value(k, i + 1));
      text += line;
    }
    text += "\n";
  }
  return text;
}

// The tool takes no arguments: it reads the result's name from standard input and always writes to
// a.scalar and a.vector in the work directory.
tool_run::Run Convert(const WorkDir& dir, const std::string& name) {
  return dir.Start(RESFVTOKSX, {}, name + "\n");
}

TEST(ResFVtoKSX, CavityResultGivesTheScalarAndVectorFilesAndASecondRunReplacesThem) {
  WorkDir dir;
  const TestResult r = testing_viz::cavity_result();
  ASSERT_TRUE(r.write(dir.Path("cavity.kestrovan")));
  // Old content that is overwritten but not cut off would leave x characters behind and fail the
  // byte comparison. The second round then runs over the tool's own output.
  const std::string longer(100000, 'x');
  dir.Write("a.scalar", longer);
  dir.Write("a.vector", longer);
  for (int run = 0; run < 2; ++run) {
    const tool_run::Run c = Convert(dir, "cavity.kestrovan");
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.err, "");
    EXPECT_EQ(dir.Read("a.scalar"), Expected(r, 1));
    EXPECT_EQ(dir.Read("a.vector"), Expected(r, 3));
  }
}

// The name must not exceed 80 characters, or the unsigned subtraction wraps round and the string
// constructor throws.
std::string Name80(const std::string& name) { return name + std::string(80 - name.size(), ' '); }

TEST(ResFVtoKSX, SixNamesAndOneControlVolume) {
  WorkDir dir;
  TestResult r;
  r.NCV = 1;
  // Eight names less two make the numVar of 6 in the console text below.
  r.names_dropped = 2;  // pressu ... velo_u;Velocity
  ASSERT_TRUE(r.write(dir.Path("one.kestrovan")));
  const tool_run::Run c = Convert(dir, "one.kestrovan   ");  // trailing blanks do not count
  EXPECT_EQ(c.status, 0);
  // The time is what the double nearest 0.3 gives at 17 significant digits. The names follow
  // twice: first as listed in the file, then once per field record as it is read.
  std::string expected =
      " -------------------------------------\n"
      " iter=          42 time=  0.29999999999999999      NCV=           1\n"
      " NCVFAC=           3 ncomp=           0 nrnsx=           0\n"
      " numVar=           6 ieul2ph=           0\n"
      " -------------------------------------\n";
  const std::vector<std::string> names{"pressu",      "back_p", "densty",
                                       "temperature", "tur_mu", "velo_u;Velocity"};
  for (const std::string& n : names) expected += " " + Name80(n) + "\n";
  for (const std::string& n : names) expected += " read" + Name80(n) + "\n";
  EXPECT_EQ(c.out, expected);
  // Variable 6 of control volume 1, the same u that leads the line of a.vector.
  EXPECT_EQ(dir.Read("a.scalar"), "           1\n        0       600.33433\n");
  EXPECT_EQ(dir.Read("a.vector"),
            "           1\n        0       600.33433       700.33433       800.33433\n");
}

TEST(ResFVtoKSX, NamesTheFileLacksPrintAsBlanks) {
  WorkDir dir;
  TestResult r;
  r.names_dropped = 5;  // numVar 3
  ASSERT_TRUE(r.write(dir.Path("r.kestrovan")));
  const tool_run::Run c = Convert(dir, "r.kestrovan");
  EXPECT_EQ(c.status, 0);
  const std::vector<std::string> lines = tool_run::Lines(c.out);
  ASSERT_EQ(lines.size(), 5u + 3u + 6u);
  EXPECT_EQ(lines[9], " read" + Name80("back_p"));
  EXPECT_EQ(lines[10], " read" + Name80("densty"));
  for (std::size_t k = 11; k < 14; ++k) EXPECT_EQ(lines[k], " read" + std::string(80, ' '));
  // Missing names must not shift the data: u still comes from the sixth field record.
  EXPECT_EQ(dir.Read("a.scalar"), Expected(r, 1));
}

TEST(ResFVtoKSX, TablesAreSizedFromTheFile) {
  WorkDir dir;
  TestResult r;
  r.NCV = 100002;
  // With 68 names the velocity is at record index 1 + 68 + 5 = 74, so the reader has to skip as
  // many names as the header announces.
  for (int k = 0; k < 60; ++k) r.extra_names.push_back("extra" + std::to_string(k));  // numVar 68
  ASSERT_TRUE(r.write(dir.Path("big.kestrovan")));
  const tool_run::Run c = Convert(dir, "big.kestrovan");
  EXPECT_EQ(c.status, 0);
  EXPECT_EQ(c.err, "");
  EXPECT_EQ(dir.Read("a.vector"), Expected(r, 3));
}

// The velocity record of a one-node file replaced by u, v, w.
void WriteVelocity(const WorkDir& dir, const std::string& name, double u, double v, double w) {
  // The assertions here return from this helper only; a caller goes on after a failure.
  TestResult r;
  r.NCV = 1;
  ASSERT_TRUE(r.write(dir.Path(name)));
  std::vector<Record> records = ReadRecords(dir.Path(name));
  // Index 1 + 8 + 5 = 14, for the default eight names. One node needs exactly three doubles, u, v
  // and w.
  records[VelocityRecord(8)] = Doubles({u, v, w});
  WriteRecords(dir.Path(name), records);
}

TEST(ResFVtoKSX, AValueTooWideIsWrittenAsAsterisksAndTheRunFails) {
  const std::string stars(16, '*');
  const struct {
    double u, v;
    // The expected text of u in a.scalar, 16 characters, and of u and v in a.vector, 32
    // characters; w is 0 in all cases and added in the comparison.
    const char *scalarField, *vectorFields;
    int status;
    const char* err;
  } cases[] = {
      {9999999999.12345, 0.0, "9999999999.12345", "9999999999.12345         0.00000", 0, ""},
      {-123456789.5, 0.0, "-123456789.50000", "-123456789.50000         0.00000", 0, ""},
      {12345678901.0, 0.0, "****************", "****************         0.00000", 1,
       " ### ERR : a.scalar holds values too wide for F16.5, written as asterisks: no viewer can "
       "read it\n"
       " ### ERR : a.vector holds values too wide for F16.5, written as asterisks: no viewer can "
       "read it\n"},
      {-1234567890.5, 0.0, "****************", "****************         0.00000", 1, nullptr},
      {1.0, -1e12, "         1.00000", "         1.00000****************", 1,
       " ### ERR : a.vector holds values too wide for F16.5, written as asterisks: no viewer can "
       "read it\n"},
  };
  // Five decimals and the point leave 10 of the 16 columns. 9999999999.12345 just fits and
  // 12345678901.0 does not; a minus sign takes one more, so -123456789.5 fits and -1234567890.5
  // does not.
  for (const auto& c : cases) {
    WorkDir dir;
    WriteVelocity(dir, "r.kestrovan", c.u, c.v, 0.0);
    const tool_run::Run run = Convert(dir, "r.kestrovan");
    EXPECT_EQ(run.status, c.status) << c.u;
    // A null err leaves the message unchecked, while status and files are still compared.
    if (c.err != nullptr) {
      EXPECT_EQ(run.err, c.err) << c.u;
    }
    EXPECT_EQ(dir.Read("a.scalar"), std::string("           1\n        0") + c.scalarField + "\n");
    // Both files are written in full even when the run fails, with asterisks only in the field
    // that is too wide: v = -1e12 spoils a.vector and leaves a.scalar and the u beside it intact.
    EXPECT_EQ(dir.Read("a.vector"),
              std::string("           1\n        0") + c.vectorFields + "         0.00000\n");
  }
}

TEST(ResFVtoKSX, FailuresNameTheFileAndWriteNothing) {
  // Cuts the file after n records. keep(1 + 8 + 5) leaves the header, eight names and five fields,
  // so the sixth field, record 15 counted from 1, is the first one missing.
  const auto keep = [](std::size_t n) {
    return [n](std::vector<Record>* records) { records->resize(n); };
  };
  const struct {
    const char* name;
    // A null change means that no result file is written at all, as these cases fail before one
    // would be read.
    std::function<void(std::vector<Record>*)> change;  // of a 4-node file of 8 names
    std::optional<std::string> input;
    std::string err;
  } cases[] = {
      {"absent", nullptr, "absent.kestrovan\n",
       " ### ERR : cannot open file absent.kestrovan: No such file or directory\n"},
      {"no input", nullptr, std::nullopt, " ### ERR : no result file name on standard input\n"},
      {"name over 80", nullptr, std::string(81, 'r') + "\n",
       " ### ERR : the result file name is longer than 80 characters\n"},
      {"five field records", keep(1 + 8 + 5), "r.kestrovan\n",
       " ### ERR : cannot read field record 6 (record 15) of r.kestrovan: the file ends\n"},
      {"names cut short", keep(1 + 4), "r.kestrovan\n",
       " ### ERR : cannot read variable name 5 (record 6) of r.kestrovan: the file ends\n"},
      {"short velocity",
       [](std::vector<Record>* records) {
         (*records)[VelocityRecord(8)] = Doubles(std::vector<double>(11, 0.0));
       },
       "r.kestrovan\n",
       " ### ERR : cannot read field record 6 (record 15) of r.kestrovan: the record is too "
       "short\n"},
      {"short header", [](std::vector<Record>* records) { (*records)[0].resize(35); },
       "r.kestrovan\n",
       " ### ERR : cannot read the header (record 1) of r.kestrovan: the record is too short\n"},
      {"negative NCV",
       [](std::vector<Record>* records) {
         // NCV occupies bytes 12 to 15 of the header; with all bits set it reads as -1 in either
         // byte order.
         for (int b = 12; b < 16; ++b) (*records)[0][static_cast<std::size_t>(b)] = std::byte{0xff};
       },
       "r.kestrovan\n",
       " ### error : data error : NCV = -1 in record 1 of r.kestrovan, it must be >= 0\n"},
  };
  for (const auto& c : cases) {
    WorkDir dir;
    if (c.change) {
      ASSERT_TRUE(TestResult{}.write(dir.Path("r.kestrovan")));
      std::vector<Record> records = ReadRecords(dir.Path("r.kestrovan"));
      c.change(&records);
      WriteRecords(dir.Path("r.kestrovan"), records);
    }
    const tool_run::Run run = dir.Start(RESFVTOKSX, {}, c.input);
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_EQ(run.err, c.err) << c.name;
    // This holds even when the last field record is the bad one, so the outputs may be created
    // only after the whole input has been read.
    EXPECT_FALSE(dir.Exists("a.scalar")) << c.name;
    EXPECT_FALSE(dir.Exists("a.vector")) << c.name;
    // Opening a missing input must not create it.
    EXPECT_FALSE(dir.Exists("absent.kestrovan")) << c.name;
  }
}

TEST(ResFVtoKSX, AFileThatIsNoRecordFileFails) {
  WorkDir dir;
  dir.Write("r.kestrovan", "a text, not records\n");
  const tool_run::Run run = Convert(dir, "r.kestrovan");
  EXPECT_EQ(run.status, 1);
  // The first four bytes are taken as a record length: "a te" is 61 20 74 65 in hexadecimal, which
  // read with the lowest byte first is 0x65742061 = 1702109281.
  EXPECT_EQ(run.err,
            " ### ERR : cannot read the header (record 1) of r.kestrovan: damaged record in file "
            "r.kestrovan at byte 0: a record of 1702109281 bytes runs past the end of the file\n");
  EXPECT_FALSE(dir.Exists("a.scalar"));
}

TEST(ResFVtoKSX, AnOutputThatCannotBeCreatedFails) {
  WorkDir dir;
  ASSERT_TRUE(TestResult{}.write(dir.Path("r.kestrovan")));
  // A directory of that name stops the file from being created whatever the user's permissions
  // are.
  std::filesystem::create_directory(dir.Path("a.vector"));
  const tool_run::Run run = Convert(dir, "r.kestrovan");
  EXPECT_EQ(run.status, 1);
  // Only the name is looked for, not the whole message, and nothing is said about a.scalar.
  EXPECT_NE(run.err.find("a.vector"), std::string::npos) << run.err;
}

}  // namespace
