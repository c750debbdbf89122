// The KVR-Grid writer: the file from start to end in one pass, every record
// checked; a file that cannot be created or fully written fails the stage.
#include <algorithm>
#include <string>
#include <vector>

#include "pre/grid/grid_regions.hpp"
#include "pre/grid/kvr_grid.hpp"
#include "runtime/records.hpp"
#include "runtime/units.hpp"

namespace pre {
namespace {

using kvr::text80;
using runtime::units::console;
using runtime::units::list;

// Writes records and remembers the first failure.
class Out {
 public:
  // The writer is held by reference, so it must stay alive for as long as this object is used.
  explicit Out(runtime::RecordWriter& w) : w_(w) {}
  // There is one buffer for all records, emptied here. A record under construction must be put
  // before the next call of rec, text or integer, which would wipe it.
  runtime::RecordBuilder& rec() {
    b_.clear();
    return b_;
  }
  void put() {
    // After the first failure status_ keeps its code and later records skip the writer, so the
    // section functions need no check of their own; writeKVRGrid looks at status once at the end.
    if (status_ == 0) status_ = w_.write(b_);
  }
  void text(std::string_view s) {
    rec() << text80(s);
    put();
  }
  void integer(std::int32_t v) {
    rec() << v;
    put();
  }
  // Records 1 to 6 of a field's frame.
  void begin(const kvr::Field& f) {
    text(kvr::custom_data);
    text(kvr::grid_field);
    text(f.comment);
    integer(0);
    text(f.keyword);
    integer(1);
  }
  int status() const { return status_; }

 private:
  runtime::RecordWriter& w_;
  runtime::RecordBuilder b_;
  int status_ = 0;
};

// The distinct materials of the cells, ascending, named " MAT" and the
// number.
std::vector<ElementType> element_types(const int& NCELL, const iarr1& lacell) {
  // The max keeps the end of the range from falling before its start when NCELL is negative.
  // Sorting must come first because unique drops only neighbouring duplicates: materials 2, 1, 2
  // become 1, 2, named " MAT1" and " MAT2".
  std::vector<std::int32_t> m(lacell.data(), lacell.data() + std::max(NCELL, 0));
  std::sort(m.begin(), m.end());
  m.erase(std::unique(m.begin(), m.end()), m.end());
  std::vector<ElementType> types;
  for (const std::int32_t v : m) types.push_back({v, name80(" MAT" + std::to_string(v))});
  return types;
}

// Announces the counts that the later sections then write out, so both must be taken from the same
// data, unchanged in between.
void header(Out& o, const int& NVRTX, const int& NCELL) {
  o.begin(kvr::header_field);
  o.integer(NVRTX);
  o.integer(NCELL);
  o.integer(static_cast<std::int32_t>(kvr_element_types.size()));
  o.integer(bnd_region_count);
  for (std::int32_t r = 1; r <= bnd_region_count; ++r) {
    o.rec() << r << bnd_region_nface(r);
    o.put();
  }
  o.text(kvr::header_field.end);
}

void types(Out& o) {
  o.begin(kvr::element_type_field);
  o.integer(static_cast<std::int32_t>(kvr_element_types.size()));
  for (const ElementType& t : kvr_element_types) {
    o.rec() << t.material << t.name;
    o.put();
  }
  o.text(kvr::element_type_field.end);
  o.begin(kvr::boundary_type_field);
  o.integer(bnd_region_count);
  for (std::int32_t r = 1; r <= bnd_region_count; ++r) {
    o.rec() << r << std::int32_t{0} << bnd_region_name(r).adjustl() << text80();
    o.put();
  }
  o.text(kvr::boundary_type_field.end);
}

void vertices(Out& o, const int& NVRTX, const rarr2& cord) {
  o.begin(kvr::vertex_field);
  o.integer(NVRTX);
  for (std::int32_t i = 1; i <= NVRTX; ++i) {
    o.rec() << i << cord(1, i) << cord(2, i) << cord(3, i);
    o.put();
  }
  o.text(kvr::vertex_field.end);
}

void faces(Out& o) {
  // Every region gets a frame of its own, numbered by r; with no regions, no face frame is
  // written.
  for (std::int32_t r = 1; r <= bnd_region_count; ++r) {
    o.begin(kvr::face_field);
    o.integer(0);
    o.integer(r);
    o.rec() << bnd_region_nface(r) << std::int32_t{4};
    o.put();
    for (std::int32_t j = 1; j <= bnd_region_nface(r); ++j) {
      // Slot 4 goes out as stored, so a triangle that store_faces accepted with 0 there is written
      // with 0.
      o.rec() << j << bnd_face(1, j, r) << bnd_face(2, j, r) << bnd_face(3, j, r) << bnd_face(4, j, r);
      o.put();
    }
    o.text(kvr::face_field.end);
  }
}

void cells(Out& o, const int& NCELL, const iarr1& lacell, const iarr2& lvcell) {
  o.begin(kvr::element_field);
  o.integer(NCELL);
  for (std::int32_t c = 1; c <= NCELL; ++c) {
    // b is the buffer inside o, so no other call on o may come between here and the put. The
    // record holds 11 values: the cell number, eight vertex slots (0 where empty), the material
    // and a 1.
    runtime::RecordBuilder& b = o.rec();
    b << c;
    for (int k = 1; k <= 8; ++k) b << lvcell(k, c);
    b << lacell(c) << std::int32_t{1};
    o.put();
  }
  o.text(kvr::element_field.end);
}

}  // namespace

void writeKVRGrid(const int& MVRTX, const int& MCELL, const int& NVRTX, const int& NCELL, const rarr2& cord,
                  const iarr1& lacell, const iarr2& lvcell, int& ierr) {
  (void)MVRTX;
  (void)MCELL;
  ierr = 0;
  int unit = 0;
  std::string name;
  if (!kvr::grid_file(unit, name)) {
    ierr = 1;
    return;
  }
  runtime::RecordWriter w;
  if (w.open(name) != 0) {
    list(console, "*** Cannot create Kestrovan Grid File:", name);
    ierr = 1;
    return;
  }
  // Must be set before header and types run, since both read this table. A failed open returns
  // earlier and leaves the previous table in place.
  kvr_element_types = element_types(NCELL, lacell);
  Out o(w);
  o.text(kvr::file_header);
  o.text(kvr::new_set);
  o.text(kvr::set_comment);
  header(o, NVRTX, NCELL);
  types(o);
  vertices(o, NVRTX, cord);
  faces(o);
  cells(o, NCELL, lacell, lvcell);
  o.text(kvr::end_file);
  // Closed even after a failed write, and its result counts as well: records that were all
  // accepted still fail the stage if the close does not succeed.
  const int closed = w.close();
  if (o.status() != 0 || closed != 0) {
    list(console, "*** Cannot write Kestrovan Grid File:", name);
    list(console, w.message());
    ierr = 1;
  }
}

}  // namespace pre
