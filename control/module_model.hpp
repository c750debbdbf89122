// The model group: kind of flow, turbulence model, and which of the
// temperature, species and reaction equations are solved.
#pragma once

#include <cstdint>

#include "runtime/fstr.hpp"
#include "runtime/logical.hpp"

namespace module_model {

// Option words of the group, as read.
inline runtime::fstr<20> FLOW;
inline runtime::fstr<20> TRBMDL;
// 0 incompressible, 1 zero-Mach, 2 compressible.
inline std::int32_t flow_type = 0;
// 0 no model, 1 "KE", 2 "SLES", 3 "DLES", 4 "LLES", 5 "DNS", 6 "RSM".
inline std::int32_t turb_model = 0;
// The keys CAL_TYS, CAL_T and CAL_REAC as given (0 or 1).
inline std::int32_t cal_tys = 1;
inline std::int32_t cal_t = 1;
inline std::int32_t cal_reac = 1;
// Temperature equation solved (CAL_T or CAL_REAC is 1).
inline runtime::logical4 t_on = false;
// Reactions computed (CAL_REAC is 1).
inline runtime::logical4 reac_on = false;
// 1 when the temperature and species equations are solved: 1 when CAL_T or
// CAL_REAC is 1, else CAL_TYS.
inline std::int32_t tys_on = 0;

// The preprocessor's build only: the keys PREF and CELLREF, and whether the
// turbulence model carries extra transported quantities ("KE" or "RSM").
inline double PREF = 0.0;
inline std::int32_t CELLREF = 0;
inline runtime::logical4 ke_or_rsm = false;

// Calls of the reader (once-only guard).
inline int counter = 0;

// Reads the model group (mandatory) from the control-file unit and sets
// the compressibility switch (the flow is not incompressible), the KE switch
// and the RSM switch. In the preprocessor's build nrans becomes the number of
// extra turbulence quantities (2 for "KE", 7 for "RSM", else unchanged); the
// solver's build leaves it alone. ierr 0, or 1 after a fault; a CAL_ key
// other than 0 or 1 ends the solver's run.
void inputdata(int ifli, int lunit, int eunit, bool& compressible, bool& ke, bool& rsm, int& nrans,
               int& ierr);
// Back to the state at program start (tests).
void reset();

}  // namespace module_model
