#include "gf_message.hpp"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "gf_records.hpp"
#include "runtime/fstr.hpp"

namespace gf::detail {

std::string cfmt(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  va_list again;
  va_copy(again, ap);
  const int n = std::vsnprintf(nullptr, 0, format, ap);
  va_end(ap);
  std::vector<char> buf(static_cast<std::size_t>(n > 0 ? n : 0) + 1);
  std::vsnprintf(buf.data(), buf.size(), format, again);
  va_end(again);
  return std::string(buf.data());
}

void line(int unit, std::string_view text) {
  std::string buffer(text);
  gf_pad_name(unit, buffer);
}

std::string file_name(std::string_view field) {
  const std::string_view t = runtime::trim(field);
  if (t.empty() || t.size() > 60 || t.find(' ') != std::string_view::npos) return {};
  return std::string(t);
}

void refuse_name(int unit, std::string_view field) {
  line(unit, " THE FILE NAME IS BLANK, HOLDS A BLANK OR HAS MORE THAN 60 CHARACTERS:");
  gf_wrt_line(unit, " [" + std::string(runtime::trim(field)) + "]");
}

}  // namespace gf::detail
