/*
 * Decodes the head and the statistics switch record of a result file and counts the statistics
 * records those switches announce. read_head has to run first: read_switches sizes its record from
 * the counts in rd.header, and statistics_records walks the tables read_switches filled. A failed
 * read returns false at once and leaves rd as far as it was set.
 */
#include "viz/result/result_records.hpp"

#include <vector>

namespace viz::result {

using runtime::units::console;
using runtime::units::list;

bool cannot_read(const RecordIn& in) {
  list(console, " ### ERR: cannot read ", in.name());
  return false;
}

bool counts_valid(const RecordIn& in, const ResultHeader& h) {
  for (const auto& [item, v] : {std::pair{"NCV", h.NCV}, {"ncomp", h.ncomp}, {"nrnsx", h.nrnsx}})
    if (v < 0) {
      record_data_error(in, item, v, ">= 0");
      return false;
    }
  return true;
}

bool read_head(RecordIn& in, ResultData& rd, std::string_view time_text, std::string_view step_text) {
  ResultHeader& h = rd.header;
  if (!in.item(h.iter, h.time, h.NCV, h.NCVFAC, h.ncomp, h.nrnsx, h.name_count, h.ieul2ph)) return cannot_read(in);
  rd.time4 = static_cast<float>(h.time);
  if (!counts_valid(in, h)) return false;
  for (std::int32_t k = 1; k <= h.name_count; ++k)
    if (!in.take(80)) return cannot_read(in);
  list(console, time_text, rd.time4);
  list(console, step_text, h.iter);
  return true;
}

bool read_switches(RecordIn& in, ResultData& rd) {
  const std::int64_t nc = rd.header.ncomp, nr = rd.header.nrnsx;
  // Six single switches, two tables of ncomp and three of nrnsx, 4 bytes each: ncomp 2 and nrnsx 1
  // give (6 + 4 + 3) * 4 = 52 bytes.
  const auto rec = in.take((6 + 2 * nc + 3 * nr) * 4);
  if (!rec) return cannot_read(in);
  const std::byte* p = rec->data();
  // Each call moves the shared p on, so the order of the assignments below is the record's layout.
  const auto one = [&p] {
    std::int32_t v = 0;
    std::memcpy(&v, p, 4);
    p += 4;
    return v;
  };
  const auto table = [&](std::int64_t n) {
    std::vector<std::int32_t> t(static_cast<std::size_t>(n));
    for (std::int32_t& v : t) v = one();
    return t;
  };
  StatSwitches& s = rd.switches;
  s.UVW_AVE_RMS_RE = one();
  s.AVERAGE_P = one();
  s.AVERAGE_T = one();
  s.AVERAGE_COMP = table(nc);
  s.AVERAGE_RANS = table(nr);
  // Here the temperature comes before the pressure, the reverse of the averages above; swapping
  // the lines would exchange the switches without an error.
  s.RMS_T = one();
  s.RMS_P = one();
  s.RMS_COMP = table(nc);
  s.RMS_RANS = table(nr);
  s.RE_UVW_T = one();
  s.RE_UVW_RANS = table(nr);
  return true;
}

// In record order: 9 velocity statistics, mean and fluctuation of the
// pressure and of the temperature, 3 velocity-temperature correlations,
// per species its mean and fluctuation, per turbulence quantity its mean,
// fluctuation and 3 correlations.
std::int64_t statistics_records(const ResultHeader& h, const StatSwitches& sw, bool with_rans) {
  std::int64_t n = 0;
  // With UVW_AVE_RMS_RE, AVERAGE_P and two species' AVERAGE_COMP set and nothing else, n is 9 + 1
  // + 2 = 12.
  const auto add = [&n](std::int32_t s, std::int64_t records) { n += is_set(s) ? records : 0; };
  add(sw.UVW_AVE_RMS_RE, 9);
  add(sw.AVERAGE_P, 1);
  add(sw.RMS_P, 1);
  add(sw.AVERAGE_T, 1);
  add(sw.RMS_T, 1);
  add(sw.RE_UVW_T, 3);
  for (std::int32_t s = 0; s < h.ncomp; ++s) {
    add(sw.AVERAGE_COMP[static_cast<std::size_t>(s)], 1);
    add(sw.RMS_COMP[static_cast<std::size_t>(s)], 1);
  }
  if (with_rans)
    for (std::int32_t r = 0; r < h.nrnsx; ++r) {
      add(sw.AVERAGE_RANS[static_cast<std::size_t>(r)], 1);
      add(sw.RMS_RANS[static_cast<std::size_t>(r)], 1);
      add(sw.RE_UVW_RANS[static_cast<std::size_t>(r)], 3);
    }
  return n;
}

}  // namespace viz::result
