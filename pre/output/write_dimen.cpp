/*
 * Turns the grid counts into Fortran PARAMETER lines that size arrays, and writes them as one
 * small text file. write_dimen picks the file name from the mode, reduces the scalar and two-phase
 * settings to 0 or 1, and collects the whole text in memory before handing it to write_text_file.
 * The table of declared counts drives both the bare numbers at the head of a per-CPU file and the
 * declarations after them, so the two follow the same order.
 */
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "control/module_Euler2ph.hpp"
#include "control/module_scalar.hpp"
#include "control/units.hpp"
#include "pre/output/output.hpp"
#include "pre/partition/module_partition.hpp"
#include "pre/stages.hpp"
#include "runtime/format.hpp"
#include "runtime/stop.hpp"
#include "runtime/units.hpp"

namespace pre {
namespace {

using runtime::fmt::I;

// Six blanks make each statement start in column 7, as fixed-form Fortran requires.
constexpr std::string_view lead = "      ";

// One output line: the text before each of its two numbers, and a pointer to the member that
// supplies them, so the same table serves any GridCounts object.
struct Declared {
  std::string_view mx, nn;
  std::int32_t GridCounts::*count;
};

// The 21 counts in the file's order.
constexpr std::array<Declared, 21> declared = {{
    {"INTEGER,PARAMETER :: MXVRTX  =", ", NNVRTX =", &GridCounts::NVRTX},
    {"INTEGER,PARAMETER :: MXCELL  =", ", NNCELL =", &GridCounts::NCELL},
    {"INTEGER,PARAMETER :: MXCELB  =", ", NNCELB =", &GridCounts::NCELB},
    {"INTEGER,PARAMETER :: MXFACE  =", ", NNFACE =", &GridCounts::NFACE},
    {"INTEGER,PARAMETER :: MXEDGE  =", ", NNEDGE =", &GridCounts::NEDGE},
    {"INTEGER,PARAMETER :: MXCVIN  =", ", NNCVIN =", &GridCounts::NCVIN},
    {"INTEGER,PARAMETER :: MXCV    =", ", NNCV   =", &GridCounts::NCV},
    {"INTEGER,PARAMETER :: MXALLCV =", ", NNALLCV=", &GridCounts::NALLCV},
    {"INTEGER,PARAMETER :: MXCVFAC =", ", NNCVFAC=", &GridCounts::NCVFAC},
    {"INTEGER,PARAMETER :: MXSSFBC =", ", NNSSFBC=", &GridCounts::NSSFBC},
    {"INTEGER,PARAMETER :: MXCOMP  =", ", NNCOMP =", &GridCounts::NCOMP},
    {"INTEGER,PARAMETER :: MXRANS  =", ", NNRANS =", &GridCounts::NRANS},
    {"INTEGER,PARAMETER :: MXMAT   =", ", NNMAT  =", &GridCounts::NMAT},
    {"INTEGER,PARAMETER :: MAXIE   =", ", NNIE   =", &GridCounts::IEMAX},
    {"INTEGER,PARAMETER :: MXBCINL =", ", NNBCINL=", &GridCounts::NBCINL},
    {"INTEGER,PARAMETER :: MXBCWAL =", ", NNBCWAL=", &GridCounts::NBCWAL},
    {"INTEGER,PARAMETER :: MXBCCYC =", ", NNBCCYC=", &GridCounts::NBCCYC},
    {"INTEGER,PARAMETER :: MXBCOUT =", ", NNBCOUT=", &GridCounts::NBCOUT},
    {"INTEGER,PARAMETER :: MXBCSYM =", ", NNBCSYM=", &GridCounts::NBCSYM},
    {"INTEGER,PARAMETER :: MXBCTCI =", ", NNBCTCI=", &GridCounts::NBCTCI},
    {"INTEGER,PARAMETER :: MXBCTOT =", ", NNBCTOT=", &GridCounts::NBCTOT},
}};

// "! Scalar Array Dimension" or the two-phase block: the switch and the
// five sizes (count - 1) * switch + 1 of the raw counts.
void switched_block(std::string& t, const GridCounts& c, std::string_view title, std::string_view name,
                    std::array<std::string_view, 5> sizes, std::int32_t on) {
  t += std::string(lead) + std::string(title) + "\n";
  t += std::string(lead) + std::string(name) + I(on, 10) + "\n";
  // The order must match the five labels passed in sizes, since both are walked with the same
  // index.
  const std::array<std::int32_t, 5> raw = {c.NCVIN, c.NCV, c.NALLCV, c.NCVFAC, c.NSSFBC};
  // With the switch on, a count of 500 gives 499 * 1 + 1 = 500; with it off, 499 * 0 + 1 = 1, so
  // the arrays shrink to a single element. The count is widened to 64 bits before the arithmetic.
  for (std::size_t k = 0; k < 5; ++k)
    t += std::string(lead) + std::string(sizes[k]) + I((std::int64_t{raw[k]} - 1) * on + 1, 10) + "\n";
}

}  // namespace

// KRANS and KE2P must be 0 or 1, because each is printed as a switch and also used as the factor
// that scales its block's sizes.
std::string dimension_text(const GridCounts& c, std::int32_t KRANS, std::int32_t KE2P) {
  std::string t;
  for (const Declared& d : declared) {
    const std::int32_t n = c.*d.count;
    // A count of 0 is declared as MX 1 and NN 0: the array size stays at least one while the true
    // count is kept beside it.
    t += std::string(lead) + std::string(d.mx) + I(n > 1 ? n : 1, 10) + std::string(d.nn) + I(n, 10) + "\n";
  }
  switched_block(t, c, "! Scalar Array Dimension", "INTEGER,PARAMETER :: KRANS   =",
                 {"INTEGER,PARAMETER :: MXCVINR =", "INTEGER,PARAMETER :: MXCVR   =",
                  "INTEGER,PARAMETER :: MXALLCVR=", "INTEGER,PARAMETER :: MXCVFACR=",
                  "INTEGER,PARAMETER :: MXSSFBCR="},
                 KRANS);
  switched_block(t, c, "! Euler two Phase : Second Pahse Dimension", "INTEGER,PARAMETER :: KE2P    =",
                 {"INTEGER,PARAMETER :: MXCVIN2 =", "INTEGER,PARAMETER :: MXCV2   =",
                  "INTEGER,PARAMETER :: MXALLCV2=", "INTEGER,PARAMETER :: MXCVFAC2=",
                  "INTEGER,PARAMETER :: MXSSFBC2="},
                 KE2P);
  return t;
}

}  // namespace pre

// Reads the 21 counts of c, the scalar count and the two-phase switch.
// Mode 0 writes "dimen.h_serial", mode -1 (NCPU > 1) "dimen.h_hpc", mode
// k > 0 (NCPU > 1) CPU k's "dimen.parm" at FNAME_DIMEN(k), which starts
// with the 21 counts as 19I10 (two lines): per count a line "MX... =" max(n, 1) as I10, "NN... =" n as I10, then the
// scalar and two-phase blocks; then the completion line.
void write_dimen(const GridCounts& c, int NCPU, int mode) {
  using namespace pre;
  // Without partitioning only the serial file is written; the other modes return silently.
  if (mode != 0 && NCPU <= 1) return;
  // FNAME_DIMEN is read only for a positive mode, so it must hold CPU k's name before such a call;
  // the blanks around the name are stripped.
  const std::string name = mode > 0    ? std::string(module_partition::FNAME_DIMEN(mode).adjustl().trim())
                           : mode == 0 ? "dimen.h_serial"
                                       : "dimen.h_hpc";
  const std::string shown = mode > 0 ? "dimen.parm" : name;
  // Any positive number of scalars gives 1: nrans = 5 still prints KRANS as 1.
  const std::int32_t KRANS = module_scalar::nrans >= 1 ? 1 : 0;
  const std::int32_t KE2P = module_Euler2ph::EULER2PH == 1 ? 1 : 0;
  const int lu = control::log_unit;
  std::string text;
  if (mode > 0) {
    std::string line;
    for (std::size_t i = 0; i < declared.size(); ++i) {
      line += I(c.*declared[i].count, 10);
      // The index starts at 0, so the first line ends after i = 18 with 19 numbers, 190
      // characters, and the second condition ends the last line with the remaining two.
      if (i + 1 == 19 || i + 1 == declared.size()) {
        text += line + "\n";
        line.clear();
      }
    }
  }
  text += dimension_text(c, KRANS, KE2P);
  // Only a failure to open comes back as a status; a failed write or rename has already stopped
  // the run inside write_text_file.
  if (const int status = write_text_file(name, text); status != 0) {
    runtime::units::list(lu, "### error : file: " + shown + ", open error");
    runtime::units::list(lu, "iostat =", status);
    runtime::stop_plain(1);
  }
  runtime::units::write(lu, "     ###    " + name + " file has been created successfully");
}
