// The interpreter's record and its internal routines. Each interpretation
// (the console, a script, a nested "run") has a record of its own.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

#include "viskor_uims.hpp"

namespace viskor_cui {

enum CommandStatusType : std::int32_t {
  COMMAND_NONE = 0,  // expecting a command word
  COMMAND_SET = 1,   // collecting the arguments of that command
  COMMAND_PRINT = 2,
  COMMAND_CALL = 3,
  COMMAND_RUN = 4,
};

inline constexpr std::int32_t MAX_ARGUMENTS = 10;
inline constexpr std::int32_t MAX_WORD_LENGTH = 80;

struct Interpreter {
  std::istream* in;
  std::ostream* out;  // command results
  std::int32_t isInteractive;
  std::int32_t lineNumber;  // line ends read so far
  CommandStatusType commandStatus;
  std::int32_t nArguments;
  char arguments[MAX_ARGUMENTS][MAX_WORD_LENGTH + 1];
};

void Interpreter_initialize(Interpreter* interpreter, std::istream* in, std::ostream* out,
                            std::int32_t isInteractive);
void Interpreter_perform(Interpreter* interpreter);
void Interpreter_printPrompt(const Interpreter* interpreter);
// "ERROR ", in batch mode "line N ", a line end, then the message; all on
// standard error.
void Interpreter_printError(const Interpreter* interpreter, const std::string& message);

// The commands, acting on the collected arguments.
void Interpreter_performSetCommand(Interpreter* interpreter);
void Interpreter_performPrintCommand(Interpreter* interpreter);
void Interpreter_performCallCommand(Interpreter* interpreter);
void Interpreter_performRunCommand(Interpreter* interpreter);
void Interpreter_performInfoCommand(Interpreter* interpreter);
void Interpreter_performHelpCommand(Interpreter* interpreter);

// The first boolean, string, integer or real property of that name.
Viskor_Property* FindVariableProperty(const char* name);
// The first callback property of that name.
Viskor_Property* FindCallbackProperty(const char* name);

}  // namespace viskor_cui
