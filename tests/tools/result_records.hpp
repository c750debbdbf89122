// A result file's records taken out and put back, so that a test can change
// one record of a file that the result-file writer made.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "common/record_files.hpp"
#include "runtime/records.hpp"

namespace result_records {

using record_files::ReadRecords;
using record_files::Record;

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
