// The status report of an unreadable group, compared without its status
// number (the namelist reader's own code): the number must be positive and
// is shown as "#".
#pragma once

#include <string>

namespace testing_control {

// The text with the number of each "iostat =" line replaced by "#" when it
// is positive; other numbers are left as they stand, so they do not match.
inline std::string mask_status(std::string s) {
  const std::string key = " iostat =";
  for (std::size_t p = s.find(key); p != std::string::npos; p = s.find(key, p + 1)) {
    std::size_t b = p + key.size();
    while (b < s.size() && s[b] == ' ') ++b;
    std::size_t e = b;
    while (e < s.size() && s[e] >= '0' && s[e] <= '9') ++e;
    if (e > b && s[b] != '0') s.replace(p + key.size(), e - p - key.size(), "#");
  }
  return s;
}

// The report of a read error in the group, then the reader's closing line.
inline std::string read_error_lines(const std::string& group, const std::string& modtext) {
  return " ### error : read error\n namelist = " + group + "\n iostat =#\n (nml_errmsg0)\n " + modtext +
         "(inputdata)\n";
}

}  // namespace testing_control
