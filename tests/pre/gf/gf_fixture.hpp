// Runs the general-file library in a fresh working directory with the
// console (the trace unit 6) and standard error (the message unit 0)
// captured, every file of the library closed between tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "control/harness.hpp"
#include "pre/gf/gf_grid.hpp"
#include "pre/gf/gfall.hpp"
#include "runtime/format.hpp"

namespace testing_gf {

inline const std::string fixtures = std::string(KSTRV_FIXTURES) + "/gf/";

// Message and trace units the tests hand the library.
inline constexpr int msg = 0;
inline constexpr int trc = 6;

class GfTest : public testing_control::ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    gf::gfall_reset();
    gf::reset_grid_readers();
  }
  void TearDown() override {
    gf::gfall_reset();
    ControlTest::TearDown();
  }

  static std::string bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static void put_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static bool exists(const std::string& path) { return std::filesystem::exists(path); }
};

// A message line as the library writes it: blank-padded to 90 characters.
inline std::string padded(std::string s) {
  if (s.size() < 90) s.resize(90, ' ');
  return s + "\n";
}
// Several such lines.
inline std::string padded_lines(std::initializer_list<std::string> lines) {
  std::string out;
  for (const std::string& l : lines) out += padded(l);
  return out;
}

inline bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Bytes of an unformatted record: length, data, length (little-endian).
inline std::string record(const std::string& data) {
  std::string m(4, '\0');
  const auto n = static_cast<std::uint32_t>(data.size());
  for (int i = 0; i < 4; ++i) m[static_cast<std::size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xff);
  return m + data + m;
}
inline std::string int_bytes(std::int32_t v) {
  std::string s(4, '\0');
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xff);
  return s;
}

// Builds a general file of the ASCII form line by line.
class AsciiFile {
 public:
  explicit AsciiFile(std::string_view head = "#A_GF_V1", std::initializer_list<std::string> lines = {}) {
    text(head, 8);
    block(lines);
  }
  AsciiFile& set(std::initializer_list<std::string> lines = {}) {
    text("#NEW_SET", 8);
    return block(lines);
  }
  // A data-item header: type word ("#INT_ARY" ...), keyword, comment, sizes.
  AsciiFile& item(std::string_view type, std::string_view keyword, std::string_view comment, int num2, int num) {
    text(type, 8);
    text(keyword, 8);
    text(comment, 30);
    return ints({num2, num});
  }
  AsciiFile& ints(const std::vector<std::int64_t>& v) {
    std::string l;
    int k = 0;
    for (std::int64_t x : v) {
      l += runtime::fmt::I(x, 12);
      if (++k % 6 == 0) {
        s_ += l + "\n";
        l.clear();
      }
    }
    if (!l.empty()) s_ += l + "\n";
    return *this;
  }
  AsciiFile& reals(const std::vector<double>& v) {
    std::string l;
    int k = 0;
    for (double x : v) {
      l += runtime::fmt::PE(x, 14, 6, 1);
      if (++k % 5 == 0) {
        s_ += l + "\n";
        l.clear();
      }
    }
    if (!l.empty()) s_ += l + "\n";
    return *this;
  }
  AsciiFile& raw(std::string_view line) {
    s_ += std::string(line) + "\n";
    return *this;
  }
  AsciiFile& end() {
    text("#ENDFILE", 8);
    return *this;
  }
  const std::string& str() const { return s_; }

 private:
  void text(std::string_view t, std::size_t w) {
    std::string l(t);
    l.resize(w, ' ');
    s_ += l + "\n";
  }
  AsciiFile& block(std::initializer_list<std::string> lines) {
    ints({static_cast<std::int64_t>(lines.size())});
    for (const std::string& l : lines) text(l, 60);
    return *this;
  }
  std::string s_;
};

}  // namespace testing_gf
