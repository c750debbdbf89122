#include "records.hpp"

#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace runtime {
namespace {

static_assert(sizeof(off_t) >= 8, "record files need 64-bit file offsets");

// Markers are little-endian whatever the host's order.
std::array<unsigned char, 4> encode(std::int32_t m) {
  const auto u = static_cast<std::uint32_t>(m);
  return {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
          static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
}

std::int32_t decode(const std::array<unsigned char, 4>& b) {
  const std::uint32_t u =
      std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
  return static_cast<std::int32_t>(u);
}

std::int64_t magnitude(std::int32_t m) { return m < 0 ? -std::int64_t{m} : std::int64_t{m}; }

std::string system_reason(int err) {
  return err != 0 ? std::string(": ") + std::strerror(err) : std::string();
}

}  // namespace

// ---- RecordBuilder / RecordParser ------------------------------------------

RecordBuilder& RecordBuilder::put(const void* p, std::size_t n) {
  if (n > 0) {
    const auto* b = static_cast<const std::byte*>(p);
    b_.insert(b_.end(), b, b + n);
  }
  return *this;
}

bool RecordParser::take(void* p, std::size_t n) {
  if (n > remaining()) return false;
  if (n > 0) std::memcpy(p, rec_.data() + pos_, n);
  pos_ += n;
  return true;
}

// ---- RecordWriter -----------------------------------------------------------

RecordWriter::RecordWriter(std::int32_t max_subrecord)
    : max_sub_(static_cast<std::size_t>(max_subrecord >= 1 && max_subrecord <= max_subrecord_length
                                            ? max_subrecord
                                            : max_subrecord_length)) {}

RecordWriter::~RecordWriter() {
  if (f_ != nullptr) std::fclose(f_);
}

int RecordWriter::fail(const std::string& what, int err) {
  failed_ = true;
  msg_ = what + system_reason(err);
  return record_status::os_error;
}

int RecordWriter::open(const std::string& path) {
  if (f_ != nullptr) close();
  path_ = path;
  msg_.clear();
  failed_ = false;
  errno = 0;
  f_ = std::fopen(path.c_str(), "wb");
  if (f_ == nullptr) return fail("cannot open file " + path + " for writing", errno);
  return record_status::ok;
}

bool RecordWriter::put(const void* p, std::size_t n) { return n == 0 || std::fwrite(p, 1, n, f_) == n; }

bool RecordWriter::put_marker(std::int32_t m) {
  const std::array<unsigned char, 4> b = encode(m);
  return put(b.data(), b.size());
}

// One record: a single frame, or sub-records of at most max_sub_ bytes whose
// markers tell the reader which sub-records come before and after.
int RecordWriter::write(std::span<const std::byte> rec) {
  if (f_ == nullptr) return fail("record file " + path_ + " is not open for writing", 0);
  if (failed_) return record_status::os_error;  // the file is already incomplete
  const std::byte* p = rec.data();
  std::size_t left = rec.size();
  bool first = true;
  do {
    const std::size_t n = std::min(left, max_sub_);
    const auto len = static_cast<std::int32_t>(n);
    const bool more = left > n;
    errno = 0;
    if (!put_marker(more ? -len : len) || !put(p, n) || !put_marker(first ? len : -len))
      return fail("write error on file " + path_, errno);
    p += n;
    left -= n;
    first = false;
  } while (left > 0);
  return record_status::ok;
}

int RecordWriter::close() {
  if (f_ == nullptr) return failed_ ? record_status::os_error : record_status::ok;
  errno = 0;
  bool ok = std::fflush(f_) == 0 && std::ferror(f_) == 0;
  int err = errno;
  if (std::fclose(f_) != 0 && ok) {
    ok = false;
    err = errno;
  }
  f_ = nullptr;
  if (!ok && !failed_) return fail("write error on file " + path_, err);
  return failed_ ? record_status::os_error : record_status::ok;
}

// ---- RecordReader -----------------------------------------------------------

RecordReader::~RecordReader() { close(); }

int RecordReader::fail(int status, const std::string& what) {
  msg_ = what;
  return status;
}

// Leaves the file at the start of the damaged record.
int RecordReader::damaged(std::int64_t start, const std::string& what) {
  fseeko(f_, static_cast<off_t>(start), SEEK_SET);
  return fail(record_status::damaged,
              "damaged record in file " + path_ + " at byte " + std::to_string(start) + ": " + what);
}

int RecordReader::open(const std::string& path) {
  close();
  path_ = path;
  msg_.clear();
  errno = 0;
  f_ = std::fopen(path.c_str(), "rb");
  if (f_ == nullptr) return fail(record_status::os_error, "cannot open file " + path + system_reason(errno));
  struct stat st {};
  std::string why;
  if (fstat(fileno(f_), &st) != 0)
    why = system_reason(errno);
  else if (!S_ISREG(st.st_mode))
    why = ": not a regular file";
  if (!why.empty()) {
    close();
    return fail(record_status::os_error, "cannot read file " + path + " as a record file" + why);
  }
  size_ = static_cast<std::int64_t>(st.st_size);
  pos_ = 0;
  return record_status::ok;
}

// Reads one marker. A clean end before it is the end of the file only
// where a record may start (end_allowed).
int RecordReader::read_marker(std::int32_t& m, std::int64_t start, bool end_allowed) {
  std::array<unsigned char, 4> b{};
  errno = 0;
  const std::size_t got = std::fread(b.data(), 1, b.size(), f_);
  if (got == b.size()) {
    m = decode(b);
    return record_status::ok;
  }
  if (std::ferror(f_) != 0)
    return fail(record_status::os_error, "read error on file " + path_ + system_reason(errno));
  if (got == 0 && end_allowed) return fail(record_status::end_of_file, "end of file " + path_);
  return damaged(start, "the file ends inside a record marker");
}

int RecordReader::read_data(std::byte* p, std::size_t n) {
  errno = 0;
  if (n == 0 || std::fread(p, 1, n, f_) == n) return record_status::ok;
  if (std::ferror(f_) != 0)
    return fail(record_status::os_error, "read error on file " + path_ + system_reason(errno));
  return fail(record_status::damaged, "file " + path_ + " ended while a record was read");
}

// Keeps the file position itself, so that a record costs no seek query;
// after a failure the position is taken from the stream again.
int RecordReader::read(std::vector<std::byte>& rec) {
  if (f_ == nullptr)
    return fail(record_status::os_error, "record file " + path_ + " is not open for reading");
  std::int64_t end = pos_;
  const int st = read_at(rec, pos_, end);
  if (st == record_status::ok) {
    pos_ = end;
  } else {
    const off_t p = ftello(f_);
    if (p >= 0) pos_ = p;
  }
  return st;
}

int RecordReader::read_at(std::vector<std::byte>& rec, std::int64_t start, std::int64_t& end) {
  std::int32_t lead = 0;
  if (const int st = read_marker(lead, start, true); st != record_status::ok) return st;

  // One frame, the usual case: read straight through.
  if (lead >= 0) {
    if (!fits(start, lead))
      return damaged(start, "a record of " + std::to_string(lead) + " bytes runs past the end of the file");
    rec.resize(static_cast<std::size_t>(lead));
    std::int32_t trail = 0;
    if (const int st = read_data(rec.data(), rec.size()); st != record_status::ok) return st;
    if (const int st = read_marker(trail, start, false); st != record_status::ok) return st;
    if (trail != lead)
      return damaged(start, "leading length " + std::to_string(lead) + " and trailing length " +
                                std::to_string(trail) + " disagree");
    msg_.clear();
    end = start + 8 + lead;
    return record_status::ok;
  }

  // Sub-records: check every frame and add up the lengths first, so that the
  // record is allocated once, then read the data.
  std::int64_t total = 0;
  std::int64_t pos = start;
  std::int32_t m = lead;
  for (bool first = true;; first = false) {
    const std::int64_t len = magnitude(m);
    if (!fits(pos, len))
      return damaged(start, "a sub-record of " + std::to_string(len) + " bytes at byte " +
                                std::to_string(pos) + " runs past the end of the file");
    std::int32_t trail = 0;
    if (fseeko(f_, static_cast<off_t>(pos + 4 + len), SEEK_SET) != 0)
      return fail(record_status::os_error, "seek error on file " + path_ + system_reason(errno));
    if (const int st = read_marker(trail, start, false); st != record_status::ok) return st;
    const std::int64_t expected = first ? len : -len;
    if (trail != expected)
      return damaged(start, "sub-record at byte " + std::to_string(pos) + ": leading length " +
                                std::to_string(m) + " and trailing length " + std::to_string(trail) +
                                " disagree");
    total += len;
    pos += 8 + len;
    if (m >= 0) break;
    if (pos + 4 > size_) return damaged(start, "the record's last sub-record is missing");
    if (const int st = read_marker(m, start, false); st != record_status::ok) return st;
  }

  rec.resize(static_cast<std::size_t>(total));
  if (fseeko(f_, static_cast<off_t>(start), SEEK_SET) != 0)
    return fail(record_status::os_error, "seek error on file " + path_ + system_reason(errno));
  std::size_t off = 0;
  do {
    std::int32_t trail = 0;
    if (const int st = read_marker(m, start, false); st != record_status::ok) return st;
    const auto len = static_cast<std::size_t>(magnitude(m));
    if (const int st = read_data(rec.data() + off, len); st != record_status::ok) return st;
    if (const int st = read_marker(trail, start, false); st != record_status::ok) return st;
    off += len;
  } while (m < 0);
  msg_.clear();
  end = pos;
  return record_status::ok;
}

void RecordReader::rewind() {
  if (f_ != nullptr) fseeko(f_, 0, SEEK_SET);
  pos_ = 0;
  msg_.clear();
}

void RecordReader::close() {
  if (f_ != nullptr) std::fclose(f_);
  f_ = nullptr;
  size_ = 0;
  pos_ = 0;
}

}  // namespace runtime
