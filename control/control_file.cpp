/*
 * Loaded namelist files sit in one map keyed by unit number, so callers that hold only the unit
 * share the same file object and its read position.
 */
#include "control_file.hpp"

#include <map>

#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace control {
namespace {

struct Open {
  std::string path;
  runtime::NamelistFile file;
};

std::map<int, Open>& open_files() {
  static std::map<int, Open> files;
  return files;
}

}  // namespace

int open_control_file(int unit, int err_unit, const std::string& path) {
  Open o;
  int iostat = 0;
  // Loading into a local first means a failed load leaves a file already held on this unit
  // untouched.
  if (!o.file.load(path, iostat)) {
    runtime::units::list(err_unit, "*** can not open fort.1 file", "ifli  =", unit, "iostat=", iostat);
    return 1;
  }
  o.path = path;
  open_files()[unit] = std::move(o);
  return 0;
}

runtime::NamelistFile& control_file(int unit) {
  const auto it = open_files().find(unit);
  if (it == open_files().end()) {
    runtime::units::list(runtime::units::stderr_unit, "### program error : control file unit", unit,
                         "is not open");
    runtime::stop(999);
  }
  return it->second.file;
}

bool control_file_open(int unit) { return open_files().count(unit) != 0; }

// Destroys the file, so references handed out by control_file or control_file_path for this unit
// must not be used afterwards.
void close_control_file(int unit) { open_files().erase(unit); }

const std::string& control_file_path(int unit) {
  static const std::string none;
  const auto it = open_files().find(unit);
  return it == open_files().end() ? none : it->second.path;
}

}  // namespace control
