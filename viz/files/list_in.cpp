/*
 * Splits text lines into list-directed values and stores them in the caller's items.
 * ListScan::next yields one token, null, slash or end at a time; read_items pairs these with the
 * items and asks its callback for another line at each end. The three public reads differ in that
 * callback and in what a failure does: stop the run, return false, or refuse a second line.
 */
#include "viz/files/list_in.hpp"

#include <algorithm>
#include <limits>

#include "runtime/ascii.hpp"
#include "viz/options/list_value.hpp"

namespace viz {
namespace {

using runtime::ascii::is_blank_or_tab;
using runtime::ascii::is_digit;

bool separator(char c) { return is_blank_or_tab(c) || c == ',' || c == '/'; }

// The repeat count of "r*..." (r > 0); 0 when the token has none.
std::int64_t repeat_count(std::string_view t, std::size_t star) {
  if (star == 0 || star == std::string_view::npos) return 0;
  std::int64_t r = 0;
  for (const char c : t.substr(0, star)) {
    // The bound is tested before the multiplication so that r * 10 + 9 cannot overflow. A prefix
    // that is not all digits gives 0, and the token is then taken whole as a plain value.
    if (!is_digit(c) || r > (std::numeric_limits<std::int64_t>::max() - 9) / 10) return 0;
    r = r * 10 + (c - '0');
  }
  return r;
}

// Stores one value in its item; false when the item cannot take it.
bool store(std::string_view token, const ListItem& it) {
  switch (it.kind) {
    case ListItem::i32: return list_read_int(token, *it.i) == ListRead::value;
    case ListItem::r32: return list_read_real(token, *it.r) == ListRead::value;
    case ListItem::text: it.t.assign(token); return true;
  }
  return false;
}

std::string cannot_read(std::size_t k) { return "cannot read item " + std::to_string(k + 1) + " of list input"; }

// One read over the items; `more` feeds the next text when the current
// one ends and returns false when there is none. The index of the item
// that failed (the end of the input or a value it cannot take), or -1.
template <class More>
std::int64_t read_items(ListScan& sc, std::span<const ListItem> items, More&& more) {
  for (std::size_t k = 0; k < items.size(); ++k) {
    std::string_view token;
    ListScan::Result r;
    while ((r = sc.next(token)) == ListScan::end)
      if (!more()) return static_cast<std::int64_t>(k);
    // The remaining items keep their values, and the read counts as complete.
    if (r == ListScan::slash) return -1;
    // A null value passes this test without a store, so the item is skipped unchanged.
    if (r == ListScan::value && !store(token, items[k])) return static_cast<std::int64_t>(k);
  }
  return -1;
}

}  // namespace

ListScan::Result ListScan::next(std::string_view& token) {
  // Pending repeats are served before the text is scanned. The scan thus reports its end, and a
  // new line is fed, only after they are used up, while repeat_token_ still views the old text.
  if (repeat_left_ > 0) {
    --repeat_left_;
    token = repeat_token_;
    return repeat_null_ ? null_value : value;
  }
  for (;;) {
    while (pos_ < s_.size() && is_blank_or_tab(s_[pos_])) ++pos_;
    if (pos_ == s_.size()) return end;
    const char c = s_[pos_];
    if (c == '/') return slash;
    if (c == ',') {
      ++pos_;
      // The first comma after a value only closes it; another one marks a null. In "1,,3" the
      // results are 1, null, 3. The flag outlives feed, so a comma opening the next line still
      // closes the previous line's value.
      if (after_value_) {
        after_value_ = false;
        continue;
      }
      return null_value;
    }
    after_value_ = true;
    if (c == '\'' || c == '"') {
      // The text is copied because a doubled quote shrinks to one: 'it''s' gives it's, which is no
      // plain slice of the line.
      quoted_.clear();
      for (++pos_; pos_ < s_.size(); ++pos_) {
        if (s_[pos_] != c) {
          quoted_ += s_[pos_];
        } else if (pos_ + 1 < s_.size() && s_[pos_ + 1] == c) {
          quoted_ += c;
          ++pos_;
        } else {
          ++pos_;
          break;
        }
      }
      token = quoted_;
      return value;
    }
    const std::size_t from = pos_;
    while (pos_ < s_.size() && !separator(s_[pos_])) ++pos_;
    token = s_.substr(from, pos_ - from);
    const std::size_t star = token.find('*');
    const std::int64_t r = repeat_count(token, star);
    if (r == 0) return value;
    token = token.substr(star + 1);
    repeat_token_ = token;
    // For "3*7" the token becomes "7", this call returns it and two repeats remain; "2*" has an
    // empty token and gives two nulls.
    repeat_left_ = r - 1;
    repeat_null_ = token.empty();
    return repeat_null_ ? null_value : value;
  }
}

void list_read(TextIn& in, std::span<const ListItem> items) {
  ListScan sc(in.need());
  const std::int64_t k = read_items(sc, items, [&] {
    sc.feed(in.need());
    // TextIn::need ends the run at the end of the file, so a failed index below can only mean a
    // value that did not fit.
    return true;
  });
  if (k >= 0) in.fail(cannot_read(static_cast<std::size_t>(k)));
}

bool list_read_try(TextIn& in, std::span<const ListItem> items) {
  std::string_view line;
  if (!in.next(line)) return false;
  ListScan sc(line);
  return read_items(sc, items, [&] {
    if (!in.next(line)) return false;
    sc.feed(line);
    return true;
  }) < 0;
}

void list_read_line(const TextIn& in, std::string_view line, std::span<const ListItem> items) {
  ListScan sc(line);
  bool ended = false;
  const std::int64_t k = read_items(sc, items, [&] {
    // Tells a line that ran out from a value that did not fit, as both return an index.
    ended = true;
    return false;
  });
  if (k < 0) return;
  const auto at = static_cast<std::size_t>(k);
  if (ended) in.fail("end of record before item " + std::to_string(at + 1) + " of list input");
  in.fail(cannot_read(at));
}

}  // namespace viz
