// The command interpreter: sets, prints and calls the registry's properties
// by name, redraws the view, lists the registry and runs script files, from
// the console (interactive, with a prompt) or from a stream (batch). Results
// go to the output stream, errors to standard error.
//
// Commands: "set <variable> <value>", "print <variable>", "call <callback>",
// "run <script file>", "draw", "info", "help", and "exit" or "quit" where a
// command word is expected. Words are separated by white space and at most
// 80 characters long; a command may span lines; a word that no white space
// follows at the end of the input is dropped.
#pragma once

#include <istream>
#include <ostream>

#include "viskor_uims.hpp"

// Without a prompt; errors carry the line number (the first line is 0).
void Viskor_InterpretInBatchMode(std::istream& in, std::ostream& out);
// Standard input, results on standard output, prompt "!" on standard error.
void Viskor_InterpretInInteractiveMode();
// The file in batch mode, results on standard output.
void Viskor_InterpretScript(const char* fileName);
// The INTERPRETER panel: "command line", "run script" and its "file".
void Viskor_SetPanelForInterpreter();

// What "draw" calls to redraw the view at once: the window layer sets it to
// Viskor_DrawView. Until it is set (or when null) "draw" does nothing.
void Viskor_SetDrawViewHook(Viskor_CallbackType hook);

// Module data.
namespace viskor_cui {

inline constexpr int SCRIPT_FILE_NAME_LENGTH = 256;
inline char ScriptFileName[SCRIPT_FILE_NAME_LENGTH] = "";
inline Viskor_CallbackType DrawViewHook = nullptr;

// No script file name and no draw hook.
void reset();

}  // namespace viskor_cui
