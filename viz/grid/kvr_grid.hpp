// The KVR-Grid reader: the preprocessor's KVR-Grid file into the grid
// arrays, every field checked as it is read and the grid checked complete
// at its end.
#pragma once

#include <string_view>

#include "viz/grid/grid_arrays.hpp"
#include "viz/files/record_in.hpp"

namespace viz {

// Reads: the file open on `in`; only form "U" is read (another letter reads
// nothing and succeeds). Sets: the grid arrays. ierr 0, or 1 after the
// fault's lines and "*** Error in reading KVR-GRID". A boundary face
// listing vertex 0 ends the run through abend_terminate.
void readKVRGrid(RecordIn& in, char form, GridArrays& g, int& ierr);

namespace kvr {
inline constexpr std::string_view file_header = "#U_GF_V2";
inline constexpr std::string_view new_set = "#NEW_SET";
inline constexpr std::string_view custom_data = "#CUSTOM_DATA";
inline constexpr std::string_view grid_field = "KVR_GRID_FIELD";
inline constexpr std::string_view end_file = "#ENDFILE";
inline constexpr std::string_view header = "#KVR_GRID_HEADER";
inline constexpr std::string_view header_end = "#KVR_GRID_HEADER_END";
inline constexpr std::string_view elem_type = "#ELEM_TYPE_LIST";
inline constexpr std::string_view elem_type_end = "#ELEM_TYPE_LIST_END";
inline constexpr std::string_view bndry_type = "#BNDRY_TYPE_LIST";
inline constexpr std::string_view bndry_type_end = "#BNDRY_TYPE_LIST_END";
inline constexpr std::string_view vrtx_cord = "#VRTX_CORD";
inline constexpr std::string_view vrtx_cord_end = "#VRTX_CORD_END";
inline constexpr std::string_view bndry_face = "#BNDRY_FACE";
inline constexpr std::string_view bndry_face_end = "#BNDRY_FACE_END";
inline constexpr std::string_view elem_vrtx = "#ELEM_VRTX";
inline constexpr std::string_view elem_vrtx_end = "#ELEM_VRTX_END";

// Bytes of the smallest record of each kind, framing included: the most
// records of a kind a file of a given size can hold.
inline constexpr std::int64_t region_record_bytes = 8 + 2 * 4;
inline constexpr std::int64_t vertex_record_bytes = 8 + 4 + 3 * 8;
inline constexpr std::int64_t face_record_bytes = 8 + 5 * 4;
inline constexpr std::int64_t cell_record_bytes = 8 + 11 * 4;
}  // namespace kvr

}  // namespace viz
