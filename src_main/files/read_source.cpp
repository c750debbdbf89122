// The source domains' file: for each domain a record of its number and
// control-volume count, then a record of its control volumes, until the
// end of the file.
#include <cstdint>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "control/error_stop.hpp"
#include "control/module_io.hpp"
#include "control/module_source.hpp"
#include "control/module_usersub.hpp"
#include "control/units.hpp"
#include "runtime/records.hpp"
#include "runtime/units.hpp"
#include "src_main/files/file_stages.hpp"
#include "src_main/files/read_check.hpp"

namespace solver {

namespace {

using runtime::units::list;

// The domains as read: numbers(j), ends(0..j) and the control volumes.
struct FileDomains {
  std::vector<std::int32_t> numbers;
  std::vector<std::int32_t> ends{0};
  std::vector<std::int32_t> cvs;
};

// "### error : data error", the lines of the fault, then the position of
// the domain in the file and the file's name; false.
template <class Lines>
bool domain_fault(int position, const std::string& name, Lines lines) {
  const int eu = control::err_unit;
  list(eu, "### error : data error");
  lines(eu);
  list(eu, "source domain no. =", position);
  list(eu, "name of source file =", name);
  return false;
}

// Reads every pair of records. A count of domains or of their control
// volumes beyond NCV, a negative count, or a failed read ends the reading:
// false after its lines.
bool read_domains(const std::string& name, int NCV, FileDomains& fd, int& ierr) {
  CheckedRecords in(name, name, "record no.5 =");
  // The status of the next read, its values into out.
  const auto next = [&](std::span<std::int32_t> out) {
    return in.next([&](runtime::RecordParser& p) { return p.get_array(out); });
  };
  std::int64_t s = 0;
  for (int j = 1;; ++j) {
    std::int32_t head[2] = {0, 0};
    const int status = next(head);
    if (status < 0) return true;
    in.check(ierr, status);
    if (ierr != 0) return false;
    const std::int32_t N = head[1];
    const auto exceeds = [&](const char* what) {
      return domain_fault(j, name, [&](int eu) {
        list(eu, what);
        list(eu, "NCV =", NCV);
      });
    };
    if (j > NCV) return exceeds("no. of source domains exceeds NCV");
    if (N < 0)
      return domain_fault(j, name, [&](int eu) {
        list(eu, "no. of cells in source domain =", N);
        list(eu, "it must be >= 0");
      });
    if (s + N > NCV) return exceeds("no. of cells in source domains exceeds NCV");
    fd.numbers.push_back(head[0]);
    fd.ends.push_back(static_cast<std::int32_t>(s + N));
    fd.cvs.resize(static_cast<std::size_t>(s + N));
    in.check(ierr, next(std::span<std::int32_t>(fd.cvs).subspan(static_cast<std::size_t>(s))));
    if (ierr != 0) return false;
    s += N;
  }
}

// Every domain number once; every control volume in 1..NCV. The position
// of the domain in the file names it.
bool check_domains(const FileDomains& fd, int NCV, const std::string& name) {
  const std::size_t n = fd.numbers.size();
  for (std::size_t i = 0; i < n; ++i) {
    const int position = static_cast<int>(i + 1);
    for (std::size_t k = i + 1; k < n; ++k)
      if (fd.numbers[i] == fd.numbers[k])
        return domain_fault(position, name, [](int eu) { list(eu, "duplicated source domain no."); });
    for (std::int32_t c = fd.ends[i]; c < fd.ends[i + 1]; ++c) {
      const std::int32_t cv = fd.cvs[static_cast<std::size_t>(c)];
      if (cv >= 1 && cv <= NCV) continue;
      return domain_fault(position, name, [&](int eu) {
        list(eu, "cell no. =", cv);
        list(eu, "it must be > 0 and <=", NCV);
      });
    }
  }
  return true;
}

// Reads: SOURCE, the number of source groups. The file's name when it is
// to be read, or "" after the lines of a missing name or file (ok false)
// or when there is nothing to read (ok true).
std::string source_name(bool& ok) {
  const int eu = control::err_unit;
  module_io::name200 name;
  int unit = 0;
  module_io::getfil(unit, name.field(), "source");
  const bool groups = module_source::src_count > 0;
  const std::string path(name.adjustl().trim());
  ok = true;
  if (groups && path.empty()) {
    list(eu, "### error : data error");
    list(eu, "lack of source file name in control file");
    ok = false;
  } else if (!groups && !path.empty()) {
    list(eu, "### warning : ", "The source file ", name.trim(), " is not used");
  } else if (groups) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) return path;
    list(eu, "### error : file error");
    list(eu, "lack of source file", path);
    ok = false;
  }
  return ok ? path : std::string();
}

}  // namespace

void read_source(int NCV, int& ierr) {
  ierr = 0;
  if (module_usersub::usrsub_source_uvw == 1) {
    list(control::log_unit, " ####    User Subroutine [user/usrsrc] ", "is used for source terms by priority");
    return;
  }
  FileDomains fd;
  try {
    fd.numbers.reserve(static_cast<std::size_t>(std::max(NCV, 1)));
    fd.ends.reserve(static_cast<std::size_t>(std::max(NCV, 1)) + 1);
    fd.cvs.reserve(static_cast<std::size_t>(std::max(NCV, 1)));
  } catch (const std::bad_alloc&) {
    list(control::err_unit, "allocating array error in read_source");
    error_stop(1, "read_source");
  }
  bool ok = true;
  const std::string name = source_name(ok);
  if (ok && name.empty()) return;
  if (ok) ok = read_domains(name, NCV, fd, ierr) && check_domains(fd, NCV, name);
  if (ok) {
    module_source::strdomain(control::err_unit, NCV, static_cast<int>(fd.numbers.size()),
                             static_cast<int>(fd.cvs.size()), fd.numbers, fd.ends, fd.cvs, ierr);
    ok = ierr == 0;
  }
  if (ok) return;
  list(control::err_unit, "(read_source)");
  ierr = 1;
}

}  // namespace solver
