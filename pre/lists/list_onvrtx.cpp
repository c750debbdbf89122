#include "pre/dbg_dump.hpp"
#include "pre/lists/work_storage.hpp"

namespace pre {
namespace {

// Position of the last positive slot of element e.
int used_slots(int nslot, const iarr2& lv, std::int64_t e) {
  for (int k = nslot; k >= 1; --k)
    if (lv(k, e) > 0) return k;
  return 0;
}

}  // namespace

// Reads lv(1..nslot, 1..ne); sets ip(0:nv), list, maxn.
// iq(v) = slots naming v; ip(0) = ip(1) = 0, ip(i+1) = ip(i) + iq(i); each
// element then raises ip(v) of its vertices and is stored there, so ip(v)
// ends as the end of v's block.
VertexElements list_onvrtx(int nslot, std::int64_t nv, std::int64_t ne, const iarr2& lv) {
  std::vector<std::int32_t> kclv = work_vector<std::int32_t>(ne, "stop at allocating kclv(:) in list_onvrtx");
  std::vector<std::int64_t> iq = work_vector<std::int64_t>(nv + 1, "stop at allocating iq(:) in list_onvrtx");
  VertexElements r;
  std::int64_t total = 0;
  for (std::int64_t e = 1; e <= ne; ++e) {
    const int n = used_slots(nslot, lv, e);
    kclv[static_cast<std::size_t>(e - 1)] = n;
    for (int k = 1; k <= n; ++k) ++iq[static_cast<std::size_t>(lv(k, e))];
    total += n;
  }
  r.ip.assign(static_cast<std::size_t>(std::max<std::int64_t>(nv, 0)) + 1, 0);
  for (std::int64_t i = 1; i < nv; ++i)
    r.ip[static_cast<std::size_t>(i + 1)] = r.ip[static_cast<std::size_t>(i)] + iq[static_cast<std::size_t>(i)];
  for (std::int64_t v = 1; v <= nv; ++v) r.maxn = std::max(r.maxn, iq[static_cast<std::size_t>(v)]);
  r.list.assign(static_cast<std::size_t>(total), 0);
  for (std::int64_t e = 1; e <= ne; ++e)
    for (int k = 1; k <= kclv[static_cast<std::size_t>(e - 1)]; ++k) {
      std::int64_t& at = r.ip[static_cast<std::size_t>(lv(k, e))];
      r.list[static_cast<std::size_t>(at++)] = static_cast<std::int32_t>(e);
    }
  return r;
}

// Reads lv(1..nslot, 1..ne); maxn = the largest iq(v), v = 1..nv.
std::int32_t list_edgvtx(int nslot, std::int64_t ne, std::int64_t nv, const iarr2& lv) {
  if (nv < 1) return 0;
  std::vector<std::int32_t> iq = work_vector<std::int32_t>(nv + 1, "stop at allocating iq(:) in list_edgvtx");
  std::int32_t maxn = 0;
  for (std::int64_t e = 1; e <= ne; ++e)
    for (int k = 1, n = used_slots(nslot, lv, e); k <= n; ++k) {
      const std::int32_t v = lv(k, e);
      if (v >= 1 && v <= nv) maxn = std::max(maxn, ++iq[static_cast<std::size_t>(v)]);
    }
  return maxn;
}

void dump_list(std::string_view label, const iarr2& a) {
  if (debug_on(2)) dbg_dump_iary2(label, a.span(), a.extent(1), a.extent(2));
}
void dump_list(std::string_view label, const iarr1& a) {
  if (debug_on(2)) dbg_dump_iary1(label, a.span(), 1, a.extent(1));
}

}  // namespace pre
