// Units of the record routines: connecting, closing, and the line and
// record access every transfer goes through.
#include "gf_unit.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>

#include "gf_records.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace gf::detail {
namespace {

// Connections by unit number; the map owns each Unit, so erasing an entry runs the destructor and
// closes its file. The static sits inside the function, so it is built on first use.
std::map<int, std::unique_ptr<Unit>>& table() {
  static std::map<int, std::unique_ptr<Unit>> t;
  return t;
}

std::string form_word(int iform) { return iform == form_ascii ? "formatted" : "unformatted"; }
std::string dir_word(int idir) { return idir == dir_write ? "writing" : "reading"; }

// Closes the unit's file; false when written data could not be completed.
bool close_unit(Unit& u) {
  bool ok = true;
  if (u.text != nullptr) {
    // ferror catches a write that failed earlier, which a successful final flush would not report.
    if (u.dir == dir_write) ok = std::fflush(u.text) == 0 && std::ferror(u.text) == 0;
    // fclose stands before ok in the expression so that the file is closed even when the flush
    // failed. The pointer is then nulled, because the destructor calls this function again after
    // gf_close.
    ok = std::fclose(u.text) == 0 && ok;
    u.text = nullptr;
  }
  if (u.rout) {
    ok = u.rout->close() == runtime::record_status::ok && ok;
    u.rout.reset();
  }
  if (u.rin) {
    u.rin->close();
    u.rin.reset();
  }
  return ok;
}

}  // namespace

// Covers units that are dropped without gf_close, such as one whose open failed. The result is
// lost here; only gf_close reports it.
Unit::~Unit() { close_unit(*this); }

void io_fail(const std::string& message) {
  runtime::units::write(runtime::units::stderr_unit, " ### ERR : " + message);
  runtime::stop_plain(1);
}

// The reference holds until the unit is closed or opened again. Both lookups that fail end the
// program, so callers need no check.
Unit& connected_unit(int iunit, int iform, int idir) {
  const auto it = table().find(iunit);
  if (it == table().end())
    io_fail("unit " + std::to_string(iunit) + " is not connected for " + dir_word(idir));
  Unit& u = *it->second;
  if (u.form != iform || u.dir != idir)
    io_fail("unit " + std::to_string(iunit) + " (file " + u.path + ") is connected for " +
            form_word(u.form) + " " + dir_word(u.dir) + ", not for " + form_word(iform) + " " +
            dir_word(idir));
  return u;
}

bool regular_file(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links, so a link to a regular file passes. Directories are refused here
  // because on Linux fopen with "r" can succeed on them.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool read_line(Unit& u, std::string& line) {
  line.clear();
  int c = 0;
  // Tells an empty line from the end of the file: a lone newline gives true with an empty line,
  // and a last line without a newline is still returned.
  bool any = false;
  // Cleared so that the error message below cannot show the reason of some earlier failure.
  errno = 0;
  while ((c = std::getc(u.text)) != EOF) {
    any = true;
    if (c == '\n') break;
    line.push_back(static_cast<char>(c));
  }
  if (std::ferror(u.text) != 0)
    io_fail("read error on file " + u.path + (errno != 0 ? std::string(": ") + std::strerror(errno) : ""));
  if (!any) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  ++u.count;
  return true;
}

void write_line(Unit& u, std::string_view line) {
  if (std::fwrite(line.data(), 1, line.size(), u.text) != line.size() || std::fputc('\n', u.text) == EOF)
    io_fail("write error on file " + u.path);
  ++u.count;
}

bool read_record(Unit& u, std::vector<std::byte>& rec, bool soft) {
  const int st = u.rin->read(rec);
  if (st == runtime::record_status::ok) {
    ++u.count;
    return true;
  }
  // An operating system error ends the program even when soft is set.
  if (soft && st != runtime::record_status::os_error) return false;
  io_fail(u.rin->message());
}

void write_record(Unit& u, const runtime::RecordBuilder& rec) {
  if (u.rout->write(rec) != runtime::record_status::ok) io_fail(u.rout->message());
  ++u.count;
}

}  // namespace gf::detail

namespace gf {

using detail::Unit;

// ierr is written only on failure, so the caller sets it to 0 beforehand.
void gf_open(int idir, int iunit, int iform, std::string_view fname, int& ierr) {
  if ((iform != form_ascii && iform != form_unformat) || (idir != dir_read && idir != dir_write)) {
    ierr = 1;
    return;
  }
  int ignored = 0;
  // The old connection goes first, so its buffered output is in the file before the same path may
  // be opened again. If the new open then fails, the unit stays unconnected.
  gf_close(iunit, ignored);
  auto u = std::make_unique<Unit>();
  u->form = iform;
  u->dir = idir;
  u->path = std::string(runtime::trim(fname));
  bool ok = false;
  if (idir == dir_read) {
    // Inputs are read only: an existing regular file, never created.
    if (detail::regular_file(u->path)) {
      if (iform == form_ascii) {
        u->text = std::fopen(u->path.c_str(), "r");
        ok = u->text != nullptr;
      } else {
        u->rin = std::make_unique<runtime::RecordReader>();
        ok = u->rin->open(u->path) == runtime::record_status::ok;
      }
    }
  } else if (iform == form_ascii) {
    u->text = std::fopen(u->path.c_str(), "w");
    ok = u->text != nullptr;
  } else {
    u->rout = std::make_unique<runtime::RecordWriter>();
    ok = u->rout->open(u->path) == runtime::record_status::ok;
  }
  if (!ok) {
    ierr = 1;
    return;
  }
  // Only an opened unit enters the table, so connected_unit cannot return one without a file.
  detail::table()[iunit] = std::move(u);
}

// Closing a unit that is not connected is no error. The entry is erased even when the close fails.
void gf_close(int iunit, int& ierr) {
  const auto it = detail::table().find(iunit);
  if (it == detail::table().end()) return;
  const bool ok = detail::close_unit(*it->second);
  detail::table().erase(it);
  if (!ok) ierr = 1;
}

void gf_reset_units() { detail::table().clear(); }

}  // namespace gf
