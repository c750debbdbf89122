// Reading the partitioning stage's own text files back: list-directed
// records and formatted blocks of fixed-width fields.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <string>

#include "control/units.hpp"
#include "pre/partition/text_output.hpp"
#include "runtime/format_input.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace module_partition {

using runtime::units::list;

// One of the CPU's text files, read record by record: list-directed
// records (first words, integer pairs) and formatted blocks of n values
// in fields of width w, per records at most per line.
class Reader {
 public:
  // fail_text, when given, is the stop text of every failure after the
  // open; else a line naming the file and a plain stop.
  explicit Reader(std::string path, std::string fail_text = "")
      : path_(std::move(path)), fail_text_(std::move(fail_text)), in_(path_) {
    if (!in_) cannot_open_stop(control::err_unit, path_);
  }
  const std::string& path() const { return path_; }

  std::string record() {
    std::string line;
    if (!std::getline(in_, line)) failed(" ends early");
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }
  // The first word of a record, as list-directed input reads a text:
  // up to a blank, a comma or a slash.
  std::string word() {
    const std::string line = record();
    const std::size_t b = line.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return line.substr(b, line.find_first_of(" ,/", b) - b);
  }
  std::array<std::int64_t, 2> pair() {
    const std::string line = record();
    std::array<std::int64_t, 2> v{};
    std::size_t p = 0;
    for (std::int64_t& x : v) {
      p = line.find_first_not_of(" ,", p);
      std::size_t used = 0;
      try {
        x = p == std::string::npos ? 0 : std::stoll(line.substr(p), &used);
      } catch (const std::exception&) {
        bad();
      }
      if (p == std::string::npos) bad();
      p += used;
    }
    return v;
  }
  // n values of width w, `per` to a record; one record when n is 0.
  template <class T, class Parse>
  void block(std::int64_t n, int w, int per, T* out, Parse parse) {
    std::int64_t i = 0;
    do {
      const std::string line = record();
      for (int k = 0; k < per && i < n; ++k, ++i) {
        const std::size_t from = static_cast<std::size_t>(k) * static_cast<std::size_t>(w);
        const std::string field = from < line.size() ? line.substr(from, static_cast<std::size_t>(w)) : "";
        const auto v = parse(field);
        if (!v) bad();
        out[i] = static_cast<T>(*v);
      }
    } while (i < n);
  }
  void ints(std::int64_t n, std::int32_t* out) {
    block(n, 12, 6, out, [](const std::string& f) { return runtime::fmt::read_I(f); });
  }
  void reals(std::int64_t n, double* out) {
    block(n, 14, 5, out, [](const std::string& f) { return runtime::fmt::read_F(f, 6); });
  }

 private:
  [[noreturn]] void bad() { failed(" read error"); }
  [[noreturn]] void failed(const char* what) {
    if (!fail_text_.empty()) runtime::stop_text(fail_text_, 1);
    list(control::err_unit, " ### ERR : file ", path_, what);
    runtime::stop_plain(1);
  }
  std::string path_, fail_text_;
  std::ifstream in_;
};

}  // namespace module_partition
