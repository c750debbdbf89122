// The units of the record routines: which file each unit is connected to,
// in which form and direction, and the line and record access they share.
// Internal to the general-file library.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/records.hpp"

namespace gf::detail {

struct Unit {
  int form = 0;  // 1 formatted, 2 unformatted
  int dir = 0;   // 1 read, 2 write
  std::string path;
  std::FILE* text = nullptr;                     // form 1
  std::unique_ptr<runtime::RecordReader> rin;    // form 2, reading
  std::unique_ptr<runtime::RecordWriter> rout;   // form 2, writing
  std::int64_t count = 0;                        // lines or records transferred
  ~Unit();
};

// The unit connected for this form and direction; a transfer on a unit that
// is not connected so is a failure of the record services (the program ends).
Unit& connected_unit(int iunit, int iform, int idir);

// Ends the program after a failed read or write: " ### ERR : " and the
// message on standard error, status 1.
[[noreturn]] void io_fail(const std::string& message);

// Next text line without its line end (a trailing carriage return dropped);
// false at the end of the file. A read error ends the program.
bool read_line(Unit& u, std::string& line);
// One text line; a failed write ends the program.
void write_line(Unit& u, std::string_view line);
// Next record; false at the end of the file or on a damaged frame when
// `soft`, else those end the program too.
bool read_record(Unit& u, std::vector<std::byte>& rec, bool soft);
void write_record(Unit& u, const runtime::RecordBuilder& rec);

// Whether the path names an existing regular file.
bool regular_file(const std::string& path);

}  // namespace gf::detail
