// Steps of a request before any file is touched: the keyword list, the
// keyword table look-up and the entries.
#include "gfall_table.hpp"

#include <algorithm>
#include <string>

#include "gf_codes.hpp"
#include "gf_message.hpp"

namespace gf::detail {
namespace {

constexpr std::string_view fatal_line = " ## SUBROUTINE GFALL : FATAL      ERROR OCCURENCE; RETURNED";

// One keyword of the list; the precision mark belongs to this keyword alone.
struct Listed {
  word8 word;
  bool dbl = false;  // "%D" follows
};

// Every "*" up to the first "!" starts an 8-character keyword.
std::vector<Listed> scan(std::string_view list) {
  // Without a "!" find gives npos, and substr then keeps the whole list.
  const std::string_view text = list.substr(0, list.find('!'));
  std::vector<Listed> out;
  // The search resumes 8 characters on, so a "*" inside a keyword starts no new one. In
  // "*ABCDEFG%D*HIJKLMN!" the first keyword is at 0 with "%D" at 8, and the second is found at 10.
  for (std::size_t p = text.find('*'); p != std::string_view::npos; p = text.find('*', p + 8)) {
    Listed l;
    l.word = text.substr(p, 8);
    // The length test comes first because substr throws when its start lies past the end, as it
    // would after a last keyword shorter than 8 characters.
    l.dbl = p + 8 < text.size() && text.substr(p + 8, 2) == "%D";
    out.push_back(l);
    if (p + 8 >= text.size()) break;
  }
  return out;
}

// The storage must have exactly the keyword's type: float storage for a keyword marked "%D" is
// refused, as is double storage without the mark.
template <class T>
bool type_matches(int type) {
  if constexpr (std::is_same_v<T, std::int32_t>)
    return type == type_int;
  else if constexpr (std::is_same_v<T, float>)
    return type == type_flt;
  else
    return type == type_dbl;
}

// The bind overloads check an entry against its keyword and then copy its pointers into r; nothing
// of the caller's data is read or written.
template <class T>
bool bind(const ScalarEntry<T>& e, Requested& r) {
  if (r.shape != shape_scalar || !type_matches<T>(r.type) || e.comment == nullptr || e.value == nullptr)
    return false;
  r.comment = e.comment;
  r.data.of<T>().scalar = e.value;
  return true;
}

// The number of arrays must equal the components of the kind. Each array must hold the stated
// capacity and is cut to it: capacity 100 with an array of 80 is refused. ld then carries the
// number of arrays.
template <class T>
bool bind(const ListEntry<T>& e, Requested& r) {
  if (r.shape != shape_list || !type_matches<T>(r.type) || e.narrays != kind_components(r.kind) ||
      e.comment == nullptr || e.count == nullptr)
    return false;
  const std::size_t cap = static_cast<std::size_t>(std::max(e.capacity, 0));
  for (int j = 0; j < e.narrays; ++j) {
    const std::span<T> a = e.arrays[static_cast<std::size_t>(j)];
    if (a.size() < cap) return false;
    r.data.of<T>().list[static_cast<std::size_t>(j)] = a.first(cap);
  }
  r.comment = e.comment;
  r.capacity = e.capacity;
  r.ld = e.narrays;
  r.count_ptr = e.count;
  return true;
}

template <class T>
bool bind(const TableEntry<T>& e, Requested& r) {
  if (r.shape != shape_table || !type_matches<T>(r.type) || e.comment == nullptr || e.count == nullptr ||
      e.ncomp == nullptr)
    return false;
  // Computed in 64 bits, since ld 8 with capacity 300000000 gives 2400000000, which is too large
  // for an int. A negative value counts as 0.
  const std::int64_t need = std::int64_t{std::max(e.ld, 0)} * std::max(e.capacity, 0);
  if (need > std::ssize(e.table)) return false;
  r.data.of<T>().table = e.table.first(static_cast<std::size_t>(need));
  r.comment = e.comment;
  r.capacity = e.capacity;
  r.ld = e.ld;
  r.count_ptr = e.count;
  r.ncomp_ptr = e.ncomp;
  return true;
}

void table_error(int iut) {
  line(iut, fatal_line);
  line(iut, " ## ERROR OCCUERED WHEN MAKING DATA TABLE");
}

}  // namespace

// Two passes: the first resolves every keyword, the second binds the entries. On false the table
// may be partly filled and must not be used.
bool make_table(int iut, int itr, std::string_view keywords, std::span<const Entry> entries, int marker,
                std::vector<Requested>& table) {
  const std::vector<Listed> listed = scan(keywords);
  const int n = static_cast<int>(listed.size());
  line(itr, cformat("** GFALL   *** :ndata :%d ", n));
  if (n > max_keywords) {
    line(iut, fatal_line);
    line(iut, cformat(" ## TOO MANY KEYWORDS IN ONE REQUEST :%d", n));
    line(iut, cformat(" ## AT MOST %d KEYWORDS CAN BE REQUESTED AT ONCE", max_keywords));
    return false;
  }

  // One slot per listed keyword in list order, which is what pairs slot k with entry k. A repeated
  // keyword gets a slot of its own.
  table.assign(listed.size(), Requested{});
  for (int k = 0; k < n; ++k) {
    const word8& w = listed[static_cast<std::size_t>(k)].word;
    Requested& r = table[static_cast<std::size_t>(k)];
    r.number = keyword_number(w.view());
    if (r.number == 0) {
      line(iut, fatal_line);
      line(iut, " UNDEFINED KEYWORD :" + w.str());
      line(iut, " ## KEYWORD IS NOT DEFINED IN gfc" + w.str());
      return false;
    }
    r.kind = r.keyword().kind;
    r.shape = kind_shape(r.kind);
    // "%D" has no effect on integer kinds.
    r.type = kind_integer(r.kind) ? type_int : listed[static_cast<std::size_t>(k)].dbl ? type_dbl : type_flt;
  }

  for (int k = 0; k < n; ++k) {
    Requested& r = table[static_cast<std::size_t>(k)];
    // The bounds test comes first, so a list with fewer entries than keywords fails here without
    // reading past the end.
    const bool ok = static_cast<std::size_t>(k) < entries.size() &&
                    std::visit([&r](const auto& e) { return bind(e, r); }, entries[static_cast<std::size_t>(k)]);
    if (!ok) {
      table_error(iut);
      return false;
    }
    line(itr, "** PERSING ***  :" + std::string(r.keyword().word) + ": POINTER OF " +
                  std::string(kind_name(r.kind)) + " IS SET AS " + cformat("%8s", std::string(type_name(r.type)).c_str()));
  }
  // Surplus entries show only now: with 3 keywords and 4 entries all three bind, and the request
  // is still refused.
  if (entries.size() != listed.size() || marker != end_marker) {
    table_error(iut);
    return false;
  }
  return true;
}

}  // namespace gf::detail
