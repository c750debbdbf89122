/*
 * Ties the keys of a boundary group to the fields of one Keys object and restores those fields
 * between groups. A reader binds once, then reuses the object for the whole pass, so a key left
 * out must not show the previous group's value.
 */
#include "control/boundary/boundary_keys.hpp"

#include <span>

namespace module_boundary::group {

// KIND carries over in the counting pass too; clearing it only here could make the two passes
// count different time-table columns.
void Keys::reset_group() {
  NO = undef_i;
  SIDE = undef_i;
  NTIME = 1;
  VEL = "";
  TEMP = "";
  CONC = "";
  RANS = "";
  TIME.fill(0.0f);
  PROFILE = undef_i;
  // Filled with undef_r, not zero, so that given() can tell an omitted value from an entered 0.0.
  for (series* s : {&P, &U, &V, &W, &T, &U2, &V2, &W2, &T2}) s->fill(undef_r);
  YS.fill(undef_r);
  YS2.fill(undef_r);
  AKS.fill(undef_r);
  CYCLE = HTC = MTC = HTC2 = MTC2 = undef_r;
  VSGM.fill(undef_r);
  VSGM2.fill(undef_r);
  // A zero angle and axis make rotation_matrix store the identity.
  ROT.fill(0.0f);
  NAME = "";
  NAME2 = "";
  AXIS = "";
  XOFFSET = YOFFSET = ZOFFSET = 0.0f;
}

// The spans point into k, so it must outlive the returned group and stay at its address.
runtime::NamelistGroup bind_keys(Keys& k) {
  runtime::NamelistGroup g("BOUNDARY");
  g.bind("NO", k.NO);
  g.bind("SIDE", k.SIDE);
  g.bind("KIND", k.KIND);
  g.bind("NTIME", k.NTIME);
  g.bind("VEL", k.VEL);
  g.bind("TEMP", k.TEMP);
  g.bind("CONC", k.CONC);
  g.bind("RANS", k.RANS);
  g.bind("TIME", std::span<float>(k.TIME));
  g.bind("P", std::span<float>(k.P));
  g.bind("PROFILE", k.PROFILE);
  g.bind("U", std::span<float>(k.U));
  g.bind("V", std::span<float>(k.V));
  g.bind("W", std::span<float>(k.W));
  g.bind("T", std::span<float>(k.T));
  g.bind("YS", std::span<float>(k.YS));
  g.bind("AKS", std::span<float>(k.AKS));
  g.bind("CYCLE", k.CYCLE);
  g.bind("HTC", k.HTC);
  g.bind("MTC", k.MTC);
  g.bind("VSGM", std::span<float>(k.VSGM));
  g.bind("ROT", std::span<float>(k.ROT));
  g.bind("NAME", k.NAME);
  g.bind("NAME2", k.NAME2);
  g.bind("AXIS", k.AXIS);
  g.bind("XOFFSET", k.XOFFSET);
  g.bind("YOFFSET", k.YOFFSET);
  g.bind("ZOFFSET", k.ZOFFSET);
  g.bind("U2", std::span<float>(k.U2));
  g.bind("V2", std::span<float>(k.V2));
  g.bind("W2", std::span<float>(k.W2));
  g.bind("T2", std::span<float>(k.T2));
  g.bind("YS2", std::span<float>(k.YS2));
  g.bind("HTC2", k.HTC2);
  g.bind("MTC2", k.MTC2);
  g.bind("VSGM2", std::span<float>(k.VSGM2));
  g.bind("OPEN_AIR", k.OPEN_AIR);
  return g;
}

}  // namespace module_boundary::group
