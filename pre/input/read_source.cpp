/*
 * Compares the number of source domains with the file name stored under "source": domains without
 * a name or without an existing file are errors, and a name without domains only brings a warning.
 */
#include "pre/input/read_source.hpp"

#include <filesystem>
#include <string>

#include "control/module_io.hpp"
#include "control/module_source.hpp"
#include "control/module_usersub.hpp"
#include "control/units.hpp"
#include "runtime/fstr.hpp"
#include "runtime/units.hpp"

void read_source(const pre::GridSizes& /*s*/, const pre::GridCounts& /*c*/, int& ierr) {
  using runtime::units::list;
  const int eunit = control::err_unit;
  ierr = 0;
  if (module_usersub::usrsub_source_uvw == 1) {
    list(control::log_unit, "    ###    User Subroutine [user/usrsrc] ", "is used for source terms by priority");
    return;
  }
  int unit = 0;
  runtime::fstr<200> name;
  module_io::getfil(unit, name.field(), "source");
  const bool domains = module_source::src_count > 0;
  if (domains && name.is_blank()) {
    list(eunit, " ### error : data error");
    list(eunit, "lack of source file");
    list(eunit, "(read_source)");
    ierr = 1;
  } else if (!domains && !name.is_blank()) {
    // ierr stays 0 here, so the run goes on.
    list(eunit, " ### warning : ", "The source file ", name.trim(), " is not used");
  } else if (domains) {
    const std::string path(name.adjustl().trim());
    // With an error code exists does not throw; a path that cannot be examined gives false and is
    // reported like a missing file.
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return;
    list(eunit, " ### error : file error");
    list(eunit, "lack of source file", path);
    list(eunit, "(read_source)");
    ierr = 1;
  }
}
