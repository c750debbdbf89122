// The KVR-Grid reader's inner steps and what they share. Each step returns
// its failure flag (0 success, 1 failure) after printing its lines.
#pragma once

#include <cstdint>
#include <vector>

#include "viz/grid/grid_arrays.hpp"
#include "viz/files/record_in.hpp"

namespace viz::kvr {

struct KvrRead {
  RecordIn& in;
  GridArrays& g;
  std::int32_t material_count = 0;  // bounds the element type list
  // Check flags: coordinates of a node, a face of a region (in the faces'
  // storage order), the material and the vertices of a cell.
  std::vector<char> vertex_given{}, face_given{}, material_given{}, slots_given{};
};

int read_kvr_fields(KvrRead& r);
int read_kvr_header_field(KvrRead& r);
int alloc_kvr_grid(KvrRead& r);
void init_kvr_grid(KvrRead& r);
int read_kvr_elemtype_field(KvrRead& r);
int read_kvr_bndtype_field(KvrRead& r);
int read_kvr_vrtx_field(KvrRead& r);
int read_kvr_bndface_field(KvrRead& r);
int read_kvr_element_field(KvrRead& r);
int check_kvr_grid(KvrRead& r);

// Prints one list-directed line and gives the failure flag.
int fail(std::string_view line);
// A field's version record must hold 1, else `head`, the version and
// "data is not compatible.".
int check_version(KvrRead& r, std::string_view head);
// A field's end keyword record must read and match, else `abnormal`.
int check_end(KvrRead& r, std::string_view keyword, std::string_view abnormal);

}  // namespace viz::kvr
