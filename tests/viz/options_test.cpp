// The command line: each option's settings, its misuse lines, the refusal
// of names that do not fit, and the CPU selection with its "Merging" line.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "viz/options/list_value.hpp"
#include "viz/options/read_options.hpp"
#include "viz_harness.hpp"

namespace {

using namespace testing_viz;
using viz::ConverterSettings;

// Command lines run through the option reader one after another, and three things are compared for
// each: the console text, the stop status and the settings that come back. The table drives a
// single loop, which puts a program name before the row's arguments, has them fetched and read,
// and calls the row's check only when the read came back. A row without a check is a misuse and
// must stop with status 1. The list-value test at the end needs no command line: it gives texts
// directly to the integer and real readers that share its table.
struct OptionCase {
  const char* name;
  std::vector<std::string> args;
  std::string lines;                                  // the console, "Merging" line included
  std::function<void(const ConverterSettings&)> check;  // nullptr: a misuse, which stops with status 1
};

// These strings have to stay above the cases table. Objects at namespace scope in one file are
// built from top to bottom, and the table copies their text while it is being built.
const std::string all = rec("Merging all CPUs data.");
// Expected once -m has been accepted, even where -s makes it a single-domain run after all.
std::string mp(int n) { return rec("Data for MP calculation of ", n, " CPUs."); }
// n counts the CPUs that were marked, not the numbers typed: "-p 7" with four CPUs gives
// merging(0).
std::string merging(int n) { return rec("Merging ", n, " CPUs data."); }
// Draws the selection as one character per CPU, numbered from 0, with 'x' where the mark is -1.
// CPUs 0 and 2 of 4 give "x.x."; the length of the string also pins num_cpu.
std::string selected(const ConverterSettings& s) {
  std::string f;
  for (std::int64_t c = 0; c < s.num_cpu; ++c) f += s.cpu_selected(c) == -1 ? 'x' : '.';
  return f;
}
// The first two fill their limits exactly, so one more character in the misuse rows goes over. n10
// is ten characters long but worth only 4, which tests the length of the -m text while the CPU
// count stays in range.
const std::string n32(32, 'o'), n56(56, 'g'), n10 = "0000000004";

// Every row starts from fresh settings, so rows can be added or moved freely. Accepted command
// lines come first, then those with nullptr.
const OptionCase cases[] = {
    {"defaults", {}, all,
     [](const ConverterSettings& s) {
       EXPECT_EQ(s.grid_key, "FV");
       EXPECT_EQ(s.result_key, "FF");
       EXPECT_EQ(s.hpc_prefix, "hpc");
       EXPECT_EQ(s.num_cpu, 1);
       EXPECT_FALSE(s.mp_run);
       // -1 stands for neither wall option given; further down -wdf gives 0 and -cyl gives 2.
       EXPECT_EQ(s.wall_mode, -1);
       EXPECT_EQ(s.yplus_scale, 1.0f);
       EXPECT_EQ(s.uplus_scale, 1.0f);
       EXPECT_EQ(s.av_bins, 1);
       EXPECT_EQ(selected(s), "x");
     }},
    {"names, leading blanks dropped, the later option winning",
     {"-g", "a", "-g", "  grid.fv", "-o", "out", "-d", "run", "-mg", "m", "-mb", "b", "-mr", "c", "-r", "res"}, all,
     [](const ConverterSettings& s) {
       // The view includes the padding: 7 characters of name and 73 blanks make the 80 of the
       // field. The two blanks typed before the name are gone.
       EXPECT_EQ(s.grid_name.view(), std::string("grid.fv") + std::string(73, ' '));
       EXPECT_EQ(s.out_name, "out");
       EXPECT_EQ(s.hpc_prefix, "run");
       EXPECT_EQ(s.mesh_name, "m");
       EXPECT_EQ(s.bc_name, "b");
       EXPECT_EQ(s.cpu_result_name, "c");
       EXPECT_EQ(s.result_name, "res");
     }},
    {"flags, and words that are no options passed over", {"-x", "-M", "-m4", "stray", "-nr", "-pv", "-led"}, all,
     [](const ConverterSettings& s) {
       EXPECT_TRUE(s.no_result && s.cpu_id_var && s.log_bins);
       // "-M" and "-m4" must not pass for -m: an option is matched in its exact case and as a
       // whole word.
       EXPECT_FALSE(s.mp_run);
     }},
    {"-m 4 -p 0 2", {"-m", "4", "-p", "0", "2"}, mp(4) + merging(2),
     [](const ConverterSettings& s) {
       EXPECT_TRUE(s.mp_run);
       EXPECT_EQ(s.num_cpu, 4);
       // CPU numbers count from 0, so "0 2" marks the first and third of four.
       EXPECT_EQ(selected(s), "x.x.");
       EXPECT_EQ(s.num_selected, 2);
     }},
    {"-a after -p selects all", {"-m", "4", "-p", "0", "2", "-a"}, mp(4) + all,
     [](const ConverterSettings& s) { EXPECT_EQ(selected(s), "xxxx"); }},
    {"a CPU number out of range is ignored", {"-m", "4", "-p", "7"}, mp(4) + merging(0),
     [](const ConverterSettings& s) { EXPECT_EQ(selected(s), "...."); }},
    {"the CPU numbers end at the first entry that does not begin with a digit",
     {"-m", "4", "-p", "0", "3", "x", "1"}, mp(4) + merging(2),
     [](const ConverterSettings& s) { EXPECT_EQ(selected(s), "x..x"); }},
    {"the last -p counts", {"-m", "4", "-p", "0", "-p", "1"}, mp(4) + merging(1),
     [](const ConverterSettings& s) { EXPECT_EQ(selected(s), ".x.."); }},
    {"-m 4 -s is a single-domain run, where -p is not read", {"-m", "4", "-p", "1x", "-s"}, mp(4) + all,
     [](const ConverterSettings& s) {
       // The argument "1x" would end the run if -p were read, as a misuse row below shows. Passing
       // here proves that -s, though it comes last, is known before -p is handled.
       EXPECT_FALSE(s.mp_run);
       EXPECT_EQ(s.num_cpu, 1);
     }},
    {"-s -m 4", {"-s", "-m", "4"}, mp(4) + all, [](const ConverterSettings& s) { EXPECT_TRUE(s.mp_run); }},
    {"-m 04 keeps its text for the partition file", {"-m", "04"}, mp(4) + all,
     [](const ConverterSettings& s) {
       // The number and its text are kept apart: "04" counts as 4, yet the text must not be
       // rewritten as "4".
       EXPECT_EQ(s.num_cpu, 4);
       EXPECT_EQ(s.part_text, "04");
     }},
    {"-m text of ten characters", {"-m", n10}, mp(4) + all,
     [](const ConverterSettings& s) { EXPECT_EQ(s.part_text.view(), n10); }},
    {"output keys", {"-rf", "tbs", "-gf", "st"}, all,
     [](const ConverterSettings& s) {
       // The key word is translated, not copied: "tbs" is stored as "AA" and "st" as "ST".
       EXPECT_EQ(s.result_key, "AA");
       EXPECT_EQ(s.grid_key, "ST");
     }},
    {"every key word", {"-rf", "SY", "-rf", "gf", "-gf", "GB", "-gf", "sy", "-gf", "GF"}, all,
     [](const ConverterSettings& s) {
       // Only the last word of each option shows in the result. The earlier ones are there to
       // prove that they are accepted, since a refused word would stop the run.
       EXPECT_EQ(s.result_key, "GF");
       EXPECT_EQ(s.grid_key, "GF");
     }},
    {"names that fill their fields", {"-o", n32, "-g", n56}, all,
     [](const ConverterSettings& s) {
       // At 32 characters the output name leaves no padding, so the whole view can be compared.
       // The grid field is wider than the 56 characters allowed for an argument and has to be
       // trimmed first.
       EXPECT_EQ(s.out_name.view(), n32);
       EXPECT_EQ(s.grid_name.trim(), n56);
     }},
    {"-av n name, -yp, -up", {"-av", "10", "prof.txt", "-yp", "2.5", "-up", "0.4"}, all,
     [](const ConverterSettings& s) {
       EXPECT_TRUE(s.av_on);
       EXPECT_EQ(s.av_bins, 10);
       EXPECT_EQ(s.av_name, "prof.txt");
       EXPECT_EQ(s.yplus_scale, 2.5f);
       EXPECT_EQ(s.uplus_scale, 0.4f);
     }},
    {"-cyl Z 0 0 0.5 2", {"-cyl", "Z", "0", "0", "0.5", "2"}, all,
     [](const ConverterSettings& s) {
       EXPECT_EQ(s.wall_mode, 2);
       // The letter is kept in the case it was typed in; the next row gets a small 'x'.
       EXPECT_EQ(s.cyl_axis, 'Z');
       EXPECT_EQ(s.cyl_a, 0.0f);
       EXPECT_EQ(s.cyl_b, 0.0f);
       EXPECT_EQ(s.cyl_radius, 0.5f);
       EXPECT_EQ(s.wall_scale, 2.0f);
     }},
    {"-wdf, then a later -cyl wins; only the axis letter counts",
     {"-wdf", "wall.dat", "3", "-cyl", "xaxis", "1", "2", "3", "4"}, all,
     [](const ConverterSettings& s) {
       // A later -cyl takes over the mode and the shared wall_scale, 3 becoming 4, but the file
       // name left by -wdf stays.
       EXPECT_EQ(s.wdf_name, "wall.dat");
       EXPECT_EQ(s.wall_mode, 2);
       EXPECT_EQ(s.cyl_axis, 'x');
       EXPECT_EQ(s.wall_scale, 4.0f);
     }},
    {"-wdf name r", {"-wdf", "wall.dat", "1.5e-3"}, all,
     [](const ConverterSettings& s) {
       EXPECT_EQ(s.wall_mode, 0);
       EXPECT_EQ(s.wall_scale, 1.5e-3f);
     }},
    // Misuse.
    {"-g before an option", {"-g", "-o", "out"}, rec("You must assign file name after -g."), nullptr},
    {"-o last", {"-o"}, rec("You must assign file name after -o."), nullptr},
    {"-d", {"-d", "-x"}, rec("You must assign directory prefix after -d."), nullptr},
    {"-mg", {"-mg", "-x"}, rec("You must assign file name after -mg."), nullptr},
    {"-mb", {"-mb"}, rec("You must assign file name after -mb."), nullptr},
    {"-mr", {"-mr", "-r"}, rec("You must assign file name after -mr."), nullptr},
    {"-r", {"-r", "-"}, rec("You must assign file name after -r."), nullptr},
    {"-rf Tbs", {"-rf", "Tbs"}, rec("You must assign file format key after -rf."), nullptr},
    {"-rf last", {"-rf"}, rec("You must assign file format key after -rf."), nullptr},
    {"-gf Fv", {"-gf", "Fv"}, rec("You must assign grid format key after -gf."), nullptr},
    {"-m x", {"-m", "x"}, rec("You must assign integer number after -m."), nullptr},
    {"-m last", {"-m"}, rec("You must assign integer number after -m."), nullptr},
    {"-m 0", {"-m", "0"}, rec("You must assign integer number after -m."), nullptr},
    {"-m 4x", {"-m", "4x"}, rec("You must assign integer number after -m."), nullptr},
    {"-m text longer than its field", {"-m", "0" + n10}, rec("Argument after -m is longer than 10 characters."), nullptr},
    {"-m beyond the per-CPU directory numbers", {"-m", "10001"},
     rec("### error : data error : number of CPUs after -m = 10001, it must be <= 10000"), nullptr},
    {"-p last", {"-m", "2", "-p"}, mp(2) + rec("You must assign integer number after -p."), nullptr},
    {"-p before a word", {"-p", "a"}, rec("You must assign integer number after -p."), nullptr},
    {"-p entry that is no integer", {"-m", "4", "-p", "1x"}, mp(4) + rec("ABEND:CPU selection error."), nullptr},
    {"output name longer than its field", {"-o", n32 + "o"}, rec("Argument after -o is longer than 32 characters."),
     nullptr},
    {"grid name longer than an argument", {"-g", n56 + "g"}, rec("Argument after -g is longer than 56 characters."),
     nullptr},
    {"-av bins not an integer", {"-av", "x", "f"}, rec("Option error."), nullptr},
    {"-av no bins", {"-av", "0", "f"}, rec("Option error."), nullptr},
    {"-av bins below 0", {"-av", "-2", "f"}, rec("Option error."), nullptr},
    {"-av last", {"-av"}, rec("Option error."), nullptr},
    {"-av name missing", {"-av", "10", "-led"}, rec("You must assign a file name after -av."), nullptr},
    {"-yp not a number", {"-yp", "abc"}, rec("Option error."), nullptr},
    {"-up last", {"-up"}, rec("Option error."), nullptr},
    {"-wdf name", {"-wdf", "-x"}, rec("You must assign file name after -wdf."), nullptr},
    {"-wdf number", {"-wdf", "f", "x"}, rec("Option error."), nullptr},
    {"-cyl axis", {"-cyl", "w", "1", "2", "3", "4"}, rec("You must assign x, y or z after -cyl."), nullptr},
    {"-cyl numbers run out", {"-cyl", "y", "1", "2", "3"}, rec("Option error."), nullptr},
};

class Options : public VizTest {};

TEST_F(Options, EachCaseGivesItsSettingsOrItsLine) {
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The console text builds up across rows; without this, a row would be compared with the lines
    // of those before it as well.
    clear_out();
    std::vector<const char*> argv{"KVR2VIZ"};
    // argv only points into the row's strings, which is sound because the table outlives the loop.
    for (const std::string& a : c.args) argv.push_back(a.c_str());
    ConverterSettings s;
    // The assignment is inside the lambda, so a read that stops leaves s at its defaults.
    const int status = stop_status(
        [&] { s = viz::read_options(viz::fetch_arguments(static_cast<int>(argv.size()), argv.data())); });
    EXPECT_EQ(out(), c.lines);
    EXPECT_EQ(status, c.check ? -1 : 1);
    // The second condition keeps a row that stopped by mistake from adding a string of failures
    // about default settings.
    if (c.check && status == -1) c.check(s);
  }
}

// The program name is dropped and blanks go from both ends. An argument of blanks alone stays as
// an empty entry, so those after it keep their places.
TEST_F(Options, ArgumentsAreKeptWithoutTheirBlanks) {
  const char* argv[] = {"KVR2VIZ", "  -g ", " ", "name  "};
  EXPECT_EQ(viz::fetch_arguments(4, argv), (viz::ArgTable{"-g", "", "name"}));
}

// One list-directed value, as the Fortran runtime reads it from a text.
TEST(ListValue, ReadsAsTheRuntimeDoes) {
  // Each text goes to both readers. i and r are what the variable holds afterwards, so -7, its
  // starting value, means that nothing was stored.
  struct Case {
    const char* text;
    viz::ListRead as_int;
    std::int32_t i;
    viz::ListRead as_real;
    float r;
  };
  using viz::ListRead;
  const ListRead V = ListRead::value, N = ListRead::null, B = ListRead::bad;
  const float inf = std::numeric_limits<float>::infinity();
  // Some rows worked out: "1.5+3" has an exponent without a letter, 1.5 times 10 to the 3rd, or
  // 1500; "3*2.5" is a repeat count and gives 2.5; "3*" repeats nothing and is null. 2147483648 is
  // one past the 32-bit integers, so only the real reader takes it, and 1e39 is past the float
  // range and becomes infinity.
  const Case cases_[] = {
      {"4x", B, -7, B, -7.0f},       {"2,3", V, 2, V, 2.0f},          {"2/", V, 2, V, 2.0f},
      {",", N, -7, N, -7.0f},        {"", B, -7, B, -7.0f},           {"   ", B, -7, B, -7.0f},
      {"1.5+3", B, -7, V, 1500.0f},  {"1d3", B, -7, V, 1000.0f},      {".5", B, -7, V, 0.5f},
      {"5.", B, -7, V, 5.0f},        {"+2", V, 2, V, 2.0f},           {"-2", V, -2, V, -2.0f},
      {"3*2.5", B, -7, V, 2.5f},     {"3*", N, -7, N, -7.0f},         {"inf", B, -7, V, inf},
      {"1e39", B, -7, V, inf},       {"2147483648", B, -7, V, 2147483648.0f},
      {"-2147483648", V, -2147483647 - 1, V, -2147483648.0f},         {"04", V, 4, V, 4.0f},
      {"2 x", V, 2, V, 2.0f},        {"  7", V, 7, V, 7.0f},          {"3*4", V, 4, V, 4.0f},
      {"-", B, -7, B, -7.0f},        {".", B, -7, B, -7.0f},
  };
  for (const Case& c : cases_) {
    SCOPED_TRACE(c.text);
    // Reset for every text, so that a value stored by the row before cannot hide a missing store.
    std::int32_t i = -7;
    float r = -7.0f;
    EXPECT_EQ(viz::list_read_int(c.text, i), c.as_int);
    EXPECT_EQ(i, c.i);
    EXPECT_EQ(viz::list_read_real(c.text, r), c.as_real);
    EXPECT_EQ(r, c.r);
  }
  // NaN is unequal even to itself, so it cannot be a row of the table. Starting from 0 shows that
  // the reader did store it.
  float nan = 0.0f;
  EXPECT_EQ(viz::list_read_real("NaN", nan), ListRead::value);
  EXPECT_TRUE(std::isnan(nan));
}

}  // namespace
