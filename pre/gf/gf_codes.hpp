// Codes of the general file shared by its reader, writer and request
// interface: header words, form and data-type names, operations and reading
// positions.
#pragma once

#include <array>
#include <string_view>

namespace gf {

// Header words by code: 1-3 the file header of each form, 4 a set header,
// 5 the end mark, 6-8 the type word of a data item.
inline constexpr std::array<std::string_view, 9> header_word = {
    "DUMMY   ", "#A_GF_V1", "#U_GF_V1", "#B_GF_V1", "#NEW_SET",
    "#ENDFILE", "#INT_ARY", "#FLT_ARY", "#DBL_ARY"};
inline constexpr std::array<std::string_view, 4> form_name = {"DUMMY   ", "ASCII   ", "UNFORMAT", "BINARY  "};

// Operations of the reader and writer (the data types double as operations).
inline constexpr int op_next_header = 0;
inline constexpr int op_next_item = -1;
inline constexpr int op_open = 1;
inline constexpr int op_set = 4;
inline constexpr int op_close = 5;
inline constexpr int type_int = 6;
inline constexpr int type_flt = 7;
inline constexpr int type_dbl = 8;

// Data-type names used in messages.
inline std::string_view type_name(int type) {
  switch (type) {
    case type_int: return "INTEGER";
    case type_flt: return "SINGLE ";
    case type_dbl: return "DOUBLE ";
    default: return "UNKNOWN";
  }
}

// Shapes of a data item.
inline constexpr int shape_scalar = 0;
inline constexpr int shape_list = 1;
inline constexpr int shape_table = 2;

// Reading positions: unknown (after a failure), at a header word, between a
// data-item header and its values, at the end mark.
inline constexpr int pos_unknown = 0;
inline constexpr int pos_header = 1;
inline constexpr int pos_values = 2;
inline constexpr int pos_end = 3;

// File numbers 0 to nfile - 1.
inline constexpr int nfile = 100;

}  // namespace gf
