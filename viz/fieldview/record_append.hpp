// The record writer of the runtime, opened at the end of the file that a
// header writer made: the converter's writers append their bodies so.
#pragma once

#include <string>

#include "runtime/records.hpp"

namespace viz {

class RecordAppender : public runtime::RecordWriter {
 public:
  using runtime::RecordWriter::RecordWriter;
  int open(const std::string& path) { return runtime::RecordWriter::open(path, Mode::append); }
};

}  // namespace viz
