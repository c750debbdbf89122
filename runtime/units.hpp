// Output units: the console (unit 6), standard error (unit 0) and units
// connected to files. Every unit is a stream of its own, except that two
// units connected to one path share that path's stream. Every write is
// checked: a failed write names the file and stops the program (status 1).
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "listio.hpp"

namespace runtime::units {

inline constexpr int stderr_unit = 0;
inline constexpr int console = 6;

// Writes one record (the text and a line end). An open line left by
// write_open is completed by it.
void write(int unit, std::string_view record);
// Writes text and leaves the record open for the next write.
void write_open(int unit, std::string_view text);
// One list-directed record.
template <class... T>
void list(int unit, const T&... items) {
  write(unit, list_record(items...));
}

// Connects a unit to a file, created or replaced, for formatted output.
// Returns 0, or an iostat above 0 with `message` naming the file.
int connect(int unit, const std::string& path, std::string& message);
bool connected(int unit);
// Path of a connected file unit (empty for the console units).
std::string path_of(int unit);
// Flushes and disconnects; false (message set) when the file's data could not be written.
bool close(int unit, std::string& message);
// Flushes every unit and closes every file unit; false with a message on a failed close.
bool close_all(std::string& message);
void flush_all();

// Where the console and standard-error units write (tests capture them).
void set_console_stream(std::ostream* s);
void set_stderr_stream(std::ostream* s);
// Disconnects every file unit and restores the console streams.
void reset();

}  // namespace runtime::units
