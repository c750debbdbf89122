// The question before an existing output file is written over.
#pragma once

#include <istream>
#include <string>

namespace viz {

// One character read list-directed: blanks and empty lines are passed
// over, a quoted text gives its first character, a comma or slash (a null
// value) gives a blank. The end of input prints " ### ERR : no answer on
// standard input" and stops (status 1).
char read_list_char(std::istream& in);

// When out_file exists: "File ... exists. Overwrite OK? [y/n]" and one
// answer; an answer not beginning with y or Y stops (status 1) without a
// further line, leaving the file as it was.
void ask_overwrite(const std::string& out_file, std::istream& in);

}  // namespace viz
