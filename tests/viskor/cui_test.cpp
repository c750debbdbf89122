// The command interpreter on in-memory scripts: what it prints on its output
// and on standard error, byte for byte, and what it does to the program.
#include "viskor/lib/viskor_cui.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tamrix/expect_assertion.hpp"

namespace {

// The program under the interpreter.
double Shift = 0;
// The callbacks take no arguments, so the state they change and the tests read has to be global.
std::int32_t Mode = 0, Count = 0, Show = 0;
// Room for seven characters and the closing zero, which is why a_long_title is kept as a_long_.
char Title[8] = "";
int Updates = 0, Draws = 0;
void UpdateModel() { ++Updates; }
void Draw() { ++Draws; }

// Gives each test a fresh registry holding properties of every kind the tests set, print or call,
// with standard error and standard output caught in strings and a directory for script files.
class Interpreter : public ::testing::Test {
 protected:
  void SetUp() override {
    // The registry and the interpreter's state outlive a test, so both are cleared before anything
    // is added; otherwise the properties of the test before would still be found first.
    viskor_uims::reset();
    viskor_cui::reset();
    Shift = 0;
    Mode = Count = Show = 0;
    Title[0] = '\0';
    Updates = Draws = 0;
    Viskor_AddGroup("Model");
    // A label goes to the property added last, so each call must directly follow its own Add call.
    Viskor_SetLabel("model");
    Viskor_AddReal(&Shift, "Shift");
    Viskor_AddCallback(UpdateModel, "UpdateModel");
    Viskor_SetLabel("update");
    Viskor_AddInteger(&Mode, "Mode");
    // Items are numbered from 0 in the order they are added: other is 0 and translate is 1.
    Viskor_AddIntegerItem("other");
    Viskor_AddIntegerItem("translate");
    Viskor_AddInteger(&Count, "Count");
    Viskor_AddBoolean(&Show, "Show");
    Viskor_AddString(Title, "Title", sizeof Title);
    Viskor_AddComment();
    Viskor_SetLabel("note");
    // rdbuf returns the buffer it replaces, kept so that TearDown can put it back.
    old_err_ = std::cerr.rdbuf(err_.rdbuf());
    old_out_ = std::cout.rdbuf(cout_.rdbuf());
    // The process id keeps test programs running side by side apart, and the counter separates the
    // tests within one.
    dir_ = std::filesystem::temp_directory_path() /
           ("kstrv_cui_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // The streams must get their own buffers back before err_ and cout_ are destroyed with the
    // fixture, or later output would go to dead buffers.
    std::cerr.rdbuf(old_err_);
    std::cout.rdbuf(old_out_);
    std::filesystem::remove_all(dir_);
    viskor_uims::reset();
    viskor_cui::reset();
  }

  // Runs the script in batch mode; returns what it wrote on its output.
  static std::string Batch(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    Viskor_InterpretInBatchMode(in, out);
    return out.str();
  }
  // Errors pile up over the whole test until err_ is emptied.
  std::string Errors() const { return err_.str(); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string Script(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name)) << text;
    return Path(name);
  }

  std::ostringstream err_, cout_;
  std::streambuf* old_err_ = nullptr;
  std::streambuf* old_out_ = nullptr;
  std::filesystem::path dir_;
  // Static because each test gets a new fixture object, and a plain member would start at 0 every
  // time.
  static inline int counter_ = 0;
};

TEST_F(Interpreter, WordsEndAtWhiteSpace) {
  EXPECT_EQ(Batch("set Shift 0.5 call UpdateModel "), "");
  EXPECT_EQ(Shift, 0.5);
  EXPECT_EQ(Updates, 1);
  // A word counts once white space follows it. This is why the scripts in these tests end in a
  // blank or a newline.
  Batch("set Shift 0.7 call UpdateModel");  // the last word is dropped
  EXPECT_EQ(Shift, 0.7);
  EXPECT_EQ(Updates, 1);
  // The carriage return counts as white space too, so 2.5 is still read as a number from a file
  // with such line ends.
  Batch("set\n\tShift\n\n   2.5\r\ncall UpdateModel\n");  // a command may span lines
  EXPECT_EQ(Shift, 2.5);
  EXPECT_EQ(Updates, 2);
  EXPECT_EQ(Errors(), "");
}

TEST_F(Interpreter, SettingVariables) {
  // An integer with items is set by an item's label: translate stores 1.
  Batch("set Mode translate set Count -12 set Show true set Title a_long_title ");
  EXPECT_EQ(Mode, 1);
  EXPECT_EQ(Count, -12);
  EXPECT_EQ(Show, 1);
  EXPECT_STREQ(Title, "a_long_");  // cut to its buffer
  Batch("set Show false set Mode other ");
  EXPECT_EQ(Show, 0);
  EXPECT_EQ(Mode, 0);
  EXPECT_EQ(Errors(), "");
}

TEST_F(Interpreter, PrintingVariables) {
  Batch("set Shift 0.25 set Count 7 set Show true set Title abc set Mode translate ");
  EXPECT_EQ(Batch("print Shift print Count print Show print Title print Mode "),
            "0.250000\n7\ntrue\nabc\ntranslate\n");
  Mode = 7;  // names no item: the number
  Show = 0;
  EXPECT_EQ(Batch("print Mode print Show "), "7\nfalse\n");
  Mode = -1;
  EXPECT_EQ(Batch("print Mode "), "-1\n");
  EXPECT_EQ(Errors(), "");
}

TEST_F(Interpreter, ErrorsNameTheLineAndGoOn) {
  const struct {
    const char* script;
    const char* errors;
  } cases[] = {
      {"set Mode 1 ", "ERROR line 0 \nvalue is not found in item list\n"},
      {"set Show maybe ", "ERROR line 0 \nvalue must be true or false\n"},
      {"set Count x ", "ERROR line 0 \nvalue must be integer number\n"},
      {"set Count 99999999999 ", "ERROR line 0 \nvalue must be integer number\n"},
      {"set Shift x ", "ERROR line 0 \nvalue must be real number\n"},
      {"set Nothing 1 ", "ERROR line 0 \nvariable property Nothing not found\n"},
      {"set UpdateModel 1 ", "ERROR line 0 \nvariable property UpdateModel not found\n"},
      {"print Nothing ", "ERROR line 0 \nvariable property Nothing not found\n"},
      {"print exit ", "ERROR line 0 \nvariable property exit not found\n"},
      {"call Shift ", "ERROR line 0 \ncallback property Shift not found\n"},
      {"frobnicate ", "ERROR line 0 \n udefined command \n"},
      {"set Count 3\nset Count x\n", "ERROR line 1 \nvalue must be integer number\n"},
      {"\n\nset\nCount\nx\n", "ERROR line 4 \nvalue must be integer number\n"},
      {"run nosuch.txt ", "ERROR line 0 \n file nosuch.txt not found \n"},
  };
  for (const auto& c : cases) {
    // Emptied for each case, so that the comparison sees one script's errors alone.
    err_.str("");
    // Interpretation goes on after the error.
    EXPECT_EQ(Batch(std::string(c.script) + "print Shift\n"), "0.000000\n") << c.script;
    EXPECT_EQ(Errors(), c.errors) << c.script;
  }
  EXPECT_EQ(Mode, 0);  // the failed settings changed nothing
  EXPECT_EQ(Show, 0);
  // The 3 comes from the first line of the two-line script; the x after it left it alone.
  EXPECT_EQ(Count, 3);
}

TEST_F(Interpreter, ExitEndsOnlyWhereACommandIsExpected) {
  EXPECT_EQ(Batch("print Shift exit print Shift "), "0.000000\n");
  EXPECT_EQ(Batch("quit\nprint Shift "), "");
  // Here exit is taken as the variable's name, which is not found, and the script goes on to print
  // Shift.
  EXPECT_EQ(Batch("print exit print Shift "), "0.000000\n");
  EXPECT_EQ(Batch("set exit 1 print Shift "), "0.000000\n");
}

TEST_F(Interpreter, HelpByteForByte) {
  EXPECT_EQ(Batch("help "),
            "Command List\n"
            "\n"
            "set <variable name> <value> \n"
            "\t set the value of the variable as <value> \n"
            "print <variable name> \n"
            "\t print the value of the variable \n"
            "call <callback name> \n"
            "\t call callback function \n"
            "run <script file name> \n"
            "\t run and interpret the script file \n"
            "draw \n"
            "\t redraw view \n"
            "info \n"
            "\t print all the variables and callbacks \n"
            "help \n"
            "\t print this message  \n"
            "exit | quit \n"
            "\t return from this interpretation mode  \n"
            "\n");
}

TEST_F(Interpreter, InfoByteForByte) {
  // Properties come in the order they were added, with items under their integer. An empty name or
  // label still leaves its blanks, hence the double spaces.
  EXPECT_EQ(Batch("info "),
            " group  name: Model  label: model \n"
            " real  name: Shift  label:  \n"
            " callback  name: UpdateModel  label: update \n"
            " integer  name: Mode  label:  \n"
            " item: 0  label: other \n"
            " item: 1  label: translate \n"
            " integer  name: Count  label:  \n"
            " boolean  name: Show  label:  \n"
            " string  name: Title  label:  \n"
            " comment  name:   label: note \n");
}

TEST_F(Interpreter, FirstPropertyOfItsKindWins) {
  std::int32_t second = 0, callbackNamedCount = 0;
  // A lambda without captures can still use a static variable, so the callback reaches the local
  // counter through this pointer. It is set by a separate statement because a static is
  // initialised just once, even if the test is repeated.
  static std::int32_t* target = nullptr;
  target = &callbackNamedCount;
  Viskor_AddInteger(&second, "Count");
  Viskor_AddCallback([] { ++*target; }, "Count");
  // set looks among the variables and call among the callbacks, so one name can serve both; of the
  // two integers, the one from SetUp was added first and wins.
  Batch("set Count 4 call Count ");
  EXPECT_EQ(Count, 4);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(callbackNamedCount, 1);
}

TEST_F(Interpreter, DrawGoesThroughTheHook) {
  Batch("draw ");  // no window layer yet: nothing
  Viskor_SetDrawViewHook(Draw);
  Batch("draw draw ");
  // Two, not three: the draw before the hook was set left no trace.
  EXPECT_EQ(Draws, 2);
  EXPECT_EQ(Errors(), "");
}

TEST_F(Interpreter, NestedScriptsCountTheirOwnLines) {
  Script("inner.txt", "print Shift\nprint Nothing\nexit\nprint Shift\n");
  // The path is read as one word, so the temporary directory's name must hold no white space.
  const std::string outer =
      "set Shift 1\nrun " + Path("inner.txt") + "\nprint Nothing\nprint Shift ";
  // One line comes from each script. The inner exit ends the inner script before its second print,
  // and the outer one carries on after run.
  EXPECT_EQ(Batch(outer), "1.000000\n1.000000\n");
  EXPECT_EQ(Errors(),
            "ERROR line 1 \nvariable property Nothing not found\n"  // inner, its line 1
            "ERROR line 2 \nvariable property Nothing not found\n");
}

TEST_F(Interpreter, ScriptFilesFromThePanel) {
  // Drops the properties from SetUp so that info lists the panel alone; Shift has to be added
  // again before the script can set it.
  viskor_uims::reset();
  Viskor_SetPanelForInterpreter();
  EXPECT_EQ(Batch("info "),
            " group  name: Panel  label:  \n"
            " comment  name:   label: INTERPRETER \n"
            " callback  name: Viskor_GoToCommandLineMode  label: command line \n"
            " callback  name: Viskor_RunScript  label: run script \n"
            " string  name: Viskor_ScriptFileName  label: file \n");
  Viskor_AddReal(&Shift, "Shift");
  const std::string script = Script("s.txt", "set Shift 3 print Shift\n");
  // The script runs through a callback, which has no access to the batch output, so its result
  // appears on std::cout.
  Batch("set Viskor_ScriptFileName " + script + " call Viskor_RunScript ");
  EXPECT_EQ(cout_.str(), "3.000000\n");  // results on standard output

  Viskor_InterpretScript(Path("missing.txt").c_str());
  // Called directly, the message has no "ERROR line" heading, unlike that of the run command.
  EXPECT_EQ(Errors(), " file " + Path("missing.txt") + " not found \n");
}

TEST_F(Interpreter, InteractiveModePromptsOnStandardError) {
  std::istringstream console("print Shift\nfrobnicate\nset Count 3 exit print Count\n");
  std::streambuf* old_in = std::cin.rdbuf(console.rdbuf());
  Viskor_InterpretInInteractiveMode();
  // TearDown does not restore std::cin, so it is done here, before console goes out of scope.
  std::cin.rdbuf(old_in);
  EXPECT_EQ(cout_.str(), "0.000000\n");
  // The text fits one "!" before each of the four commands read, exit included; the error carries
  // no line number.
  EXPECT_EQ(Errors(), "!!ERROR \n udefined command \n!!");
  EXPECT_EQ(Count, 3);
}

using InterpreterDeathTest = Interpreter;

TEST_F(InterpreterDeathTest, WordsOfAtMostEightyCharacters) {
  // In this style the child process starts the program anew and runs the test up to the assertion,
  // instead of going on from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string w80(80, 'w');
  Batch(w80 + " ");
  EXPECT_EQ(Errors(), "ERROR line 0 \n udefined command \n");
  // Eighty characters passed as an ordinary unknown command; the 81st trips the assertion.
  EXPECT_ASSERTION(Batch(w80 + "w "), "wordLength < MAX_WORD_LENGTH");
}

}  // namespace
