// The converter's open input files by unit number: the reader of each unit
// it reads through, and the identity of every file it holds open, so that
// an output file naming one of them is found whatever path spells it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "viz/files/record_in.hpp"

namespace viz {

class InputUnits {
 public:
  // Opens `path` for reading only on `unit` (closing what the unit held);
  // the record status.
  int open(int unit, const std::string& path);
  // A file that a reader holds open on the unit by its own means.
  void note(int unit, const std::string& path);
  // The reader of a unit that open() connected (any other unit is a
  // program fault: stop 999).
  RecordIn& at(int unit);
  void close(int unit);
  void close_all();
  // The unit that holds the file `path` names; nullopt when no unit does.
  std::optional<int> unit_of(const std::string& path) const;

 private:
  struct Entry {
    std::uint64_t dev = 0, ino = 0;
    std::unique_ptr<RecordIn> in;
  };
  std::map<int, Entry> units_;
};

inline InputUnits input_units;

// The already-connected test of an output file: when an open input holds
// the file, one line (who, "File ", the name, phrase, the unit) and true.
bool report_held_open(std::string_view who, const std::string& name, std::string_view phrase);

}  // namespace viz
