/*
 * Guards an existing output file with one question, answered by the first character that
 * read_list_char finds. A null answer comes back as a blank and so counts as a refusal.
 */
#include "viz/road/overwrite_question.hpp"

#include <filesystem>

#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace viz {

char read_list_char(std::istream& in) {
  // Flushed so that the question is visible before the program waits for input.
  runtime::units::flush_all();
  for (std::string line; std::getline(in, line);) {
    const std::size_t p = line.find_first_not_of(" \t\r");
    if (p == std::string::npos) continue;
    const char c = line[p];
    if (c == ',' || c == '/') return ' ';
    if (c != '\'' && c != '"') return c;
    // A quoted text: its first character; a doubled quote stands for one.
    if (p + 1 >= line.size()) return ' ';
    if (line[p + 1] != c) return line[p + 1];
    // Two quotes alone are an empty text and give a blank; four in a row give the quote itself.
    return p + 2 < line.size() && line[p + 2] == c ? c : ' ';
  }
  runtime::units::write(runtime::units::console, " ### ERR : no answer on standard input");
  runtime::stop_plain(1);
}

void ask_overwrite(const std::string& out_file, std::istream& in) {
  std::error_code ec;
  // If the existence test itself fails, it yields false and no question is asked.
  if (!std::filesystem::exists(out_file, ec)) return;
  runtime::units::list(runtime::units::console, "File " + out_file + " exists. Overwrite OK? [y/n]");
  const char a = read_list_char(in);
  if (a != 'y' && a != 'Y') runtime::stop_plain(1);
}

}  // namespace viz
