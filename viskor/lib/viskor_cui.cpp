// Reading words and dispatching them; the entries of the interpreter.
#include "viskor_cui.hpp"

#include <cctype>
#include <cstring>
#include <fstream>
#include <iostream>

#include "tamrixlib/lib/tamrix_assert.hpp"
#include "viskor_cui_interpreter.hpp"

namespace viskor_cui {

// Writing the terminator at index 0 is enough to empty the name, because it is read as a C string;
// the bytes after it stay.
void reset() {
  ScriptFileName[0] = '\0';
  DrawViewHook = nullptr;
}

// The record borrows both streams, so they must outlive the interpretation. A record can be
// initialised again, since the assignment first wipes leftover arguments and status.
void Interpreter_initialize(Interpreter* interpreter, std::istream* in, std::ostream* out,
                            std::int32_t isInteractive) {
  *interpreter = Interpreter{};
  interpreter->in = in;
  interpreter->out = out;
  interpreter->isInteractive = isInteractive;
  interpreter->lineNumber = 0;
  interpreter->commandStatus = COMMAND_NONE;
  interpreter->nArguments = 0;
}

// The prompt goes to standard error, so results sent to standard output can be redirected without
// it.
void Interpreter_printPrompt(const Interpreter* interpreter) {
  if (interpreter->isInteractive) std::cerr << "!";
}

void Interpreter_printError(const Interpreter* interpreter, const std::string& message) {
  std::cerr << "ERROR ";
  if (!interpreter->isInteractive) std::cerr << "line " << interpreter->lineNumber << " ";
  std::cerr << "\n" << message;
}

namespace {

bool Interpreter_isEndCommand(const char* word) {
  return std::strcmp(word, "exit") == 0 || std::strcmp(word, "quit") == 0;
}

// A command with arguments only changes the status here and runs later from
// Interpreter_putArgument, which then gives the prompt. A command without arguments, or an unknown
// word, is finished here: the status stays COMMAND_NONE and the prompt follows at once.
void Interpreter_putCommand(Interpreter* interpreter, const char* word) {
  const struct {
    const char* word;
    CommandStatusType status;
  } collecting[] = {
      {"set", COMMAND_SET}, {"print", COMMAND_PRINT}, {"call", COMMAND_CALL}, {"run", COMMAND_RUN}};
  for (const auto& c : collecting) {
    if (std::strcmp(word, c.word) == 0) {
      interpreter->commandStatus = c.status;
      interpreter->nArguments = 0;
      return;
    }
  }
  if (std::strcmp(word, "draw") == 0) {
    if (DrawViewHook != nullptr) DrawViewHook();
  } else if (std::strcmp(word, "info") == 0) {
    Interpreter_performInfoCommand(interpreter);
  } else if (std::strcmp(word, "help") == 0) {
    Interpreter_performHelpCommand(interpreter);
  } else {
    Interpreter_printError(interpreter, " udefined command \n");
  }
  Interpreter_printPrompt(interpreter);
}

// "set" acts on its second argument, the others on their first.
void Interpreter_putArgument(Interpreter* interpreter, const char* word) {
  TAMRIX_ASSERT(interpreter->nArguments < MAX_ARGUMENTS);
  // The copy fits because a row has MAX_WORD_LENGTH + 1 characters, the word limit asserted in
  // Interpreter_perform plus the terminator.
  std::strcpy(interpreter->arguments[interpreter->nArguments++], word);
  switch (interpreter->commandStatus) {
    case COMMAND_SET:
      // After the variable's name the status stays COMMAND_SET, so the next word comes back here
      // as the value.
      if (interpreter->nArguments < 2) return;
      Interpreter_performSetCommand(interpreter);
      break;
    case COMMAND_PRINT:
      Interpreter_performPrintCommand(interpreter);
      break;
    case COMMAND_CALL:
      Interpreter_performCallCommand(interpreter);
      break;
    case COMMAND_RUN:
      Interpreter_performRunCommand(interpreter);
      break;
    case COMMAND_NONE:
      TAMRIX_ASSERT(0);
  }
  // The status is cleared whether or not the command succeeded, so after an error the next word is
  // again taken as a command.
  interpreter->commandStatus = COMMAND_NONE;
  interpreter->nArguments = 0;
  Interpreter_printPrompt(interpreter);
}

void Interpreter_putWord(Interpreter* interpreter, const char* word) {
  if (interpreter->commandStatus == COMMAND_NONE)
    Interpreter_putCommand(interpreter, word);
  else
    Interpreter_putArgument(interpreter, word);
}

}  // namespace

// Words end at white space; "exit" or "quit" in place of a command word ends
// the interpretation; a word at the very end of the input is dropped.
void Interpreter_perform(Interpreter* interpreter) {
  Interpreter_printPrompt(interpreter);
  char word[MAX_WORD_LENGTH + 1];
  std::int32_t wordLength = 0;
  // The character is kept as an int so that end of input differs from every byte, and so that
  // std::isspace gets the non-negative value it requires for bytes above 127.
  for (int c = interpreter->in->get(); c != std::istream::traits_type::eof();
       c = interpreter->in->get()) {
    if (!std::isspace(c)) {
      // Checked before storing, which leaves the last element of the buffer for the terminator.
      TAMRIX_ASSERT(wordLength < MAX_WORD_LENGTH);
      word[wordLength++] = static_cast<char>(c);
      continue;
    }
    word[wordLength] = '\0';
    // Tested only where a command word is due, so "set name exit" stores the text "exit" instead
    // of ending. Returning here also skips the line count and the prompt.
    if (interpreter->commandStatus == COMMAND_NONE && Interpreter_isEndCommand(word)) return;
    // A run of white space gives empty words, which are skipped.
    if (wordLength > 0) Interpreter_putWord(interpreter, word);
    wordLength = 0;
    if (c == '\n') ++interpreter->lineNumber;
  }
}

}  // namespace viskor_cui

using namespace viskor_cui;

void Viskor_InterpretInBatchMode(std::istream& in, std::ostream& out) {
  Interpreter interpreter;
  Interpreter_initialize(&interpreter, &in, &out, 0);
  Interpreter_perform(&interpreter);
}

void Viskor_InterpretInInteractiveMode() {
  std::cin.clear();  // a console ended before may be read again
  Interpreter interpreter;
  Interpreter_initialize(&interpreter, &std::cin, &std::cout, 1);
  Interpreter_perform(&interpreter);
  std::cout.flush();
}

// A file that cannot be opened is reported on standard error and nothing is run. Otherwise reading
// stops at the end of the file or at its own "exit".
void Viskor_InterpretScript(const char* fileName) {
  std::ifstream in(fileName);
  if (!in) {
    std::cerr << " file " << fileName << " not found \n";
    return;
  }
  Viskor_InterpretInBatchMode(in, std::cout);
  std::cout.flush();
}

void Viskor_SetDrawViewHook(Viskor_CallbackType hook) { DrawViewHook = hook; }

namespace {

void GoToCommandLineMode() { Viskor_InterpretInInteractiveMode(); }

// The name is read from the shared buffer at each call, so the callback runs whatever file the
// buffer names at that moment.
void RunScript() { Viskor_InterpretScript(ScriptFileName); }

}  // namespace

void Viskor_SetPanelForInterpreter() {
  Viskor_AddComment();
  Viskor_SetLabel("INTERPRETER");
  Viskor_AddCallback(GoToCommandLineMode, "Viskor_GoToCommandLineMode");
  Viskor_SetLabel("command line");
  Viskor_AddCallback(RunScript, "Viskor_RunScript");
  Viskor_SetLabel("run script");
  Viskor_AddString(ScriptFileName, "Viskor_ScriptFileName", SCRIPT_FILE_NAME_LENGTH);
  Viskor_SetLabel("file");
}
