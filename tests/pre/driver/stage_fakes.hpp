// Stand-ins for the stages of the stage driver: each writes a marker line
// with its name on the message unit, so that a test sees the order of the
// driver's lines and its calls; a failing one also writes its closing line
// and sets the stage's error flag.
#pragma once

#include <string>

#include "control/units.hpp"
#include "pre/stages.hpp"
#include "runtime/units.hpp"

namespace testing_pre {

template <const char* Name>
struct Mark {
  template <class... A>
  static void call(A...) {
    runtime::units::list(control::log_unit, std::string("<") + Name + ">");
  }
};

// The error flag of a stage is its last argument.
inline void raise_flag(int& ierr) { ierr = 1; }
template <class First, class... Rest>
void raise_flag(First&&, Rest&&... rest) {
  raise_flag(rest...);
}

template <const char* Name>
struct Fail {
  template <class... A>
  static void call(A... a) {
    runtime::units::list(control::log_unit, std::string("<") + Name + ">");
    runtime::units::list(control::err_unit, std::string("(") + Name + ")");
    raise_flag(a...);
  }
};

inline constexpr char n_griddata[] = "pre_read_griddata", n_list_face[] = "list_face",
                      n_list_facepr[] = "list_facepr", n_list_facebc[] = "list_facebc",
                      n_list_facein[] = "list_facein", n_LIST_EDGE[] = "LIST_EDGE",
                      n_list_facechk[] = "list_facechk", n_bc_check[] = "bc_check", n_list_solid[] = "list_solid",
                      n_list_fluid[] = "list_fluid", n_metric_admin[] = "metric_admin", n_list_pair[] = "list_pair",
                      n_list_touch_inlet[] = "list_touch_inlet", n_count_bc_faces[] = "count_bc_faces",
                      n_read_initial[] = "read_initial", n_read_source[] = "read_source",
                      n_list_wall_distance[] = "list_wall_distance", n_list_output_geom[] = "list_output_geom",
                      n_write_dimen[] = "write_dimen", n_part[] = "part", n_hpc_dimen_max[] = "hpc_dimen_max";

// The list stages from the face list to the fluid list and the metric
// stage doing nothing, for tests of the road around them (they have tests
// of their own).
inline void skip_list_stages() {
  pre::StageTable& s = pre::stages;
  s.list_face = [](const GridSizes&, GridCounts&, GridArrays&, int&) {};
  s.list_facepr = [](const GridSizes&, GridCounts&, GridArrays&, int&) {};
  s.list_facebc = [](const GridSizes&, const GridCounts&, GridArrays&) {};
  s.list_facein = [](const GridSizes&, GridCounts&, GridArrays&, int&) {};
  s.LIST_EDGE = [](const GridSizes&, GridCounts&, GridArrays&, int&) {};
  s.list_facechk = [](const GridSizes&, const GridCounts&, GridArrays&, int&) {};
  s.bc_check = [](const GridSizes&, const GridCounts&, const GridArrays&, int&) {};
  s.list_solid = [](const GridSizes&, const GridCounts&, GridArrays&, int&) {};
  s.list_fluid = [](const GridSizes&, const GridCounts&, const GridArrays&, int&) {};
  s.metric_admin = [](const GridSizes&, GridCounts&, GridArrays&, double, double, int, int&) {};
}

// The pairing, counting, wall-distance and output stages doing nothing,
// for tests of the main program's road around them.
inline void skip_output_stages() {
  pre::StageTable& s = pre::stages;
  s.list_pair = [](const GridSizes&, GridCounts&, GridArrays&) {};
  s.list_touch_inlet = [](const GridSizes&, const GridCounts&, GridArrays&) {};
  s.count_bc_faces = [](const GridSizes&, GridCounts&, const GridArrays&) {};
  s.list_wall_distance = [](const GridSizes&, const GridCounts&, const GridArrays&, int, int&) {};
  s.list_output_geom = [](const GridSizes&, GridCounts&, GridArrays&, int, int) {};
  s.write_dimen = [](const GridCounts&, int, int) {};
}

// Every stage a marker (the two checks of the preprocessor's own included).
inline void mark_every_stage() {
  pre::StageTable& s = pre::stages;
  s.pre_read_griddata = &Mark<n_griddata>::call;
  s.list_face = &Mark<n_list_face>::call;
  s.list_facepr = &Mark<n_list_facepr>::call;
  s.list_facebc = &Mark<n_list_facebc>::call;
  s.list_facein = &Mark<n_list_facein>::call;
  s.LIST_EDGE = &Mark<n_LIST_EDGE>::call;
  s.list_facechk = &Mark<n_list_facechk>::call;
  s.bc_check = &Mark<n_bc_check>::call;
  s.list_solid = &Mark<n_list_solid>::call;
  s.list_fluid = &Mark<n_list_fluid>::call;
  s.metric_admin = &Mark<n_metric_admin>::call;
  s.list_pair = &Mark<n_list_pair>::call;
  s.list_touch_inlet = &Mark<n_list_touch_inlet>::call;
  s.count_bc_faces = &Mark<n_count_bc_faces>::call;
  s.read_initial = &Mark<n_read_initial>::call;
  s.read_source = &Mark<n_read_source>::call;
  s.list_wall_distance = &Mark<n_list_wall_distance>::call;
  s.list_output_geom = &Mark<n_list_output_geom>::call;
  s.write_dimen = &Mark<n_write_dimen>::call;
  s.part = &Mark<n_part>::call;
  s.hpc_dimen_max = &Mark<n_hpc_dimen_max>::call;
}

}  // namespace testing_pre
