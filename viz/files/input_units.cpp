/*
 * Keeps the open input files by unit number, with the device and inode numbers of each, so that an
 * output name is matched by the file it reaches and not by its spelling. The open call stores a
 * reader with this identity, note the identity alone, and both first drop what the unit held.
 * Writers ask through report_held_open before they open their output.
 */
#include "viz/files/input_units.hpp"

#include <sys/stat.h>

#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace viz {
namespace {

bool identity(const std::string& path, std::uint64_t& dev, std::uint64_t& ino) {
  struct stat st {};
  // stat follows symbolic links, so a link and its target give the same pair.
  if (::stat(path.c_str(), &st) != 0) return false;
  dev = static_cast<std::uint64_t>(st.st_dev);
  ino = static_cast<std::uint64_t>(st.st_ino);
  return true;
}

}  // namespace

int InputUnits::open(int unit, const std::string& path) {
  close(unit);
  auto in = std::make_unique<RecordIn>();
  const int st = in->open(path);
  if (st != runtime::record_status::ok) return st;
  Entry e;
  identity(path, e.dev, e.ino);
  e.in = std::move(in);
  units_[unit] = std::move(e);
  return st;
}

void InputUnits::note(int unit, const std::string& path) {
  close(unit);
  Entry e;
  if (identity(path, e.dev, e.ino)) units_[unit] = std::move(e);
}

RecordIn& InputUnits::at(int unit) {
  const auto it = units_.find(unit);
  // A unit registered by note has an entry but no reader, so it stops here too.
  if (it == units_.end() || !it->second.in) {
    runtime::units::write(runtime::units::stderr_unit, " ### program error : unit " + std::to_string(unit) + " is not open");
    runtime::stop(999);
  }
  return *it->second.in;
}

void InputUnits::close(int unit) { units_.erase(unit); }

void InputUnits::close_all() { units_.clear(); }

std::optional<int> InputUnits::unit_of(const std::string& path) const {
  std::uint64_t dev = 0, ino = 0;
  // An output file that does not exist yet ends here, held by no unit.
  if (!identity(path, dev, ino)) return std::nullopt;
  for (const auto& [unit, e] : units_)
    if (e.dev == dev && e.ino == ino) return unit;
  return std::nullopt;
}

bool report_held_open(std::string_view who, const std::string& name, std::string_view phrase) {
  const std::optional<int> unit = input_units.unit_of(name);
  if (!unit) return false;
  runtime::units::list(runtime::units::console, who, "File ", name, phrase, *unit);
  return true;
}

}  // namespace viz
