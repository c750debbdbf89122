// Run-time sizes of the solver, from the dimension file "dimen.h_serial"
// that the preprocessor writes for the grid.
#pragma once

#include <array>
#include <string>

namespace module_dimension {

inline constexpr int ncount = 21;
// Names of the 21 counts, in the order of the size files.
extern const std::array<const char*, ncount> count_names;

// Counts as the preprocessor gave them (the _L set) and the working set.
inline int NVRTX_L, NCELL_L, NCELB_L, NFACE_L, NEDGE_L, NCVIN_L, NCV_L, NALLCV_L, NCVFAC_L, NSSFBC_L,
    NCOMP_L, NRANS_L, NMAT_L, IEMAX_L, NBCINL_L, NBCWAL_L, NBCCYC_L, NBCOUT_L, NBCSYM_L, NBCTCI_L,
    NBCTOT_L;
inline int NVRTX, NCELL, NCELB, NFACE, NEDGE, NCVIN, NCV, NALLCV, NCVFAC, NSSFBC, NCOMP, NRANS, NMAT,
    IEMAX, NBCINL, NBCWAL, NBCCYC, NBCOUT, NBCSYM, NBCTCI, NBCTOT;

// The build-time pairs read from the dimension file: bound MX... and count NN...
struct BuildSizes {
  std::array<int, ncount> mx{};
  std::array<int, ncount> nn{};
};
inline BuildSizes build_sizes;
inline bool build_sizes_read = false;

inline constexpr const char* serial_file = "dimen.h_serial";

// mode 0: reads the dimension file (once) and sets NRANS and NCOMP from it;
// mode 1: every value of both sets from the file's counts; other modes: nothing.
// A missing or malformed file ends the run through the error stop.
void n_size_serial(int mode);

// Parses the text of a dimension file. Returns an empty string on success,
// else the text of the fault (the missing or bad key).
std::string parse_sizes(const std::string& text, BuildSizes& out);

void reset();

}  // namespace module_dimension
