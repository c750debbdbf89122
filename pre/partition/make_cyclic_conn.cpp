#include <string>

#include "control/module_boundary.hpp"
#include "pre/partition/module_partition.hpp"
#include "pre/partition/partition_stages.hpp"
#include "runtime/format.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace {

using namespace module_partition;
using runtime::units::console;
using runtime::units::list;

std::int32_t kind_code(std::int32_t t) { return module_boundary::bc_kind_table(0, t); }

// The partner face of f; a face without one (or with one outside the face
// list) ends the run with a line naming it.
std::int32_t partner(const pre::iarr2& lbface, std::int32_t NFACE, std::int32_t f, const char* kind) {
  const std::int32_t P = lbface(2, f);
  if (P < 1 || P > NFACE) {
    list(console, std::string("*** ERR: ") + kind + " face without partner face: face", f, " partner", P);
    runtime::stop_plain(1);
  }
  return P;
}

void count_line(const char* label, std::int32_t total, std::int32_t found) {
  runtime::units::write(console, std::string(label) + runtime::fmt::I(total, 12) + runtime::fmt::I(found, 12));
}

}  // namespace

// Reads NFACE, IBCCYC, IBCTCI, lbface, lcface, lvface, bc_kind_table row
// 0; sets isufCYCLtot = 2 IBCCYC, isufPAIRtot = IBCTCI, CYC_VRTX, CYC_CELL
// (entries 2p-1, 2p: the side-A face of pair p and its partner, each with
// its own cell and the other's), TCI_VRTX, TCI_CELL (a touch-inlet face of
// the positive side, its cell, its partner's and its partner's partner's or
// 0), CYC_PAIRVRTX, NCYCPAIR, TCI_TRIVRTX, NTCITRI.
void make_cyclic_conn(std::int32_t NFACE, std::int32_t IBCCYC, std::int32_t IBCTCI, const pre::iarr2& lbface,
                      const pre::iarr2& lcface, const pre::iarr2& lvface) {
  using module_boundary::kind_periodic;
  using module_boundary::kind_touchinlet;
  isufCYCLtot = 2 * IBCCYC;
  isufPAIRtot = IBCTCI;
  CYC_VRTX.allocate(isufCYCLtot, 4);
  CYC_CELL.allocate(isufCYCLtot, 2);
  TCI_VRTX.allocate(isufPAIRtot, 4);
  TCI_CELL.allocate(isufPAIRtot, 3);
  CYC_PAIRVRTX.allocate(2, IBCCYC, 4);
  for (auto* a : {&CYC_VRTX, &CYC_CELL, &TCI_VRTX, &TCI_CELL}) a->fill(0);
  CYC_PAIRVRTX.fill(0);

  std::int32_t e = 0, s = 0;
  for (std::int32_t f = 1; f <= NFACE; ++f) {
    const std::int32_t t = lbface(1, f);
    if (t <= 0) continue;
    if (kind_code(t) == kind_periodic) {
      const std::int32_t P = partner(lbface, NFACE, f, "periodic");
      if (e + 2 > isufCYCLtot) {
        list(console, "*** ERR: isuf.gt.isufCYCLtot", e + 2, isufCYCLtot);
        runtime::stop_plain(1);
      }
      for (int k = 1; k <= 4; ++k) {
        CYC_VRTX(e + 1, k) = lvface(k, f);
        CYC_VRTX(e + 2, k) = lvface(k, P);
      }
      CYC_CELL(e + 1, 1) = CYC_CELL(e + 2, 2) = lcface(1, f);
      CYC_CELL(e + 1, 2) = CYC_CELL(e + 2, 1) = lcface(1, P);
      e += 2;
    } else if (kind_code(t) == kind_touchinlet) {
      const std::int32_t P = partner(lbface, NFACE, f, "touch-inlet");
      const std::int32_t P2 = lbface(2, P);
      if (s + 1 > isufPAIRtot) {
        list(console, "*** ERR: isufpair.gt.isufPAIRtot", s + 1, isufPAIRtot);
        runtime::stop_plain(1);
      }
      ++s;
      TCI_CELL(s, 1) = lcface(1, f);
      TCI_CELL(s, 2) = lcface(1, P);
      if (P2 >= 1 && P2 <= NFACE) TCI_CELL(s, 3) = lcface(1, P2);
      for (int k = 1; k <= 4; ++k) TCI_VRTX(s, k) = lvface(k, f);
    }
  }
  if (s != isufPAIRtot) {
    list(console, "*** ERR: isufpair.ne.isufPAIRtot", s, isufPAIRtot);
    runtime::stop_plain(1);
  }
  count_line("    ###    isufPAIRtot =", isufPAIRtot, s);
  if (e != isufCYCLtot) {
    list(console, "*** ERR: isuf.ne.isufCYCLtot", e, isufCYCLtot);
    runtime::stop_plain(1);
  }
  count_line("    ###    isufCYCLtot =", isufCYCLtot, e);

  // Triples of touch-inlet faces of either side whose partner has a
  // partner; the table grows with them, however many there are.
  struct Triple {
    std::int32_t f, P, P2;
  };
  std::vector<Triple> triples;
  std::int32_t j = 0, j2 = 0;
  for (std::int32_t f = 1; f <= NFACE; ++f) {
    const std::int32_t t = lbface(1, f);
    if (t == 0) continue;
    const std::int32_t code = kind_code(t < 0 ? -t : t);
    if (code == kind_periodic) {
      if (t < 0) {
        ++j2;
        continue;
      }
      ++j;
      if (j > IBCCYC) continue;
      const std::int32_t P = lbface(2, f);
      for (int k = 1; k <= 4; ++k) {
        CYC_PAIRVRTX(1, j, k) = lvface(k, f);
        CYC_PAIRVRTX(2, j, k) = lvface(k, P);
      }
    } else if (code == kind_touchinlet) {
      const std::int32_t P = partner(lbface, NFACE, f, "touch-inlet");
      const std::int32_t P2 = lbface(2, P);
      if (P2 >= 1 && P2 <= NFACE) triples.push_back({f, P, P2});
    }
  }
  if (j != j2) {
    list(console, "*** ERR: isufp NOT equal to isufp2", j, j2);
    runtime::stop_plain(1);
  }
  if (j != IBCCYC) {
    list(console, "*** ERR: isufp NOT equal to IBCCYC", j, IBCCYC);
    runtime::stop_plain(1);
  }
  const auto q = static_cast<std::int32_t>(triples.size());
  if (q != IBCTCI) list(console, "*** Warnig: isufo NOT equal to IBCTCI", q, IBCTCI);
  TCI_TRIVRTX.allocate(3, q, 4);
  for (std::int32_t i = 1; i <= q; ++i) {
    const Triple& x = triples[static_cast<std::size_t>(i - 1)];
    for (int k = 1; k <= 4; ++k) {
      TCI_TRIVRTX(1, i, k) = lvface(k, x.f);
      TCI_TRIVRTX(2, i, k) = lvface(k, x.P);
      TCI_TRIVRTX(3, i, k) = lvface(k, x.P2);
    }
  }
  NCYCPAIR = j;
  NTCITRI = q;
}
