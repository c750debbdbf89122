// A reader of the converter's FieldView binary file, written from the
// file's record layout alone: header (magic number, name, version,
// constants, one grid, boundary types, variable names, boundary variable
// count), then one grid (nodes, faces by boundary type, one elements
// section per cell, variables, boundary variables) and the end of the file.
// Any record that departs from the layout is reported, with its number.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/records.hpp"

namespace testing_viz {

// The reader appends to the vectors, so each file needs a fresh FvFile. After a failed read it
// holds what came before the failing record.
struct FvFile {
  std::array<float, 4> constants{};
  struct BoundaryType {
    std::int32_t results, normals;
    std::string name;  // 80 characters
  };
  std::vector<BoundaryType> types;
  std::vector<std::string> var_names;  // 80 characters each
  std::int32_t nbvar = -1;
  // The grid.
  std::int32_t n = 0;
  std::vector<float> x, y, z;
  struct Faces {
    // The number of the boundary type, counted from 1, so its name is types[type - 1].
    std::int32_t type;
    std::vector<std::array<std::int32_t, 4>> faces;
  };
  std::vector<Faces> face_sections;
  struct Element {
    std::int32_t kind;  // 1 tet, 2 hex, 3 prism, 4 pyramid: the count that is 1
    std::int32_t header;
    std::vector<std::int32_t> ids;
  };
  std::vector<Element> elements;
  std::vector<std::vector<float>> values;  // [variable][node]
  std::vector<std::string> sections;       // the section codes in file order, "1001" ...
};

// An object reads one file: the open input and the record count stay in it and are not reset by a
// second read().
class FvReader {
 public:
  // "" when the file is read whole in its layout, else what failed.
  std::string read(const std::string& path, FvFile& f) {
    if (in_.open(path) != 0) return "cannot open " + path;
    try {
      header(f);
      body(f);
      std::vector<std::byte> r;
      // The 1006 record must be the last one, so the next read has to report the end of the file
      // and not another record.
      if (in_.read(r) != runtime::record_status::end_of_file) fail("more records after 1006");
    } catch (const std::string& e) {
      return e;
    }
    return "";
  }

 private:
  // Throws a std::string, which read() catches and returns. The number is that of the last record
  // asked for, counted from 1.
  [[noreturn]] void fail(const std::string& what) const { throw "record " + std::to_string(recno_) + ": " + what; }
  // The next record, which must be `bytes` long.
  void next(std::size_t bytes) {
    // Counted before reading, so that a record that cannot be read is named by its own number.
    ++recno_;
    if (in_.read(rec_) != 0) fail("cannot be read");
    // The exact length is what makes the calls of get() and text() that follow stay inside the
    // record, since they check no bounds themselves.
    if (rec_.size() != bytes) fail(std::to_string(rec_.size()) + " bytes, not " + std::to_string(bytes));
    pos_ = 0;
  }
  // Takes the next value of the record and moves on. The bytes are copied because a value need not
  // lie at an address aligned for its type.
  template <class T>
  T get() {
    T v{};
    std::memcpy(&v, rec_.data() + pos_, sizeof v);
    pos_ += sizeof v;
    return v;
  }
  // The 80 characters are kept with their trailing blanks, so expected names must be padded as
  // well.
  std::string text() {
    std::string s(reinterpret_cast<const char*>(rec_.data()) + pos_, 80);
    pos_ += 80;
    return s;
  }
  std::int32_t one_int() {
    next(4);
    return get<std::int32_t>();
  }
  void expect(std::int32_t got, std::int32_t want, const char* what) {
    if (got != want) fail(std::string(what) + " " + std::to_string(got) + ", not " + std::to_string(want));
  }

  void header(FvFile& f) {
    expect(one_int(), 66051, "magic number");
    next(80);
    if (text() != "FIELDVIEW" + std::string(71, ' ')) fail("not the FIELDVIEW name");
    next(8);
    expect(get<std::int32_t>(), 2, "major version");
    expect(get<std::int32_t>(), 5, "minor version");
    next(16);
    for (float& c : f.constants) c = get<float>();
    expect(one_int(), 1, "grids");
    const std::int32_t nb = one_int();
    for (std::int32_t k = 0; k < nb; ++k) {
      // Two flags of four bytes and a name of 80 characters make 88. The braces below evaluate
      // from left to right, which keeps the flags in file order.
      next(88);
      FvFile::BoundaryType t{get<std::int32_t>(), get<std::int32_t>(), ""};
      t.name = text();
      f.types.push_back(t);
    }
    const std::int32_t nv = one_int();
    for (std::int32_t k = 0; k < nv; ++k) {
      next(80);
      f.var_names.push_back(text());
    }
    f.nbvar = one_int();
    // Only a count of zero is accepted, because no names or values of boundary variables are read
    // anywhere below.
    if (f.nbvar != 0) fail("boundary variables");
  }

  void body(FvFile& f) {
    next(8);
    expect(get<std::int32_t>(), 1001, "nodes section");
    f.sections.push_back("1001");
    f.n = get<std::int32_t>();
    // Three floats for each node, 15972 bytes for 1331 nodes. A negative count turns into a huge
    // size and fails the length check.
    next(static_cast<std::size_t>(f.n) * 12);
    // The record holds all x, then all y, then all z, not one triple after another.
    for (std::vector<float>* c : {&f.x, &f.y, &f.z})
      for (std::int32_t i = 0; i < f.n; ++i) c->push_back(get<float>());
    for (;;) {
      ++recno_;
      // The length of a section's first record depends on its code, so next() cannot be used here;
      // the count and the position are kept by hand and each branch checks the length.
      if (in_.read(rec_) != 0 || rec_.size() < 4) fail("no section code");
      pos_ = 0;
      const std::int32_t code = get<std::int32_t>();
      f.sections.push_back(std::to_string(code));
      if (code == 1002) {
        if (rec_.size() != 12) fail("faces section of " + std::to_string(rec_.size()) + " bytes");
        FvFile::Faces s{get<std::int32_t>(), {}};
        const std::int32_t c = get<std::int32_t>();
        // Keeps the order of the layout: once a cell has been read, no faces section may follow.
        if (!f.elements.empty()) fail("faces after elements");
        next(static_cast<std::size_t>(c) * 16);
        for (std::int32_t j = 0; j < c; ++j)
          s.faces.push_back({get<std::int32_t>(), get<std::int32_t>(), get<std::int32_t>(), get<std::int32_t>()});
        f.face_sections.push_back(s);
      } else if (code == 1003) {
        if (rec_.size() != 20) fail("elements section of " + std::to_string(rec_.size()) + " bytes");
        std::int32_t kind = 0, ones = 0;
        // The four counts stand for the kinds 1 to 4 and exactly one must be 1: the counts 0 1 0 0
        // give kind 2, a hexahedron.
        for (std::int32_t k = 1; k <= 4; ++k) {
          const std::int32_t c = get<std::int32_t>();
          if (c == 1) kind = k, ++ones;
          else if (c != 0) fail("element count " + std::to_string(c));
        }
        if (ones != 1) fail("not one element");
        // Indexed by kind. Entry 0 is never used, because the check above leaves a kind from 1 to
        // 4.
        static constexpr std::size_t vertices[] = {0, 4, 8, 6, 5};
        // The header word and the vertex ids: 4 * (1 + 8) = 36 bytes for a hexahedron.
        next(4 * (1 + vertices[kind]));
        FvFile::Element e{kind, get<std::int32_t>(), {}};
        for (std::size_t v = 0; v < vertices[kind]; ++v) e.ids.push_back(get<std::int32_t>());
        f.elements.push_back(e);
      } else if (code == 1004) {
        if (rec_.size() != 4) fail("variables section of " + std::to_string(rec_.size()) + " bytes");
        // Without variables the 1004 record has no data record after it and 1006 comes next.
        if (!f.var_names.empty()) {
          // All variables share one record, each with its values at all nodes before the next
          // begins.
          next(f.var_names.size() * static_cast<std::size_t>(f.n) * 4);
          for (std::size_t v = 0; v < f.var_names.size(); ++v) {
            f.values.emplace_back();
            for (std::int32_t i = 0; i < f.n; ++i) f.values.back().push_back(get<float>());
          }
        }
        expect(one_int(), 1006, "boundary variables section");
        f.sections.push_back("1006");
        return;
      } else {
        fail("section code " + std::to_string(code));
      }
    }
  }

  runtime::RecordReader in_;
  std::vector<std::byte> rec_;
  std::size_t pos_ = 0;
  int recno_ = 0;
};

}  // namespace testing_viz
