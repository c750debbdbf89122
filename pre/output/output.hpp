// The routines of the output stages (pre/stages.hpp): the boundary
// sub-faces grouped by domain, the touch-inlet pairing that the sub-face
// and the grid-face stages share, the wall distances held for the geometry
// writer, the material order of the geometry file, and the output files,
// each written under a temporary name and renamed when it is complete.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "pre/grid_arrays.hpp"
#include "runtime/fstr.hpp"
#include "runtime/listio.hpp"
#include "runtime/records.hpp"
#include "runtime/spatial/nearest_index.hpp"

namespace pre {

using runtime::spatial::Point3;

// Which sub-faces a domain b takes: those with LBCSSF = b, or those with
// |LBCSSF| = b unless b is periodic (both sides of an interface).
enum class DomainRule { signed_number, both_sides };

// Fills the boundary module's BC_SSFIDX(0:NBCDOM) (allocated anew when its
// bounds differ) with the ends of each domain's positions and returns the
// sub-faces k = 1..nssfbc at those positions, ascending within a domain.
std::vector<std::int32_t> group_subfaces(std::int32_t nssfbc, const iarr1& LBCSSF, DomainRule rule);

// The touch-inlet pairing over "units" (boundary sub-faces or grid faces):
// unit(i) the units grouped by domain, domain b at positions
// end(b-1) .. end(b)-1 (0-based, end(0) = 0), centre(i) the centre of
// unit(i); partner(u) the partner slot of unit u. `caller` names the stage
// in its stops ("list_touch_inlet" or "list_pair"); before_first, when set,
// is called once with the first pair of centres compared.
struct Units {
  std::vector<std::int32_t> unit;
  std::vector<std::int64_t> end;
  std::vector<Point3> centre;
};
struct TouchTally {
  std::int64_t examined = 0, matched = 0;
};
TouchTally pair_touch_inlets(const Units& u, std::string_view caller,
                             const std::function<std::int32_t&(std::int32_t)>& partner,
                             const std::function<void(const Point3&, const Point3&)>& before_first);
// The failure of a tally whose matched count is not its examined count:
// after the caller's own lines, one line for every touch-inlet domain with
// units left without a partner, then the stop (status 1).
[[noreturn]] void touch_not_matched(const Units& u, const std::function<std::int32_t&(std::int32_t)>& partner);

// Two names match when they are equal after leading blanks, trailing
// blanks not counting (case counts).
bool names_match(const runtime::fstr<80>& a, const runtime::fstr<80>& b);

// " NO.= " and domain k's NO, " NAME= " and its name (domain_name).
void domain_line(runtime::ListRecord& r, std::int32_t k);

// The material order of the geometry file: the materials of the control
// volumes 1..NCV ascending (solids first), each material's vertex control
// volumes, then (after NCV) its dummy control volumes, each block in old
// order; its faces (those whose first control volume has the material) in
// old order; the boundary sub-faces grouped by domain. Index arrays (0:n)
// from 0, the others from 1 with entry 0 as given ("new" numbers are the
// file's, "old" the stages').
struct MaterialOrder {
  std::int32_t NMAT = 0;
  std::vector<std::int32_t> MAT_NO;                                         // (0:NMAT), entry 0 unused
  std::vector<std::int32_t> MAT_CVIDX, MAT_NCVIDX, MAT_DCIDX, MAT_CFIDX;   // (0:NMAT)
  std::vector<std::int32_t> MAT_CV, MAT_CVINV;                              // (0:NALLCV) new to old, old to new
  std::vector<std::int32_t> MAT_CF, MAT_CFINV;                              // (0:NCVFAC)
  std::vector<std::int32_t> MAT_BC;                                         // (0:NSSFBC) new face of each position
  std::vector<std::array<std::int32_t, 2>> BC_MATIDX;                       // (NBCDOM), entry 0 unused
};
// The order of the grid of c and g with the messages and checks of the
// geometry writer (every failure stops the program); NCVIN ends the inner
// control volumes. Sets BC_SSFIDX (domain b at the positions of LBCSSF = b).
MaterialOrder material_order(const GridCounts& c, const GridArrays& g, std::int32_t NCVIN);

// The wall distances of list_wall_distance in the preprocessor's order of
// the control volumes, held until list_output_geom writes them into
// "distance" in the geometry's order.
struct WallDistances {
  bool held = false;
  std::vector<double> DISALL;               // (NCV)
  std::vector<std::int32_t> WALL_NEAREST;  // (NCV)
};
inline WallDistances wall_distances;

// An output file of records (4-byte lengths before and after each, the
// runtime's sub-record scheme beyond max_subrecord_length) written under
// name + ".tmp" and renamed over `name` when it is complete; an earlier file
// of that name is left as it was until then, and after a failure. A record
// is either given whole or streamed: begin with its length in bytes, the
// values in order, end. A failed open, write, close or rename writes
// " ### ERR : file ", the name, " write error" and what failed on the error
// unit and stops the program (status 1).
class OutputFile {
 public:
  explicit OutputFile(std::string name);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void record(std::span<const std::byte> bytes) {
    w_.record_bytes(bytes.data(), bytes.size());
    check();
  }
  template <class T>
  void record(std::span<const T> values) {
    record(std::as_bytes(values));
  }
  void record(const runtime::RecordBuilder& r) { record(std::span<const std::byte>(r.bytes())); }

  // A streamed record ends by itself once its bytes are all put.
  void begin(std::int64_t bytes) {
    left_ = bytes;
    w_.begin(bytes);
    if (left_ == 0) end();
  }
  void put(const void* p, std::size_t n) {
    w_.put(p, n);
    left_ -= static_cast<std::int64_t>(n);
    if (left_ == 0) end();
  }
  void put(std::int32_t v) { put(&v, sizeof v); }
  void put(double v) { put(&v, sizeof v); }

  // Closes and renames.
  void commit();

 private:
  void end() {
    w_.end();
    left_ = -1;
    check();
  }
  void check() {
    if (w_.failed()) failed();
  }
  [[noreturn]] void failed();
  std::string name_, temp_;
  runtime::RecordWriter w_;
  bool open_ = false;
  std::int64_t left_ = -1;
};

// A text file written whole under name + ".tmp" and renamed over `name`.
// Returns 0, or the system's error number of a failed open (the file is then
// not created) with nothing written; a failed write, close or rename stops
// as OutputFile does.
int write_text_file(const std::string& name, const std::string& text);

// The declaration lines of a dimension file for the 21 counts of c.
std::string dimension_text(const GridCounts& c, std::int32_t KRANS, std::int32_t KE2P);

}  // namespace pre
