/*
 * Answers questions about keywords from one constant table and about their kinds from the Kind
 * enumeration. A caller turns a word into a number with keyword_number, takes the entry by that
 * number, and passes the entry's kind to the kind functions for data type, shape and component
 * count. Nothing here changes at run time, but the table's order and the order of Kind's values
 * both carry meaning.
 */
#include "gf_keywords.hpp"

#include <array>

namespace gf {
namespace {

using enum Kind;

// An entry's position is its keyword number, so inserting or moving a row renumbers those after
// it. The array is sized by nkeyword: a row more than that fails to compile, while a missing row
// leaves an empty entry at the end, so the constant and the rows must change together. Words keep
// their blanks to 8 characters, because the lookup compares them whole.
constexpr std::array<Keyword, nkeyword + 1> table = {{
    {"DUMMY   ", TYPEI0, "                              "},
    {"*GRID_2D", TYPEF2, " GRID COORDINATES        (2-D)"},
    {"*GRID_3D", TYPEF3, " GRID COORDINATES        (3-D)"},
    {"*NODE_2D", TYPEIN, " NODE TABLE              (2-D)"},
    {"*NODE_3D", TYPEIN, " NODE TABLE              (3-D)"},
    {"*NODE_XD", TYPEIN, " GENERIC NODE TABLE           "},
    {"*TEMP_2D", TYPEF1, " TEMPERATURE AT NODES    (2-D)"},
    {"*TEMP_3D", TYPEF1, " TEMPERATURE AT NODES    (3-D)"},
    {"*TEMP_2E", TYPEF1, " TEMPERATURE AT ELEMENTS (2-D)"},
    {"*TEMP_3E", TYPEF1, " TEMPERATURE AT ELEMENTS (3-D)"},
    {"*PRES_2D", TYPEF1, " PRESSURE AT NODES       (2-D)"},
    {"*PRES_3D", TYPEF1, " PRESSURE AT NODES       (3-D)"},
    {"*PRES_2E", TYPEF1, " PRESSURE AT ELEMENTS    (2-D)"},
    {"*PRES_3E", TYPEF1, " PRESSURE AT ELEMENTS    (3-D)"},
    {"*DENS_2D", TYPEF1, " DENSITY AT NODES        (2-D)"},
    {"*DENS_3D", TYPEF1, " DENSITY AT NODES        (3-D)"},
    {"*DENS_2E", TYPEF1, " DENSITY AT ELEMENTS     (2-D)"},
    {"*DENS_3E", TYPEF1, " DENSITY AT ELEMENTS     (3-D)"},
    {"*TURK_2D", TYPEF1, " TURB ENERGY AT NODES    (2-D)"},
    {"*TURK_3D", TYPEF1, " TURB ENERGY AT NODES    (3-D)"},
    {"*TURK_2E", TYPEF1, " TURB ENERGY AT ELEMENTS (2-D)"},
    {"*TURK_3E", TYPEF1, " TURB ENERGY AT ELEMENTS (3-D)"},
    {"*TURE_2D", TYPEF1, " DISSIPATION RATE AT NOD (2-D)"},
    {"*TURE_3D", TYPEF1, " DISSIPATION RATE AT NOD (3-D)"},
    {"*TURE_2E", TYPEF1, " DISSIPATION RATE AT ELE (2-D)"},
    {"*TURE_3E", TYPEF1, " DISSIPATION RATE AT ELE (3-D)"},
    {"*SCAL_2D", TYPEF1, " GENERIC SCALAR AT NODES (2-D)"},
    {"*SCAL_3D", TYPEF1, " GENERIC SCALAR AT NODES (3-D)"},
    {"*SCAL_2E", TYPEF1, " GENERIC SCALAR AT ELEMS (2-D)"},
    {"*SCAL_3E", TYPEF1, " GENERIC SCALAR AT ELEMS (3-D)"},
    {"*VELO_2D", TYPEF2, " FLOW VELOCITY AT NODES  (2-D)"},
    {"*VELO_3D", TYPEF3, " FLOW VELOCITY AT NODES  (3-D)"},
    {"*VELO_2E", TYPEF2, " FLOW VELOCITY AT ELEMS  (2-D)"},
    {"*VELO_3E", TYPEF3, " FLOW VELOCITY AT ELEMS  (3-D)"},
    {"*VECT_2D", TYPEF2, " GENERIC VECTOR AT NODES (2-D)"},
    {"*VECT_3D", TYPEF3, " GENERIC VECTOR AT NODES (3-D)"},
    {"*VECT_2E", TYPEF2, " GENERIC VECTOR AT ELEMS (2-D)"},
    {"*VECT_3E", TYPEF3, " GENERIC VECTOR AT ELEMS (3-D)"},
    {"*STIJ_2D", TYPEFN, " STRAIN  TENSOR AT NODES (2-D)"},
    {"*STIJ_3D", TYPEFN, " STRAIN  TENSOR AT NODES (3-D)"},
    {"*STIJ_2E", TYPEFN, " STRAIN  TENSOR AT ELEMS (2-D)"},
    {"*STIJ_3E", TYPEFN, " STRAIN  TENSOR AT ELEMS (3-D)"},
    {"*TTIJ_2D", TYPEFN, " STRESS  TENSOR AT NODES (2-D)"},
    {"*TTIJ_3D", TYPEFN, " STRESS  TENSOR AT NODES (3-D)"},
    {"*TTIJ_2E", TYPEFN, " STRESS  TENSOR AT ELEMS (2-D)"},
    {"*TTIJ_3E", TYPEFN, " STRESS  TENSOR AT ELEMS (3-D)"},
    {"*TRAN_2D", TYPEFN, " GENERIC TENSOR AT NODES (2-D)"},
    {"*TRAN_3D", TYPEFN, " GENERIC TENSOR AT NODES (3-D)"},
    {"*TRAN_2E", TYPEFN, " GENERIC TENSOR AT ELEMS (2-D)"},
    {"*TRAN_3E", TYPEFN, " GENERIC TENSOR AT ELEMS (3-D)"},
    {"*BC_INLT", TYPEI1, " INLET BOUNDARY NODES         "},
    {"*BC_WALL", TYPEI1, " WALL  BOUNDARY NODES         "},
    {"*BC_MWAL", TYPEI1, " MOVING WALL BOUNDARY NODES   "},
    {"*BC_SYMT", TYPEI1, " SYMMETRIC    BOUNDARY NODES  "},
    {"*BC_CYCL", TYPEI2, " CYCLIC       BOUNDARY NODES  "},
    {"*BC_FREE", TYPEI1, " FREE  BOUNDARY NODES         "},
    {"*TIME_PS", TYPEF0, " PRESENT TIME                 "},
    {"*STEP_PS", TYPEI0, " PRESENT STEP                 "},
    {"*BC_IV2D", TYPEF2, " INLET BOUNDARY VELOCITIES 2-D"},
    {"*BC_IV3D", TYPEF3, " INLET BOUNDARY VELOCITIES 3-D"},
    {"*BC_RELY", TYPEI2, " DEPENDING    BOUNDARY NODES  "},
    {"*BC_DAMP", TYPEI1, " EDDY VISCOSITY DAMP  ELEMENTS"},
    {"*BC_FACT", TYPEF1, " EDDY VISCOSITY DAMP  COEFF   "},
    {"*BC_BODY", TYPEI1, " BODY SURFACE BOUNDARY NODES  "},
    {"*BC_WV2D", TYPEF2, " MOVING WALL VELOCITIES    2-D"},
    {"*BC_WV3D", TYPEF3, " MOVING WALL VELOCITIES    3-D"},
    {"*BC_INTR", TYPEI3, " INTER-CONNECT BOUNDARY NODES "},
    {"*BC_OLAP", TYPEI2, " OVERLAPPING   BOUNDARY NODES "},
    {"*BC_OC3D", TYPEF3, " OVERLAPPING COORDINATES   3-D"},
    {"*BC_CNER", TYPEI1, " CORNER BOUNDARY NODES        "},
    {"*BC_PSET", TYPEI3, " ELEMENT FRAME ATTRIBUTES     "},
    {"*BC_PGET", TYPEF3, " OVERSET BOUNDARY COORDINATES "},
    {"*BC_ESET", TYPEI3, " OVERSET BOUNDARY ELEMENTS    "},
    {"*BC_EGET", TYPEF3, " OVERSET BOUNDARY COORDINATES "},
    {"*ELM_TYP", TYPEI1, " ELEMENT TYPE                 "},
    {"*ELM_ATR", TYPEI1, " ELEMENT FRAME ATTRIBUTES     "},
    {"*PT_NODE", TYPEI1, " LOCAL-TO-GLOBAL NODE    LIST "},
    {"*PT_ELEN", TYPEI1, " LOCAL-TO-GLOBAL ELEMENT LIST "},
}};

}  // namespace

// The number is used as an index without a check, so it must lie in 0 to nkeyword; 0, which
// keyword_number gives for an unknown word, yields the "DUMMY   " entry.
const Keyword& keyword_entry(int number) { return table[static_cast<std::size_t>(number)]; }

// A linear scan in which the first match wins. It starts at 1, so "DUMMY   " itself comes back as
// 0, the same as a word that is not in the table. Case and trailing blanks count: "*GRID_3D" gives
// 2, "*grid_3d" gives 0.
int keyword_number(std::string_view word) {
  for (int n = 1; n <= nkeyword; ++n)
    if (table[static_cast<std::size_t>(n)].word == word) return n;
  return 0;
}

std::string_view kind_name(Kind k) {
  // Indexed by the enumerator's value, so the names must stand in the order in which Kind declares
  // them; TYPEF0, for instance, has the value 5 and finds the sixth name.
  static constexpr std::array<std::string_view, 10> names = {"TYPEI0", "TYPEI1", "TYPEI2", "TYPEI3", "TYPEIN",
                                                             "TYPEF0", "TYPEF1", "TYPEF2", "TYPEF3", "TYPEFN"};
  return names[static_cast<std::size_t>(k)];
}

// Relies on Kind listing its integer kinds first, with TYPEIN the last of them. A new integer kind
// placed after TYPEIN would be taken for a real one.
bool kind_integer(Kind k) { return k <= TYPEIN; }

// The results match shape_scalar, shape_list and shape_table of gf_codes.hpp. The default covers
// the six list kinds, so a kind added to the enumeration counts as a list until it gets a case
// here.
int kind_shape(Kind k) {
  switch (k) {
    case TYPEI0:
    case TYPEF0: return 0;
    case TYPEIN:
    case TYPEFN: return 2;
    default: return 1;
  }
}

// The digit in a kind's name is its component count, except that a scalar counts as 1: TYPEF0 and
// TYPEF1 both give 1, and kind_shape tells them apart. A table gives 0 because its kind does not
// fix the number of values per column.
int kind_components(Kind k) {
  switch (k) {
    case TYPEI0:
    case TYPEF0:
    case TYPEI1:
    case TYPEF1: return 1;
    case TYPEI2:
    case TYPEF2: return 2;
    case TYPEI3:
    case TYPEF3: return 3;
    default: return 0;
  }
}

}  // namespace gf
