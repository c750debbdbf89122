/*
 * Walks through the result file record by record and keeps the velocity of the sixth field.
 * ResultRecords holds one record at a time, so a record that is not wanted must still be fetched
 * with Next to reach the one behind it. The header's counts decide how many names follow and how
 * long each field must be. Any failure prints its line and passes false up, which can leave the
 * result partly filled.
 */
#include "result_velocity.hpp"

#include <algorithm>

#include "runtime/records.hpp"
#include "runtime/units.hpp"

namespace resfv {

namespace {

using runtime::units::console;
using runtime::units::stderr_unit;

// The result file's records in order, each checked to hold the bytes that
// are taken from it.
class ResultRecords {
 public:
  explicit ResultRecords(const std::string& fileName) : fileName_(fileName) {}

  bool Open() {
    if (reader_.open(fileName_) == runtime::record_status::ok) return true;
    runtime::units::list(stderr_unit, "### ERR : " + reader_.message());
    return false;
  }
  // The next record, which must hold at least `bytes` bytes; false after a
  // line naming it as `what`.
  bool Next(std::int64_t bytes, const std::string& what) {
    // Counted before the read, so the first record is 1 and a failed read is reported under its
    // own number.
    ++recno_;
    const int status = reader_.read(record_);
    std::string reason;
    if (status < 0)
      reason = "the file ends";
    else if (status > 0)
      reason = reader_.message();
    else if (static_cast<std::int64_t>(record_.size()) < bytes)
      reason = "the record is too short";
    else
      return true;
    runtime::units::list(stderr_unit, "### ERR : cannot read " + what + " (record " +
                                          std::to_string(recno_) + ") of " + fileName_ + ": " +
                                          reason);
    return false;
  }
  // To be called after a Next that returned true, as it works on the record fetched last.
  runtime::RecordParser Parser() const { return runtime::RecordParser(record_); }
  // A count of record 1 below 0: the D9 data-error line.
  bool NotNegative(const char* item, std::int32_t value) const {
    if (value >= 0) return true;
    runtime::units::list(stderr_unit, "### error : data error : " + std::string(item) + " = " +
                                          std::to_string(value) + " in record 1 of " + fileName_ +
                                          ", it must be >= 0");
    return false;
  }

 private:
  std::string fileName_;
  runtime::RecordReader reader_;
  std::vector<std::byte> record_;
  std::int64_t recno_ = 0;
};

bool ReadHeader(ResultRecords* records, ResultHeader* h) {
  // 36 bytes are 4 for iter, 8 for time and 6 times 4 for the remaining integers.
  if (!records->Next(36, "the header")) return false;
  runtime::RecordParser p = records->Parser();
  p.get(h->iter);
  p.get(h->time);
  // The order of this list is the order of the values in the record.
  for (std::int32_t* v : {&h->NCV, &h->NCVFAC, &h->ncomp, &h->nrnsx, &h->numVar, &h->ieul2ph})
    p.get(*v);
  // These two counts size the reads that follow; a negative NCV would turn into a huge size when
  // uvw is assigned.
  return records->NotNegative("NCV", h->NCV) && records->NotNegative("numVar", h->numVar);
}

void PrintHeader(const ResultHeader& h) {
  const std::string rule(37, '-');
  runtime::units::list(console, rule);
  runtime::units::list(console, "iter=", h.iter, "time=", h.time, "NCV=", h.NCV);
  runtime::units::list(console, "NCVFAC=", h.NCVFAC, "ncomp=", h.ncomp, "nrnsx=", h.nrnsx);
  runtime::units::list(console, "numVar=", h.numVar, "ieul2ph=", h.ieul2ph);
  runtime::units::list(console, rule);
}

}  // namespace

bool ReadResultVelocity(const std::string& fileName, ResultVelocity* result) {
  ResultRecords records(fileName);
  if (!records.Open()) return false;
  ResultHeader& h = result->header;
  if (!ReadHeader(&records, &h)) return false;
  PrintHeader(h);
  result->names.clear();
  for (std::int32_t k = 1; k <= h.numVar; ++k) {
    if (!records.Next(80, "variable name " + std::to_string(k))) return false;
    runtime::fstr<80> name;
    records.Parser().get(name);
    runtime::units::list(console, name);
    result->names.push_back(name);
  }
  // The loop below names six fields whatever numVar is: with 4 names two blank ones are added,
  // with 9 all are kept.
  result->names.resize(std::max<std::size_t>(result->names.size(), 6));
  const std::int64_t NCV = h.NCV;
  for (std::size_t k = 0; k < 6; ++k) {
    runtime::units::list(console, "read", result->names[k]);
    // With NCV = 1000 the first five records need 8000 bytes each and the sixth 24000. The 64-bit
    // product matters, since 24 bytes times 100000000 volumes exceeds an int32.
    const std::int64_t values = k < 5 ? NCV : 3 * NCV;
    if (!records.Next(8 * values, "field record " + std::to_string(k + 1))) return false;
  }
  // Sized only after the sixth record has proved long enough, so a wrong NCV fails in Next before
  // this memory is taken.
  result->uvw.assign(static_cast<std::size_t>(NCV), {});
  // The loop's last Next left the sixth record in place; its values lie as u, v, w of one control
  // volume after another.
  runtime::RecordParser p = records.Parser();
  for (std::array<double, 3>& uvw : result->uvw)
    for (double& v : uvw) p.get(v);
  return true;
}

}  // namespace resfv
