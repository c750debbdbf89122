// The KVR-Grid file: the suite's own grid file, a record file of one data
// set whose fields hold the grid header, the element and boundary types,
// the vertex coordinates, one boundary face field per region and the cells.
// Written from the grid just read when FGCONV asks, read for GDFORMAT "GF".
// Its messages go to standard output.
#pragma once

#include <string>
#include <string_view>

#include "pre/grid_arrays.hpp"
#include "runtime/fstr.hpp"

namespace pre {

// Writes the grid (coordinates as they are before GDSCALE), its cell
// materials and the boundary-region data to the file of the key "kvrgrid",
// replacing it. ierr 0, or 1 when the file cannot be created or written.
void writeKVRGrid(const int& MVRTX, const int& MCELL, const int& NVRTX, const int& NCELL, const rarr2& cord,
                  const iarr1& lacell, const iarr2& lvcell, int& ierr);

// Reads the file of the key "kvrgrid" into cord, lvcell, lacell and the
// boundary-region data; every vertex, boundary face and cell must be
// defined by some field. ierr 0, or 1 after a reported fault.
void readKVRGrid(const int& MVRTX, const int& MCELL, const int& NVRTX, const int& NCELL, rarr2& cord,
                 iarr1& lacell, iarr2& lvcell, int& ierr);

namespace kvr {

using text80 = runtime::fstr<80>;

// Unit and name of the key "kvrgrid" (under KVRGRIDFORM 'B', the name the
// key KVRGRID gives). A name longer than the 80 characters the file's
// routines use is refused with a message naming the key (false).
bool grid_file(int& unit, std::string& name);

// Record keywords and comments of the layout.
inline constexpr std::string_view file_header = "#U_GF_V2";
inline constexpr std::string_view new_set = "#NEW_SET";
inline constexpr std::string_view set_comment = "Kestrovan Grid data";
inline constexpr std::string_view custom_data = "#CUSTOM_DATA";
inline constexpr std::string_view grid_field = "KVR_GRID_FIELD";
inline constexpr std::string_view end_file = "#ENDFILE";

struct Field {
  std::string_view comment, keyword, end;
};
inline constexpr Field header_field{"KVR Grid header field", "#KVR_GRID_HEADER", "#KVR_GRID_HEADER_END"};
inline constexpr Field element_type_field{"KVR Grid element type field", "#ELEM_TYPE_LIST", "#ELEM_TYPE_LIST_END"};
inline constexpr Field boundary_type_field{"KVR Grid boundary type field", "#BNDRY_TYPE_LIST",
                                           "#BNDRY_TYPE_LIST_END"};
inline constexpr Field vertex_field{"KVR Grid vertices coordinate field", "#VRTX_CORD", "#VRTX_CORD_END"};
inline constexpr Field face_field{"KVR Grid Boundary Face field", "#BNDRY_FACE", "#BNDRY_FACE_END"};
inline constexpr Field element_field{"KVR Grid Element field", "#ELEM_VRTX", "#ELEM_VRTX_END"};

// Bytes of one boundary face record in the file (framing included): the
// most faces a file of a given size can hold.
inline constexpr std::int64_t face_record_bytes = 8 + 5 * 4;

}  // namespace kvr
}  // namespace pre
