// A result file's records taken out and put back, so that a test can change
// one record of a file that the result-file writer made.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "runtime/records.hpp"

namespace result_records {

using Record = std::vector<std::byte>;

inline std::vector<Record> ReadRecords(const std::string& path) {
  runtime::RecordReader in;
  EXPECT_EQ(in.open(path), 0);
  std::vector<Record> records;
  for (Record r; in.read(r) == 0;) records.push_back(r);
  return records;
}

inline void WriteRecords(const std::string& path, const std::vector<Record>& records) {
  runtime::RecordWriter out;
  ASSERT_EQ(out.open(path), 0);
  for (const Record& r : records) out.write(r);
  ASSERT_EQ(out.close(), 0);
}

inline Record Doubles(const std::vector<double>& values) {
  runtime::RecordBuilder b;
  for (const double v : values) b << v;
  return b.bytes();
}

// Record index of the velocity in a file of numVar names: after the header,
// the names and the five single fields.
inline std::size_t VelocityRecord(std::size_t numVar) { return 1 + numVar + 5; }

}  // namespace result_records
