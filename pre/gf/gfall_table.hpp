// The data table of one request: the requested keywords with their kinds,
// data types and the caller's storage. Internal to the request interface.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "gf_item.hpp"
#include "gf_keywords.hpp"
#include "gfall.hpp"

namespace gf::detail {

struct Requested {
  int number = 0;  // in the keyword table
  Kind kind = Kind::TYPEI0;
  int type = 0;    // 6, 7 or 8
  int shape = 0;
  int capacity = 1;
  int ld = 1;      // leading dimension; the components of a list
  comment30* comment = nullptr;
  ItemData data;
  bool found = false;  // read in the current set

  int* count_ptr = nullptr;  // the caller's count (lists and tables)
  int* ncomp_ptr = nullptr;  // the caller's components (tables)
  int own_count = 1;
  int own_ncomp = 1;
  int& count() { return count_ptr != nullptr ? *count_ptr : own_count; }
  int& ncomp() { return ncomp_ptr != nullptr ? *ncomp_ptr : own_ncomp; }
  const Keyword& keyword() const { return keyword_entry(number); }
};

// Scans the keyword list, looks every keyword up, takes its entry and checks
// the closing marker, with the trace lines of each step. False after a
// failure's lines on the message unit (the request's final fatal line is
// the caller's).
bool make_table(int iut, int itr, std::string_view keywords, std::span<const Entry> entries, int marker,
                std::vector<Requested>& table);

}  // namespace gf::detail
