// The preprocessor's framed banner lines: 110 characters between "|".
#pragma once

#include <string>
#include <string_view>

namespace pre {

// "|", 108 "=", "|".
inline std::string rule_line() { return "|" + std::string(108, '=') + "|"; }
// "|", 46 blanks, the title (22 characters), 40 blanks, "|".
inline std::string title_line(std::string_view title) {
  return "|" + std::string(46, ' ') + std::string(title) + std::string(40, ' ') + "|";
}

}  // namespace pre
