// Namelist reader: gfortran reference cases for the five types, and the
// cursor rules of our own (whole-name matching, skipped groups, repeated
// groups, the cursor after a bad group).
#include "runtime/namelist.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace {

using runtime::CharField;
using runtime::fstr;
using runtime::logical4;
using runtime::NamelistFile;
using runtime::NamelistGroup;
using runtime::nml_status_bad;
using runtime::nml_status_end;

const std::string fixtures = std::string(KSTRV_FIXTURES) + "/namelist/";

// Binary mode keeps line ends as they are in the file. A file that cannot be opened is reported
// but does not stop the caller, which then gets an empty text.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The line ends are dropped, and a newline at the end of the text adds no empty last line.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// ---- The reference cases (tests/fixtures/namelist: cases.nml, and
// expected.txt as gen.f90 printed it) ----

// The variables of gen.f90's group T, preset as its preset() does.
struct RefVars {
  // The numeric presets differ from element to element within an array, so a value written to the
  // wrong element, or not written at all, shows in the printed lines.
  std::int32_t i = -100;
  std::array<std::int32_t, 4> ia{-101, -102, -103, -104};
  std::array<std::int32_t, 6> ib{-201, -202, -203, -204, -205, -206};  // (0:2,-1:0)
  std::int32_t t_flag = -300;
  float r = -100.0f;
  std::array<float, 4> ra{-101.0f, -102.0f, -103.0f, -104.0f};
  std::array<float, 4> rb{-201.0f, -202.0f, -203.0f, -204.0f};  // (2,2)
  double d = -100.0;
  std::array<double, 3> da{-101.0, -102.0, -103.0};  // (-1:1)
  logical4 l = false;
  std::array<logical4, 3> la{false, true, false};
  std::array<logical4, 4> lb{true, false, false, true};  // (2,2)
  fstr<6> c = "c0";
  std::array<fstr<6>, 3> ca{"ca1", "ca2", "ca3"};
  std::array<fstr<3>, 4> cb{"b11", "b21", "b12", "b22"};  // (2,2)
  fstr<4> fname = "fn0";

  // The bindings refer to this object's members, and reading the group writes into them, so the
  // object has to outlive the returned group and stay where it is.
  NamelistGroup group() {
    NamelistGroup g("t");
    g.bind("i", i);
    g.bind("ia", ia);
    // Extents 3 and 2 with lower bounds 0 and -1, stored by columns: IB(1,0) is at 1 + 3 * (0 + 1)
    // = 4, the element preset to -205.
    g.bind2("ib", ib, 3, 2, 0, -1);
    g.bind("t_flag", t_flag);
    g.bind("r", r);
    g.bind("ra", ra);
    g.bind2("rb", rb, 2, 2);
    g.bind("d", d);
    // With a lower bound of -1, DA(-1) is da[0] and DA(1) is da[2].
    g.bind("da", da, -1);
    g.bind("l", l);
    g.bind("la", la);
    g.bind2("lb", lb, 2, 2);
    g.bind("c", c);
    g.bind("ca", std::span<fstr<6>>(ca));
    g.bind2("cb", std::span<fstr<3>>(cb), 2, 2);
    g.bind("fname", fname);
    return g;
  }

  // The lines gen.f90 prints for the variables.
  std::vector<std::string> lines(int status) const {
    // The result is compared as text with expected.txt, so the order, the blanks and the number
    // forms must follow the lines there exactly.
    std::vector<std::string> out;
    char buf[32];
    const auto ints = [&](const char* name, const auto& v) {
      std::string s = name;
      for (const auto x : v) s += " " + std::to_string(x);
      out.push_back(s);
    };
    const auto hex32 = [&](float x) {
      // Reals are shown as their bit pattern, so a difference in the last bit counts and no
      // decimal formatting is involved.
      std::snprintf(buf, sizeof buf, "%08X", std::bit_cast<std::uint32_t>(x));
      return std::string(buf);
    };
    const auto hex64 = [&](double x) {
      // The cast gives the argument the type that the ll length in the format requires.
      std::snprintf(buf, sizeof buf, "%016llX", static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(x)));
      return std::string(buf);
    };
    const auto reals = [&](const char* name, const auto& v) {
      std::string s = name;
      for (const auto x : v) s += " " + hex32(x);
      out.push_back(s);
    };
    const auto logicals = [&](const char* name, const auto& v) {
      std::string s = name;
      // Prints the stored integer, so a true value held as something other than the expected bit
      // pattern would show.
      for (const logical4 x : v) s += " " + std::to_string(x.v);
      out.push_back(s);
    };
    const auto fields = [&](const char* name, const auto& v) {
      std::string s = std::string(name) + " ";
      // The brackets make trailing blanks visible, and so the padding of each field is checked.
      for (const auto& x : v) s += "[" + x.str() + "]";
      out.push_back(s);
    };
    out.push_back("iostat " + std::to_string(status));
    out.push_back("i " + std::to_string(i));
    ints("ia", ia);
    ints("ib", ib);
    out.push_back("t_flag " + std::to_string(t_flag));
    out.push_back("r " + hex32(r));
    reals("ra", ra);
    reals("rb", rb);
    out.push_back("d " + hex64(d));
    std::string s = "da";
    for (const double x : da) s += " " + hex64(x);
    out.push_back(s);
    out.push_back("l " + std::to_string(l.v));
    logicals("la", la);
    logicals("lb", lb);
    out.push_back("c [" + c.str() + "]");
    fields("ca", ca);
    fields("cb", cb);
    out.push_back("fname [" + fname.str() + "]");
    return out;
  }
};

struct RefCase {
  std::string name;
  std::string text;
  std::vector<std::string> expected;  // without the header and the "#" line
};

// Joins the two fixture files by position: the k-th "=== " header in one must carry the same name
// as the k-th in the other. A mismatch is reported as a failure, and the cases are still returned.
std::vector<RefCase> reference_cases() {
  std::vector<RefCase> cases;
  for (const std::string& line : split_lines(slurp(fixtures + "cases.nml"))) {
    if (line.rfind("=== ", 0) == 0) {
      cases.push_back({line.substr(4), "", {}});
    } else if (!cases.empty()) {
      // Each line gets its newline back, so the text of a case ends with one even if the file does
      // not. Lines before the first header belong to no case and are dropped.
      cases.back().text += line + "\n";
    }
  }
  std::size_t k = 0;
  for (const std::string& line : split_lines(slurp(fixtures + "expected.txt"))) {
    if (line.rfind("=== ", 0) == 0) {
      EXPECT_LT(k, cases.size()) << "expected.txt has more cases than cases.nml";
      // EXPECT_LT only records the failure, so the loop must be left here before cases[k] is read
      // out of range.
      if (k >= cases.size()) break;
      EXPECT_EQ(line.substr(4), cases[k].name) << "expected.txt is stale: run gen.f90 again";
      ++k;
    } else if (k > 0 && line.rfind("# ", 0) != 0 && line != "#") {
      // k was already advanced at the header, so the current case is k - 1; the test for k > 0
      // keeps this from underflowing on lines before the first header.
      cases[k - 1].expected.push_back(line);
    }
  }
  // Catches the opposite difference, when expected.txt has fewer cases than cases.nml.
  EXPECT_EQ(k, cases.size()) << "expected.txt is stale: run gen.f90 again";
  return cases;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// Each case is read into freshly preset variables, and the status and all variables are compared,
// not just those the case names. A write to a variable the case does not mention therefore fails
// too.
TEST(NamelistReference, ReadsAsGfortranDoes) {
  const std::vector<RefCase> cases = reference_cases();
  // Guards against a lost or cut-off fixture, which would otherwise pass with few or no cases.
  ASSERT_GT(cases.size(), 50u);
  for (const RefCase& rc : cases) {
    SCOPED_TRACE("case '" + rc.name + "':\n" + rc.text);
    ASSERT_FALSE(rc.expected.empty());
    std::vector<std::string> want = rc.expected;
    // gfortran gives -1 for a group the text ends inside; we give a bad status.
    if (rc.name.ends_with("[eof]")) {
      // The first expected line is the status. Checking it before replacing it ensures that the
      // [eof] mark sits on a case where gfortran did report the end.
      ASSERT_EQ(want[0], "iostat -1");
      want[0] = "iostat " + std::to_string(nml_status_bad);
    }
    RefVars v;
    const NamelistGroup g = v.group();
    NamelistFile f(rc.text);
    const int status = f.read(g);
    EXPECT_EQ(joined(v.lines(status)), joined(want));
    // An error text must be there exactly when the status is not 0.
    EXPECT_EQ(status == 0, f.last_error().empty()) << f.last_error();
  }
}

// ---- Cursor and group rules ----

struct Zone {
  std::int32_t n = 0;
  std::array<double, 3> x{};
  fstr<8> name;
  NamelistGroup group(const std::string& group_name = "zone") {
    NamelistGroup g(group_name);
    g.bind("N", n);
    g.bind("X", x);
    g.bind("NAME", name);
    return g;
  }
};

// The first two groups begin with the wanted name, so matching by prefix would give 4 or 5. Only
// the third is the group itself, and it is found although its name is in capitals.
TEST(NamelistCursor, GroupNamesAreMatchedWhole) {
  NamelistFile f(" &zone_cntl N=4 /\n &zonex N=5 /\n &ZONE N=2 /\n");
  Zone z;
  EXPECT_EQ(f.read(z.group()), 0);
  EXPECT_EQ(z.n, 2);
  // Reading goes forward only, and zone_cntl lies before the group just read.
  f.rewind();
  Zone c;
  EXPECT_EQ(f.read(c.group("zone_cntl")), 0);
  EXPECT_EQ(c.n, 4);
}

TEST(NamelistCursor, SkippedGroupsEndOnlyOutsideStringsAndComments) {
  // Each group of another name holds a '/', '&end' or '&zone' that must not
  // end it or be taken for the wanted group.
  const std::vector<std::string> others = {
      "&files VERTEX='dir/grid.fv', LOG=\"out/run.log\" N=9 /\n",
      "&files LOG='&zone N=9 /' /\n",
      "&files LOG='it''s/here' /\n",
      "&files ! don't stop at / nor at &zone N=9 /\n LOG='x' /\n",
      "$files LOG='a/b' $end\n",
      "&files LOG='x' &end\n",
      "&files LOG='x' /\n&end\n",  // a stray &END between groups
  };
  for (const std::string& other : others) {
    SCOPED_TRACE(other);
    // The wanted group follows each of the others. Ending the other group too early, or starting
    // inside its string or comment, would give N=9 or a failed read in place of 3.
    NamelistFile f(other + "&zone N=3 /\n");
    Zone z;
    EXPECT_EQ(f.read(z.group()), 0) << f.last_error();
    EXPECT_EQ(z.n, 3);
  }
}

TEST(NamelistCursor, RepeatedGroupsAreReadInTurnThenRewound) {
  NamelistFile f(
      "&zone N=1 NAME='inlet' /\n"
      "&other N=7 /\n"
      "&zone N=2, X(2)=0.5 / &zone N=3 /\n"  // two on one line
      "$zone N=4 $end\n");
  Zone z;
  const NamelistGroup g = z.group();
  std::vector<std::int32_t> seen;
  // The limit of ten keeps a reader that never reports the end from looping forever.
  for (int k = 0; k < 10; ++k) {
    const int status = f.read(g);
    if (status == nml_status_end) break;
    ASSERT_EQ(status, 0) << f.last_error();
    seen.push_back(z.n);
  }
  // Getting the 3 shows that the cursor stops right after a group's '/' and not at the end of the
  // line, since groups 2 and 3 share one.
  EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 2, 3, 4}));
  // X(2) counts from 1, so it is x[1]. Group 2 set it, and groups 3 and 4 left it alone.
  EXPECT_EQ(z.x[1], 0.5);
  EXPECT_EQ(z.name, "inlet");  // untouched by the groups that do not give it
  // The end is reported again on a further read; just rewind makes the groups available anew.
  EXPECT_EQ(f.read(g), nml_status_end);
  EXPECT_FALSE(f.last_error().empty());
  f.rewind();
  EXPECT_EQ(f.read(g), 0);
  EXPECT_EQ(z.n, 1);
}

// After a bad group the next read goes on past that group's end.
TEST(NamelistCursor, NextReadStartsPastABadGroup) {
  struct Case {
    const char* text;
    std::int32_t n_after_bad;  // N as the bad group leaves it
    std::int32_t n_next;       // N of the following good group
  };
  // Values read before the fault stay, and nothing after it is assigned. In the second case X has
  // three elements, so the fourth value is the fault: N keeps 1 and never becomes 6. In the sixth,
  // 1.5 is no integer, so N keeps its 0, and the '&end' inside the string does not end the group.
  const Case cases[] = {
      {"&zone N=1 ZZ=2 X=3 /\n&zone N=5 /\n", 1, 5},
      {"&zone N=1 X=1,2,3,4 N=6 /\n&zone N=5 /\n", 1, 5},
      {"&zone ZZ='a/b' N=9 /\n&zone N=5 /\n", 0, 5},  // the '/' in the string does not end it
      {"&zone ZZ=1 NAME='&zone N=9 /' /\n&zone N=5 /\n", 0, 5},
      {"&zone N=1, X(4)=1, NAME='x' /\n&zone N=5 /\n", 1, 5},
      {"&zone N=1.5 NAME='a&end' N=9 &end &zone N=5 /\n", 0, 5},
      {"&zone N=8 X=abc, 'q/r' /\n&zone N=5 /\n", 8, 5},
      {"&zone N=7\n&zone N=5 /\n", 7, 5},  // not ended: the next group starts at its '&'
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    NamelistFile f(c.text);
    Zone z;
    const NamelistGroup g = z.group();
    EXPECT_EQ(f.read(g), nml_status_bad);
    EXPECT_FALSE(f.last_error().empty());
    EXPECT_EQ(z.n, c.n_after_bad);
    // This works only if the rest of the bad group was skipped with its strings respected; a '/'
    // or '&zone' taken from inside one would give another N or another failure.
    EXPECT_EQ(f.read(g), 0) << f.last_error();
    EXPECT_EQ(z.n, c.n_next);
    // No part of the bad group may be left over to be found as one more group.
    EXPECT_EQ(f.read(g), nml_status_end);
  }
}

TEST(NamelistCursor, TextEndingInsideAGroupIsBad) {
  // The text stops after a value, inside a string, after the group's name and inside a subscript.
  for (const char* text : {"&zone N=3", "&zone N=3 NAME='abc /", "&zone", "&zone N=3 X(2"}) {
    SCOPED_TRACE(text);
    NamelistFile f(text);
    Zone z;
    const NamelistGroup g = z.group();
    EXPECT_GT(f.read(g), 0);
    EXPECT_EQ(z.name, "");  // a string the text ends inside is not assigned
    // The unfinished group uses up the text, so the next read finds nothing and the same fault is
    // not reported twice.
    EXPECT_EQ(f.read(g), nml_status_end);
  }
}

TEST(NamelistCursor, AnotherGroupBetweenLeavesTheCursorBeforeIt) {
  NamelistFile f("&zone N=7\n&other N=1 /\n&zone N=8 /\n");
  Zone z;
  Zone o;
  const NamelistGroup g = z.group();
  EXPECT_EQ(f.read(g), nml_status_bad);
  // The failed read stopped in front of '&other'. Had it gone past, this forward search would find
  // no such group.
  EXPECT_EQ(f.read(o.group("other")), 0);
  EXPECT_EQ(o.n, 1);
  EXPECT_EQ(f.read(g), 0);
  EXPECT_EQ(z.n, 8);
}

// The unknown key is on the second line of the group, so the message must give the line of the
// fault and not that of the group's start.
TEST(NamelistCursor, ErrorsNameTheKeyAndTheLine) {
  NamelistFile f("&zone N=1\n  ZZ=2 /\n");
  Zone z;
  EXPECT_EQ(f.read(z.group()), nml_status_bad);
  EXPECT_NE(f.last_error().find("ZZ"), std::string::npos) << f.last_error();
  EXPECT_NE(f.last_error().find("line 2"), std::string::npos) << f.last_error();
}

// Every wanted group is followed by one to skip, and both hold a '/' inside a string, so one
// wrongly placed group end would upset the count or the sum.
TEST(NamelistCursor, ManyGroupsReadInOnePass) {
  std::string text;
  constexpr int n = 20000;
  for (int k = 1; k <= n; ++k)
    text += "&zone N=" + std::to_string(k) + ", NAME='z/" + std::to_string(k % 97) + "' /\n&skip A='/' /\n";
  NamelistFile f(std::move(text));
  Zone z;
  const NamelistGroup g = z.group();
  std::int64_t sum = 0;
  int groups = 0;
  // Any status other than 0 ends the loop, a bad group as well as the end; the count below tells
  // an early stop from a full pass.
  while (f.read(g) == 0) {
    sum += z.n;
    ++groups;
  }
  EXPECT_EQ(groups, n);
  // The sum of 1 to 20000 is 200010000. It would also catch one group read twice while another is
  // missed, which the count alone would not.
  EXPECT_EQ(sum, std::int64_t{n} * (n + 1) / 2);
}

// ---- Forms outside the reference table ----

TEST(NamelistForms, CarriageReturnsAreLineEnds) {
  // A string may run over a line end, and both characters of that line end are left out, so 'ab'
  // and 'cd' join directly. 2*1.5 sets X(1) and X(2), and the second is the one checked.
  NamelistFile f("&zone N=1,\r\n NAME='ab\r\ncd' X=2*1.5\r\n/\r\n");
  Zone z;
  EXPECT_EQ(f.read(z.group()), 0) << f.last_error();
  EXPECT_EQ(z.n, 1);
  EXPECT_EQ(z.name, "abcd");
  EXPECT_EQ(z.x[1], 1.5);
}

// gfortran 12 loses a '/' that follows a logical word such as "true" after a
// blank (it then reports the end of the file); we end the group there.
TEST(NamelistForms, LogicalWordBeforeSlash) {
  logical4 a = false;
  NamelistGroup g("g");
  g.bind("A", a);
  NamelistFile f("&g A=true /\n");
  EXPECT_EQ(f.read(g), 0);
  EXPECT_TRUE(a);
}

TEST(NamelistForms, CharacterFieldsOfAnyWidth) {
  std::array<char, 5> raw{'x', 'x', 'x', 'x', 'x'};
  NamelistGroup g("g");
  // Binds plain characters with no terminator; the given size is the field's whole width.
  g.bind("S", CharField{raw.data(), raw.size()});
  NamelistFile f("&g s='abcdefg' /\n&g s='ab' /\n");
  EXPECT_EQ(f.read(g), 0);
  EXPECT_EQ(std::string(raw.data(), raw.size()), "abcde");
  EXPECT_EQ(f.read(g), 0);
  // The shorter text must blank out the "cde" left by the first read.
  EXPECT_EQ(std::string(raw.data(), raw.size()), "ab   ");
}

TEST(NamelistBind, BindingFaultsThrow) {
  std::int32_t a = 0;
  std::array<std::int32_t, 6> m{};
  NamelistGroup g("g");
  g.bind("A", a);
  // Keys are compared without regard to case, so "a" is already taken by "A".
  EXPECT_THROW(g.bind("a", a), std::invalid_argument);
  // Extents 4 and 2 need 8 elements, and m has 6.
  EXPECT_THROW(g.bind2("M", m, 4, 2), std::invalid_argument);
  // A key may not start with a digit, nor may a group name contain a blank.
  EXPECT_THROW(g.bind("2X", a), std::invalid_argument);
  EXPECT_THROW(NamelistGroup("no name"), std::invalid_argument);
  EXPECT_EQ(g.bindings().at(0).key, "A");
}

// ---- Files ----

TEST(NamelistFileLoad, ReadsTheControlFile) {
  NamelistFile f;
  // Starts at a value other than 0, so the check below shows that load has set it.
  int iostat = -7;
  ASSERT_TRUE(f.load(fixtures + "control.nml", iostat)) << f.last_error();
  EXPECT_EQ(iostat, 0);

  std::int32_t ncpu = 0;
  NamelistGroup hpc("hpc");
  hpc.bind("NCPU", ncpu);
  EXPECT_EQ(f.read(hpc), 0) << f.last_error();  // past files, model and hpc_cntl
  EXPECT_EQ(ncpu, 1);

  // The files and model groups come before hpc in the file, so they are out of reach until the
  // cursor is put back.
  f.rewind();
  fstr<20> log, gdformat, vertex, flow, trbmdl;
  NamelistGroup files("files");
  files.bind("LOG", log);
  files.bind("GDFORMAT", gdformat);
  files.bind("VERTEX", vertex);
  std::int32_t ncomp = 0;
  // The preset of -1 tells an element the group leaves alone from one it sets to 0.
  std::array<float, 4> xref{-1, -1, -1, -1};
  NamelistGroup model("model");
  model.bind("FLOW", flow);
  model.bind("TRBMDL", trbmdl);
  model.bind("NCOMP", ncomp);
  model.bind("XREF", xref);
  // Groups are asked for in the order they stand in the file, as each read starts where the last
  // one ended.
  EXPECT_EQ(f.read(files), 0) << f.last_error();
  EXPECT_EQ(f.read(model), 0) << f.last_error();
  EXPECT_EQ(vertex, "dir/grid.fv");
  EXPECT_EQ(log, "run.log");
  EXPECT_EQ(flow, "incompressible");
  EXPECT_EQ(trbmdl, "KE");
  EXPECT_EQ(ncomp, 2);
  EXPECT_EQ(xref, (std::array<float, 4>{-1.0f, 1.5f, 0.0f, 0.0f}));
  EXPECT_EQ(f.read(hpc), 0);
  EXPECT_EQ(f.read(hpc), nml_status_end);
}

TEST(NamelistFileLoad, MissingFileIsNotCreated) {
  std::random_device rd;
  // The random name keeps test runs going on at the same time out of each other's directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("nml_test_" + std::to_string(rd()) + std::to_string(rd()));
  // create_directory returns false for a directory that already exists, so the remove_all at the
  // end can delete only one made here.
  ASSERT_TRUE(std::filesystem::create_directory(dir));
  const std::filesystem::path path = dir / "fort.1";
  NamelistFile f("&zone N=1 /");
  int iostat = 0;
  EXPECT_FALSE(f.load(path.string(), iostat));
  EXPECT_EQ(iostat, ENOENT);
  EXPECT_NE(f.last_error().find("fort.1"), std::string::npos);
  // A Fortran OPEN without a status may create a missing file; load must leave the directory as it
  // was.
  EXPECT_FALSE(std::filesystem::exists(path));
  std::filesystem::remove_all(dir);
}

}  // namespace
