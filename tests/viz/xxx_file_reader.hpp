// A reader of the converter's XXX file, written from the file's record
// layout alone: the eight header records, "OverlapStart_0", the geometry
// blocks in their order (coordinate system, surface geometry, elements,
// nodes, region names and types), the data blocks, "OverlapEnd" and the
// end of the file. Every block's count and class are held to the layout;
// any record that departs from it is reported with its number.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/records.hpp"

namespace testing_viz {

// Reads a file record by record into a plain struct and checks each record against the layout on
// the way. XxxReader::read takes the header, then the body, then requires the end of the file; the
// helpers beneath it each move on by one record, compare its byte length and copy the values out.
// A departure is thrown as text with the record's number, and read returns that text, leaving in
// the struct what came before it. The record number is not reset and the lists are only appended
// to, so each file needs a new reader and a new XxxFile.
struct XxxFile {
  std::int32_t ndim = 0, node_base = 0, date = 0, iter = 0;
  float time = 0.0f;
  struct Block {
    std::string name;  // 32 characters
    std::int32_t count, cls;
  };
  // In file order, with "OverlapEnd" as the last entry; that one has count and class 0.
  std::vector<Block> blocks;
  struct Surface {
    std::string name;  // 12 characters
    // `types` and `cells` have one entry per face, while `ids` has a length of its own.
    std::vector<std::int32_t> types, cells, ids;
  };
  std::vector<Surface> surfaces;
  std::int32_t nelem = 0;
  // `mats` and `codes` have one entry per element; `conn` is one flat list for all elements, with
  // its own length in the file.
  std::vector<std::int32_t> mats, codes, conn;
  std::vector<float> x, y, z;
  struct RegionType {
    std::string type, name;  // 32 and 80 characters
  };
  std::vector<RegionType> region_types;
  struct Data {
    std::string label;                     // 32 characters
    std::vector<std::vector<float>> comps;  // one (scalar) or three (vector) of n values
  };
  std::vector<Data> data;  // the blocks after the geometry, blocks[5 + k] naming data[k]
};

class XxxReader {
 public:
  // "" when the file is read whole in its layout, else what failed.
  std::string read(const std::string& path, XxxFile& f) {
    if (in_.open(path) != 0) return "cannot open " + path;
    try {
      header(f);
      body(f);
      std::vector<std::byte> r;
      // Another record or a read error here both fail; only the end_of_file status passes.
      if (in_.read(r) != runtime::record_status::end_of_file) fail("a record after OverlapEnd");
    } catch (const std::string& e) {
      return e;
    }
    return "";
  }

 private:
  // Records count from 1, because next() raises the number before it reads.
  [[noreturn]] void fail(const std::string& what) const { throw "record " + std::to_string(recno_) + ": " + what; }
  void next() {
    ++recno_;
    if (in_.read(rec_) != 0) fail("cannot be read");
  }
  void need(std::size_t bytes) const {
    // The length must match exactly: a record that is too long is refused like one that is too
    // short.
    if (rec_.size() != bytes) fail(std::to_string(rec_.size()) + " bytes, not " + std::to_string(bytes));
  }
  std::string text_record(std::size_t n) {
    next();
    need(n);
    return {reinterpret_cast<const char*>(rec_.data()), n};
  }
  std::int32_t int_record() {
    next();
    need(4);
    return at<std::int32_t>(0);
  }
  template <class T>
  std::vector<T> array_record(std::int64_t n) {
    next();
    // Values are 4 bytes each, so T must be a 4-byte type. A negative count turns into a huge size
    // and fails here, before the vector is made.
    need(static_cast<std::size_t>(n) * 4);
    std::vector<T> v(static_cast<std::size_t>(n));
    // A count of 0 still takes a record, one of zero bytes; only the copy is left out.
    if (n > 0) std::memcpy(v.data(), rec_.data(), v.size() * 4);
    return v;
  }
  template <class T>
  T at(std::size_t byte) const {
    T v{};
    // Copied bytewise because the record is a plain byte buffer. The length is not checked here,
    // so need() has to come first.
    std::memcpy(&v, rec_.data() + byte, sizeof v);
    return v;
  }
  void expect(bool ok, const std::string& what) const {
    if (!ok) fail(what);
  }
  // Fills with blanks up to n or cuts there: "OverlapEnd" gets 22 blanks to make 32 characters.
  static std::string field(std::string_view s, std::size_t n) { return (std::string(s) + std::string(n, ' ')).substr(0, n); }

  void header(XxxFile& f) {
    expect(text_record(8) == "CRDL-FLD", "not CRDL-FLD");
    expect(int_record() == 2, "not 2");
    expect(text_record(8) == "XXXYUTET", "not XXXYUTET");
    next();
    need(12);
    expect(at<std::int32_t>(0) == 1, "not 1 before ndim");
    f.ndim = at<std::int32_t>(4);
    f.node_base = at<std::int32_t>(8);
    f.date = int_record();
    expect(text_record(80) == std::string(80, ' '), "not 80 blanks");
    next();
    need(8);
    f.iter = at<std::int32_t>(0);
    f.time = at<float>(4);
    next();
    need(4);
    expect(at<float>(0) == 1.0E20f, "not 1.0E20");
  }

  // A block's name, count and class; the count must be `count`.
  void block(XxxFile& f, const std::string& name, std::int64_t count, std::int32_t cls) {
    expect(f.blocks.back().name == field(name, 32), "block " + f.blocks.back().name + " where " + name + " stands");
    // Checks the head read last, so block_head must run first. The count is that of the block's
    // records from the class record on: a scalar block has class, label, n and values, which makes
    // 4.
    expect(f.blocks.back().count == count, name + " count " + std::to_string(f.blocks.back().count));
    expect(f.blocks.back().cls == cls, name + " class " + std::to_string(f.blocks.back().cls));
  }
  void block_head(XxxFile& f) {
    XxxFile::Block b{text_record(32), 0, 0};
    // The end mark has no count or class record, so reading on would run into the end of the file.
    if (b.name == field("OverlapEnd", 32)) {
      f.blocks.push_back(b);
      return;
    }
    b.count = int_record();
    b.cls = int_record();
    f.blocks.push_back(b);
  }

  void body(XxxFile& f) {
    expect(text_record(32) == field("OverlapStart_0", 32), "not OverlapStart_0");
    block_head(f);
    block(f, "CoordinateSystem", 2, 1);
    expect(int_record() == 0, "coordinate system not 0");
    block_head(f);
    // Read before the block is checked, because the expected count depends on it: six records per
    // region and 2 more, so 20 for three regions.
    const std::int32_t nregion = int_record();
    block(f, "SurfaceGeometry", std::int64_t{6} * nregion + 2, 1);
    for (std::int32_t r = 0; r < nregion; ++r) {
      XxxFile::Surface s;
      s.name = text_record(12);
      const std::int32_t nface = int_record();
      s.types = array_record<std::int32_t>(nface);
      s.cells = array_record<std::int32_t>(nface);
      const std::int32_t nvl = int_record();
      s.ids = array_record<std::int32_t>(nvl);
      f.surfaces.push_back(s);
    }
    block_head(f);
    block(f, "Elements", 6, 1);
    next();
    need(8);
    f.nelem = at<std::int32_t>(0);
    expect(at<std::int32_t>(4) == 0, "not 0 after nelem");
    f.mats = array_record<std::int32_t>(f.nelem);
    f.codes = array_record<std::int32_t>(f.nelem);
    const std::int32_t nde = int_record();
    f.conn = array_record<std::int32_t>(nde);
    block_head(f);
    // With ndim = 3 this is 5: class, node count and the three coordinate records.
    block(f, "Nodes", std::int64_t{f.ndim} + 2, 1);
    const std::int32_t nnods = int_record();
    f.x = array_record<float>(nnods);
    f.y = array_record<float>(nnods);
    f.z = array_record<float>(nnods);
    block_head(f);
    block(f, "RegionName&Type", std::int64_t{nregion} + 2, 1);
    expect(int_record() == nregion, "another region count");
    for (std::int32_t r = 0; r < nregion; ++r) {
      const std::string t = text_record(112);
      f.region_types.push_back({t.substr(0, 32), t.substr(32)});
    }
    // The number of data blocks is not stored ahead of them, so the loop runs until "OverlapEnd".
    for (;;) {
      block_head(f);
      const std::string name = f.blocks.back().name;
      if (name == field("OverlapEnd", 32)) return;
      const bool vector = name.rfind("Vector:", 0) == 0;
      expect(vector || name.rfind("Scalar:", 0) == 0, "block " + name + " is no data block");
      // The name is compared with itself here, so this call checks only the count and the class: 4
      // for a scalar and, with ndim = 3, 7 for a vector, which has one more integer and two more
      // value records.
      block(f, name, vector ? f.ndim + 4 : 4, 2);
      if (vector) expect(int_record() == 0, "not 0 after the class of " + name);
      XxxFile::Data d{text_record(32), {}};
      const std::int32_t n = int_record();
      for (int c = 0; c < (vector ? 3 : 1); ++c) d.comps.push_back(array_record<float>(n));
      f.data.push_back(d);
    }
  }

  runtime::RecordReader in_;
  std::vector<std::byte> rec_;
  std::int64_t recno_ = 0;
};

}  // namespace testing_viz
