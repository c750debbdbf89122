// The format interpreter: a parser that turns a format into a tree, and a
// writer that walks the tree taking the items, each written by its edit
// descriptor.
#include "runtime/format.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/ascii.hpp"
#include "runtime/format_edit.hpp"

namespace runtime::fmt {

using edit::fail;
using edit::put_int;
using edit::put_logical;
using edit::put_real;
using edit::put_text;

// ---------------------------------------------------------------------------
// The format interpreter: a parser that turns the format into a tree, and a
// writer that walks the tree taking items.

namespace {

struct Node {
  enum class Kind { data, literal, skip, tab_to, tab_left, slash, scale, colon, sign, blank, group };
  Kind kind = Kind::literal;
  char code = 0;     // data: I F E S(ES) D G L A; sign: P(lus) S(uppress)
  int repeat = 1;
  int w = -1, d = -1, e = -1;
  int n = 0;          // skip, tab, scale
  std::string text;   // literal
  std::vector<Node> children;  // group
};

class Parser {
 public:
  explicit Parser(std::string_view s) : s_(s) {}

  std::vector<Node> parse() {
    skip_blanks();
    if (!eat('(')) error("a format starts with '('");
    std::vector<Node> top = list();
    skip_blanks();
    if (i_ != s_.size()) error("text after the closing ')'");
    return top;
  }

 private:
  [[noreturn]] void error(const std::string& what) const {
    throw std::invalid_argument("bad format \"" + std::string(s_) + "\" at " + std::to_string(i_) +
                                ": " + what);
  }
  void skip_blanks() {
    while (i_ < s_.size() && ascii::is_blank_or_tab(s_[i_])) ++i_;
  }
  // Next significant character, upper-cased; 0 at the end.
  char peek() {
    skip_blanks();
    if (i_ >= s_.size()) return 0;
    return ascii::to_upper(s_[i_]);
  }
  char peek2() {
    peek();
    std::size_t j = i_ + 1;
    while (j < s_.size() && ascii::is_blank_or_tab(s_[j])) ++j;
    if (j >= s_.size()) return 0;
    return ascii::to_upper(s_[j]);
  }
  bool eat(char c) {
    if (peek() != c) return false;
    ++i_;
    return true;
  }
  bool digit_next() { return ascii::is_digit(peek()); }
  // An unsigned number (blanks between digits are ignored, as in Fortran).
  int number() {
    if (!digit_next()) error("a number is expected");
    long long n = 0;
    while (digit_next()) {
      n = n * 10 + (s_[i_++] - '0');
      if (n > 100000000) error("number too large");
    }
    return static_cast<int>(n);
  }
  int optional_number(int none) { return digit_next() ? number() : none; }

  std::vector<Node> list() {
    std::vector<Node> items;
    bool need_item = false;  // after a comma
    for (;;) {
      const char c = peek();
      if (c == 0) error("missing ')'");
      if (c == ')') {
        if (need_item) error("')' after ','");
        ++i_;
        return items;
      }
      if (c == ',') {
        if (items.empty() || need_item) error("empty item before ','");
        ++i_;
        need_item = true;
        continue;
      }
      items.push_back(item());
      need_item = false;
    }
  }

  std::string quoted() {
    const char q = s_[i_++];
    std::string t;
    for (;;) {
      if (i_ >= s_.size()) error("unterminated text");
      const char c = s_[i_++];
      if (c == q) {
        if (i_ < s_.size() && s_[i_] == q) {
          t += q;
          ++i_;
          continue;
        }
        return t;
      }
      t += c;
    }
  }

  Node item() {
    Node nd;
    char c = peek();
    if (c == '\'' || c == '"') {
      nd.text = quoted();
      return nd;
    }
    if (c == '/') {
      ++i_;
      nd.kind = Node::Kind::slash;
      return nd;
    }
    if (c == ':') {
      ++i_;
      nd.kind = Node::Kind::colon;
      return nd;
    }
    if (c == '+' || c == '-') {
      ++i_;
      const int k = number();
      if (!eat('P')) error("a signed number must be a scale factor kP");
      nd.kind = Node::Kind::scale;
      nd.n = c == '-' ? -k : k;
      return nd;
    }
    int count = -1;
    if (digit_next()) {
      count = number();
      c = peek();
      if (c == 'P') {
        ++i_;
        nd.kind = Node::Kind::scale;
        nd.n = count;
        return nd;
      }
      if (c == 'H') {
        ++i_;
        if (i_ + count > s_.size()) error("Hollerith text runs past the end");
        nd.text = std::string(s_.substr(i_, count));
        i_ += count;
        return nd;
      }
      if (c == 'X') {
        ++i_;
        nd.kind = Node::Kind::skip;
        nd.n = count;
        return nd;
      }
      if (count == 0) error("a repeat count must be positive");
      nd.repeat = count;
      if (c == '/') {
        ++i_;
        nd.kind = Node::Kind::slash;
        return nd;
      }
    }
    if (eat('(')) {
      nd.kind = Node::Kind::group;
      nd.children = list();
      return nd;
    }
    c = peek();
    const char c2 = peek2();
    if (count < 0) {
      if (c == 'X') {
        ++i_;
        nd.kind = Node::Kind::skip;
        nd.n = 1;
        return nd;
      }
      if (c == 'T') {
        ++i_;
        if (eat('L')) nd.kind = Node::Kind::tab_left;
        else if (eat('R')) nd.kind = Node::Kind::skip;
        else nd.kind = Node::Kind::tab_to;
        nd.n = number();
        if (nd.kind == Node::Kind::tab_to && nd.n == 0) error("T0 is not a column");
        return nd;
      }
      if (c == 'S') {
        ++i_;
        nd.kind = Node::Kind::sign;
        nd.code = eat('P') ? 'P' : (eat('S'), 'S');
        return nd;
      }
      if (c == 'B' && (c2 == 'N' || c2 == 'Z')) {
        ++i_;
        eat(c2);
        nd.kind = Node::Kind::blank;  // blank control applies to input only
        return nd;
      }
    }
    return data(nd, c, c2);
  }

  Node data(Node nd, char c, char c2) {
    nd.kind = Node::Kind::data;
    switch (c) {
      case 'I':
        ++i_;
        nd.code = 'I';
        nd.w = number();
        if (eat('.')) nd.d = number();  // m
        return nd;
      case 'F':
        ++i_;
        nd.code = 'F';
        nd.w = number();
        if (!eat('.')) error("F needs w.d");
        nd.d = number();
        return nd;
      case 'E':
      case 'D':
      case 'G': {
        ++i_;
        nd.code = c;
        if (c == 'E' && c2 == 'S') {
          ++i_;
          nd.code = 'S';
        } else if (c == 'E' && c2 == 'N') {
          error("EN editing is not supported");
        }
        nd.w = number();
        if (!eat('.')) {
          if (nd.code == 'G' && nd.w == 0) {  // G0
            nd.d = 0;
            return nd;
          }
          error("a real edit descriptor needs w.d");
        }
        nd.d = number();
        if (nd.code != 'D' && peek() == 'E' && ascii::is_digit(peek2())) {
          ++i_;
          nd.e = number();  // E0: an exponent of the fewest digits
        }
        return nd;
      }
      case 'L':
        ++i_;
        nd.code = 'L';
        nd.w = number();
        return nd;
      case 'A':
        ++i_;
        nd.code = 'A';
        nd.w = optional_number(-1);
        if (nd.w == 0) error("A0 has no width");
        return nd;
      default:
        break;
    }
    if (c == 0) error("unexpected end");
    error(std::string("unknown edit descriptor '") + c + "'");
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

struct Program {
  std::vector<Node> top;
  // Where reversion resumes: the last top-level group (its repeat count
  // included), or the start when there is none.
  std::size_t reversion = 0;
};

std::shared_ptr<const Program> compile(std::string_view fmt) {
  thread_local std::unordered_map<std::string, std::shared_ptr<const Program>> cache;
  std::string key(fmt);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto prog = std::make_shared<Program>();
  prog->top = Parser(fmt).parse();
  for (std::size_t k = 0; k < prog->top.size(); ++k)
    if (prog->top[k].kind == Node::Kind::group) prog->reversion = k;
  if (cache.size() >= 256) cache.clear();
  cache.emplace(std::move(key), prog);
  return prog;
}

const char* type_name(const Item& it) {
  switch (it.index()) {
    case 0: return "integer";
    case 1: return "real(8)";
    case 2: return "real(4)";
    case 3: return "logical";
    default: return "character";
  }
}

// Walks a program, writing records into one string joined with '\n'.
// Positioning (X, T, TL, TR) is held back as the runtime holds it: a pending
// move (`skips_`) and the blanks it owes past the furthest text
// (`pending_`), discharged by the next text, so a trailing X leaves no
// blanks. The runtime computes T from the blanks still owed and adds it to
// the pending move, so T, TL or TR right after another position edit moves
// from where the earlier edits reached; that arithmetic is kept here, the
// column counted from the record start (`used_`) included.
class Writer {
 public:
  explicit Writer(const std::vector<Item>& items) : items_(items) {}

  std::string run(const Program& prog) {
    bool go = run_list(prog.top, 0);
    while (go && next_ < items_.size()) {
      const std::size_t before = next_;
      end_record();
      go = run_list(prog.top, prog.reversion);
      if (go && next_ == before) fail("format has no data edit descriptor for the remaining items");
    }
    return std::move(out_);
  }

 private:
  // Runs list[from..]; false when the items ran out where one was needed.
  bool run_list(const std::vector<Node>& list, std::size_t from) {
    for (std::size_t k = from; k < list.size(); ++k)
      if (!run_node(list[k])) return false;
    return true;
  }

  bool run_node(const Node& n) {
    switch (n.kind) {
      case Node::Kind::group:
        for (int r = 0; r < n.repeat; ++r)
          if (!run_list(n.children, 0)) return false;
        return true;
      case Node::Kind::data:
        for (int r = 0; r < n.repeat; ++r) {
          if (next_ == items_.size()) return false;
          field_.clear();
          edit(n, items_[next_++]);
          put(field_);
        }
        return true;
      case Node::Kind::literal:
        put(n.text);
        return true;
      case Node::Kind::skip:
        skips_ += n.n;
        pending_ = used_ + skips_ - furthest_;
        return true;
      case Node::Kind::tab_to:
        tab(n.n - pending_ - 1);
        return true;
      case Node::Kind::tab_left:
        if (used_ == 0) {
          pending_ -= n.n;
          skips_ = std::max<std::int64_t>(0, skips_ - n.n);
        }
        tab(used_ - n.n);
        return true;
      case Node::Kind::slash:
        for (int r = 0; r < n.repeat; ++r) end_record();
        return true;
      case Node::Kind::scale:
        scale_ = n.n;
        return true;
      case Node::Kind::colon:
        return next_ < items_.size();
      case Node::Kind::sign:
        plus_ = n.code == 'P';
        return true;
      case Node::Kind::blank:
        return true;
    }
    return true;
  }

  // T and TL: to column `to` (zero-based, not left of the record start),
  // added to the move already pending.
  void tab(std::int64_t to) {
    to = std::max<std::int64_t>(to, 0);
    skips_ += to - used_;
    pending_ = std::max<std::int64_t>(0, pending_ + to - furthest_);
  }

  [[noreturn]] void mismatch(const Node& n, const Item& it) const {
    const std::string desc = n.code == 'S' ? "ES" : std::string(1, n.code);
    fail("edit descriptor " + desc + " cannot write a " + type_name(it) + " item (item " +
         std::to_string(next_) + ")");
  }

  void edit(const Node& n, const Item& it) {
    const int espec = n.e;
    switch (n.code) {
      case 'I':
        if (auto* v = std::get_if<std::int64_t>(&it)) return put_int(field_, *v, n.w, n.d, plus_);
        break;
      case 'L':
        if (auto* v = std::get_if<bool>(&it)) return put_logical(field_, *v, n.w);
        break;
      case 'A':
        if (auto* v = std::get_if<std::string>(&it)) return put_text(field_, *v, n.w);
        break;
      case 'G':
        if (auto* v = std::get_if<std::int64_t>(&it)) return put_int(field_, *v, n.w, -1, plus_);
        if (auto* v = std::get_if<bool>(&it)) return put_logical(field_, *v, n.w == 0 ? 1 : n.w);
        if (auto* v = std::get_if<std::string>(&it)) return put_text(field_, *v, n.w == 0 ? -1 : n.w);
        [[fallthrough]];
      default:
        if (auto* v = std::get_if<double>(&it))
          return put_real(field_, *v, n.code, n.w, n.d, espec, scale_, plus_);
        if (auto* v = std::get_if<float>(&it))
          return put_real(field_, *v, n.code, n.w, n.d, espec, scale_, plus_);
        break;
    }
    mismatch(n, it);
  }

  // Writes text where the pending move puts it.
  void put(std::string_view s) {
    discharge();
    const std::size_t len = out_.size() - rec_start_;
    const std::size_t over = std::min(s.size(), len - std::min(len, at_));
    out_.replace(rec_start_ + at_, over, s.substr(0, over));
    out_ += s.substr(over);
    at_ += s.size();
    used_ += static_cast<std::int64_t>(s.size());
    furthest_ = std::max(furthest_, used_);
  }

  // Carries out the pending move: forward, the last `pending_` columns it
  // passes are blanked and columns past the record's end are filled with
  // blanks; backward, a move before the record start is not made (the
  // column count still takes it, as in the runtime).
  void discharge() {
    if (skips_ == 0) return;
    if (skips_ > 0) {
      const auto n = static_cast<std::size_t>(skips_);
      const std::size_t len = out_.size() - rec_start_;
      if (at_ + n > len) out_.append(at_ + n - len, ' ');
      if (pending_ > 0 && pending_ <= skips_) {
        const auto p = static_cast<std::size_t>(pending_);
        out_.replace(rec_start_ + at_ + n - p, p, p, ' ');
      }
      at_ += n;
      used_ += skips_;
      furthest_ = std::max(furthest_, used_);
    } else {
      if (static_cast<std::int64_t>(at_) + skips_ >= 0) at_ -= static_cast<std::size_t>(-skips_);
      used_ += skips_;
    }
    skips_ = 0;
    pending_ = 0;
  }

  void end_record() {
    out_ += '\n';
    rec_start_ = out_.size();
    at_ = 0;
    used_ = 0;
    furthest_ = 0;
    skips_ = 0;
    pending_ = 0;
  }

  const std::vector<Item>& items_;
  std::size_t next_ = 0;
  std::string out_;
  std::string field_;
  std::size_t rec_start_ = 0;
  std::size_t at_ = 0;          // where the next text goes in the record
  std::int64_t used_ = 0;       // the runtime's count of columns used
  std::int64_t furthest_ = 0;   // the furthest column count reached
  std::int64_t skips_ = 0;      // pending move
  std::int64_t pending_ = 0;    // blanks owed by that move
  int scale_ = 0;
  bool plus_ = false;
};

}  // namespace

std::string format(std::string_view fmt, const std::vector<Item>& items) {
  const std::shared_ptr<const Program> prog = compile(fmt);
  return Writer(items).run(*prog);
}

}  // namespace runtime::fmt
