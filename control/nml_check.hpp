// What every control-file reader shares: the once-only guard, the status
// report, option-word matching, the size check, the value-check messages
// and closing lines.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "runtime/namelist.hpp"

namespace control {

// Once-only guard. Mode '=' adds 1 to the counter and passes when it then
// equals `expected`; any other mode passes when the counter is at least
// `expected`. A failure writes its two lines on the console and ends the
// program (the solver's error stop with "modutl_setnow", or stop 999 in the
// preprocessor's build).
void modutl_chkset(char mode, int expected, int& counter, std::string_view modtext);

// Status report after a namelist read: nothing for status 0, else the end of
// file or read error lines and ierr := 1.
void nml_errmsg0(int unit, int status, std::string_view group, int& ierr);

// Option-word matching on a list of words of one width: the 1-based position
// of the one matching word, 0 when none matches or the value is blank, -1
// when several match.
int nml_keyword(std::string_view value, std::span<const std::string_view> words, std::size_t width);
inline int nml_keyword(std::string_view value, std::initializer_list<std::string_view> words,
                       std::size_t width) {
  return nml_keyword(value, std::span<const std::string_view>(words.begin(), words.size()), width);
}

// Reports a code that is not above 0: lack of data, unknown or ambiguous word.
void nml_chkchr0(int unit, std::string_view key, std::string_view value, int code, int& ierr);

// Count against a fixed capacity of the build.
void nml_chksiz(int unit, std::string_view limname, int limit, int required,
                std::string_view routine, int& ierr);

// A 200-character file name that must be given (lines on the console).
void nml_chkblank(std::string_view name, std::string_view key, int& ierr);

// Checks of numbered groups (one group per material, species or reaction);
// each failure writes its lines and adds 1 to the fault count.
bool nml_lackdata(std::string_view key, double value, double marker, int number, int unit, int& nerr);
bool nml_chkgt(std::string_view key, double value, double bound, int number, int unit, int& nerr);
bool nml_chkge(std::string_view key, double value, double bound, int number, int unit, int& nerr);

// Closing line of a reader that found a fault: the module text and the
// routine text ("(inputdata)") as one record. Each reader's module text
// keeps its own trailing blanks ("(module_time)    "): the closing lines
// show them as they stand.
void nml_closing(int unit, std::string_view modtext, std::string_view routine = "(inputdata)");

}  // namespace control
