// ResFVtoKSX: a solver result file, named on the console, as the viewers'
// node scalar file "a.scalar" (u of every control volume) and node vector
// file "a.vector" (u, v, w), both replaced. Record i of either file holds
// control volume i + 1 of the result file.
#include <iostream>
#include <string>

#include "runtime/fstr.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"
#include "tools/resfv/node_value_files.hpp"
#include "tools/resfv/result_velocity.hpp"

namespace {

using runtime::units::stderr_unit;

constexpr std::size_t NAME_LENGTH = 80;

// The result file's name: one console line of at most 80 characters,
// trailing blanks and a carriage return dropped. False after a line saying
// why there is none.
bool ReadFileName(std::string* name) {
  if (!std::getline(std::cin, *name)) {
    runtime::units::list(stderr_unit, "### ERR : no result file name on standard input");
    return false;
  }
  if (!name->empty() && name->back() == '\r') name->pop_back();
  if (name->size() > NAME_LENGTH) {
    runtime::units::list(stderr_unit,
                         "### ERR : the result file name is longer than 80 characters");
    return false;
  }
  name->resize(runtime::len_trim(*name));
  return true;
}

int ResFVtoKSX() {
  std::string fileName;
  if (!ReadFileName(&fileName)) return 1;
  resfv::ResultVelocity result;
  if (!resfv::ReadResultVelocity(fileName, &result)) return 1;
  struct Output {
    const char* file;
    int unit;
    int nValues;
  };
  int status = 0;
  for (const Output& out : {Output{"a.scalar", 10, 1}, Output{"a.vector", 11, 3}}) {
    const resfv::FileCheck check =
        resfv::WriteNodeValueFile(out.file, out.unit, result.uvw, out.nValues);
    if (check == resfv::FileCheck::Failed) return 1;
    if (check == resfv::FileCheck::Unreadable) {
      runtime::units::list(stderr_unit,
                           "### ERR : " + std::string(out.file) +
                               " holds values too wide for F16.5, written as asterisks: "
                               "no viewer can read it");
      status = 1;
    }
  }
  return status;
}

}  // namespace

int main() { return runtime::run_program(ResFVtoKSX); }
