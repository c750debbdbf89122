/*
 * Ties each key to a field of the caller's struct, so a read through the returned group fills that
 * struct, which must therefore outlive the group.
 */
#include "viz/xxx/boundary_group.hpp"

namespace viz {

runtime::NamelistGroup boundary_group(BoundaryGroup& b) {
  runtime::NamelistGroup g("boundary");
  g.bind("NO", b.NO);
  g.bind("SIDE", b.SIDE);
  g.bind("KIND", b.KIND);
  g.bind("NTIME", b.NTIME);
  g.bind("VEL", b.VEL);
  g.bind("TEMP", b.TEMP);
  g.bind("CONC", b.CONC);
  g.bind("RANS", b.RANS);
  // The span carries the array's length along with its address, so the size is stated only in the
  // struct.
  g.bind("TIME", std::span<float>(b.TIME));
  g.bind("PROFILE", b.PROFILE);
  // These nine fit one list because they share the type of ten floats; an array of another length
  // needs its own bind.
  for (const auto& [key, v] : {std::pair{"P", &b.P}, {"U", &b.U}, {"V", &b.V}, {"W", &b.W}, {"T", &b.T},
                               {"U2", &b.U2}, {"V2", &b.V2}, {"W2", &b.W2}, {"T2", &b.T2}})
    g.bind(key, std::span<float>(*v));
  g.bind("YS", std::span<float>(b.YS));
  g.bind("AKS", std::span<float>(b.AKS));
  g.bind("CYCLE", b.CYCLE);
  g.bind("HTC", b.HTC);
  g.bind("MTC", b.MTC);
  g.bind("VSGM", std::span<float>(b.VSGM));
  g.bind("ROT", std::span<float>(b.ROT));
  g.bind("NAME", b.NAME);
  g.bind("NAME2", b.NAME2);
  g.bind("AXIS", b.AXIS);
  g.bind("XOFFSET", b.XOFFSET);
  g.bind("YOFFSET", b.YOFFSET);
  g.bind("ZOFFSET", b.ZOFFSET);
  g.bind("YS2", std::span<float>(b.YS2));
  g.bind("HTC2", b.HTC2);
  g.bind("MTC2", b.MTC2);
  g.bind("VSGM2", std::span<float>(b.VSGM2));
  g.bind("OPEN_AIR", b.OPEN_AIR);
  return g;
}

}  // namespace viz
