// Record files read back whole through the runtime's reader, and a record's
// bytes taken as values of one type.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/records.hpp"

namespace record_files {

using Record = std::vector<std::byte>;

// Every record of a record file, up to its end or a damaged frame; a file
// that cannot be opened fails the test.
inline std::vector<Record> ReadRecords(const std::string& path) {
  runtime::RecordReader in;
  EXPECT_EQ(in.open(path), 0) << path;
  std::vector<Record> records;
  for (Record r; in.read(r) == 0;) records.push_back(r);
  return records;
}

// The record's bytes as values of T; bytes past the last whole value are
// dropped.
template <class T>
std::vector<T> ValuesOf(const Record& rec) {
  std::vector<T> v(rec.size() / sizeof(T));
  if (!v.empty()) std::memcpy(v.data(), rec.data(), v.size() * sizeof(T));
  return v;
}

}  // namespace record_files
