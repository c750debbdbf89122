// The keyword table of the request interface: every keyword with its kind
// (data type, shape, components) and the standard description a writer can
// store as the item's comment.
#pragma once

#include <string_view>

namespace gf {

enum class Kind { TYPEI0, TYPEI1, TYPEI2, TYPEI3, TYPEIN, TYPEF0, TYPEF1, TYPEF2, TYPEF3, TYPEFN };

struct Keyword {
  std::string_view word;         // 8 characters
  Kind kind;
  std::string_view description;  // 30 characters
};

// Keywords 1 to nkeyword; number 0 is "DUMMY   ".
inline constexpr int nkeyword = 77;
const Keyword& keyword_entry(int number);
// Number of an 8-character keyword (exact comparison), 0 when unknown.
int keyword_number(std::string_view word);

std::string_view kind_name(Kind k);
bool kind_integer(Kind k);
// 0 scalar, 1 list, 2 table.
int kind_shape(Kind k);
// Components of the scalar and list kinds (1 to 3); 0 for the tables.
int kind_components(Kind k);

}  // namespace gf
