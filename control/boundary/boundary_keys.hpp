// The keys of the control file's boundary group with their types, sizes and
// values before a group: read by the solver's boundary reader and by the
// result converter, so both accept the same groups.
#pragma once

#include <array>
#include <cstdint>

#include "control/units.hpp"
#include "runtime/fstr.hpp"
#include "runtime/namelist.hpp"

namespace module_boundary::group {

using control::undef_i;
using control::undef_r;
using series = std::array<float, 10>;

// The keys of a boundary group, as the read leaves them.
struct Keys {
  std::int32_t NO = undef_i;
  std::int32_t SIDE = undef_i;
  runtime::fstr<10> KIND;
  std::int32_t NTIME = 1;
  runtime::fstr<10> VEL, TEMP, CONC, RANS;
  series TIME{};
  series P{};
  std::int32_t PROFILE = undef_i;
  series U{}, V{}, W{}, T{};
  std::array<float, 2000> YS{};
  std::array<float, 500> AKS{};
  float CYCLE = undef_r;
  float HTC = undef_r;
  float MTC = undef_r;
  std::array<float, 2> VSGM{};
  std::array<float, 4> ROT{};
  runtime::fstr<80> NAME, NAME2;
  runtime::fstr<1> AXIS;
  float XOFFSET = 0.0f, YOFFSET = 0.0f, ZOFFSET = 0.0f;
  series U2{}, V2{}, W2{}, T2{};
  std::array<float, 2000> YS2{};
  float HTC2 = undef_r;
  float MTC2 = undef_r;
  std::array<float, 2> VSGM2{};
  // Not reset between groups.
  std::int32_t OPEN_AIR = 0;

  // Every key but KIND and OPEN_AIR back to its value before a group.
  void reset_group();
};

// The group's item list, bound to the keys.
runtime::NamelistGroup bind_keys(Keys& key);

}  // namespace module_boundary::group
