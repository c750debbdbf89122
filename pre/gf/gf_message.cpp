/*
 * Sends message text through the padding writer, and screens name fields so that an empty string
 * marks one that cannot name a file.
 */
#include "gf_message.hpp"

#include "gf_records.hpp"
#include "runtime/fstr.hpp"

namespace gf::detail {

void line(int unit, std::string_view text) {
  // A scratch copy is needed because gf_pad_name overwrites the buffer it is given.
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
