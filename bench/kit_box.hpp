// A box of the solver fixture kit for a benchmark: the module data of an
// earlier box cleared and its wall-distance file removed first.
#pragma once

#include <filesystem>
#include <memory>

#include "control/module_boundary.hpp"
#include "control/module_material.hpp"
#include "src_main/driver/module_dimension.hpp"
#include "src_main/geometry/list_fluid.hpp"
#include "src_main/kit/solver_kit.hpp"

namespace bench {

inline std::unique_ptr<kit::Case> fresh_box(const kit::Options& o) {
  std::filesystem::remove("distance");
  module_boundary::reset();
  module_material::reset();
  module_material::strdata_counter = 0;
  module_dimension::reset();
  return kit::make_case(o);
}

}  // namespace bench
