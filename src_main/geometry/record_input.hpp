// Reading the preprocessor's record files ("geom", "distance") item by item:
// the file is opened for reading only, every record must hold the values
// asked of it (a longer record is read as far as needed), and every failure
// ends the run through the error stop with a message naming the file and
// the item.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/records.hpp"

namespace solver {

class RecordInput {
 public:
  // stop_name: the name the error stop is called with on any failure.
  RecordInput(std::string file, std::string stop_name);
  RecordInput(const RecordInput&) = delete;
  RecordInput& operator=(const RecordInput&) = delete;

  // Opens the file; a missing or unreadable file ends the run.
  void open();
  // The next record into out (out.size() values, which may be none).
  void read(std::string_view item, std::span<std::int32_t> out);
  void read(std::string_view item, std::span<double> out);
  std::int32_t read_int(std::string_view item);
  void close() { reader_.close(); }

  // A value out of its range: "### error : data error", the item and its
  // value, the bound; then the error stop.
  [[noreturn]] void data_fault(const std::string& item, std::int32_t value, const std::string& bound) const;

 private:
  void next(std::string_view item, std::size_t bytes);
  std::string file_;
  std::string stop_name_;
  runtime::RecordReader reader_;
  std::vector<std::byte> rec_;
};

// "I(j)" or "I(i, j)" for the messages.
std::string item_name(std::string_view array, std::int64_t j);
std::string item_name(std::string_view array, std::int64_t i, std::int64_t j);

}  // namespace solver
