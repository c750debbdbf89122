// The control file's `boundary` group as the converter reads it: all 37
// keys of the solver's group with their types and sizes, so that every
// group the solver accepts can be read; only NAME and KIND are used.
#pragma once

#include <array>
#include <cstdint>

#include "runtime/fstr.hpp"
#include "runtime/namelist.hpp"

namespace viz {

struct BoundaryGroup {
  std::int32_t NO = 0, SIDE = 0, NTIME = 0, PROFILE = 0, OPEN_AIR = 0;
  runtime::fstr<10> KIND, VEL, TEMP, CONC, RANS;
  runtime::fstr<80> NAME, NAME2;
  runtime::fstr<1> AXIS;
  std::array<float, 10> TIME{}, P{}, U{}, V{}, W{}, T{}, U2{}, V2{}, W2{}, T2{};
  std::array<float, 2000> YS{}, YS2{};
  std::array<float, 500> AKS{};
  float CYCLE = 0, HTC = 0, MTC = 0, HTC2 = 0, MTC2 = 0, XOFFSET = 0, YOFFSET = 0, ZOFFSET = 0;
  std::array<float, 2> VSGM{}, VSGM2{};
  std::array<float, 4> ROT{};
};

// The group `boundary` with every key bound to b.
runtime::NamelistGroup boundary_group(BoundaryGroup& b);

}  // namespace viz
