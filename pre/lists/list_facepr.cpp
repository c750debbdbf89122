#include <algorithm>
#include <string>

#include "control/units.hpp"
#include "pre/lists/boundary_domains.hpp"
#include "pre/lists/work_storage.hpp"
#include "pre/stages.hpp"

namespace pre {
namespace {

using module_boundary::kind_periodic;
using runtime::units::list;

// One image of a side-B face: its vertices each replaced by one of their
// periodic partners, filed under its sorted vertices.
struct Image {
  Face4 key;
  std::int64_t bpos;  // position in the side-B list
  Face4 v;
};

Face4 sorted(Face4 v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Every image of each side-B face (at most 3^4), sorted by key and then by
// side-B position: a side-A face's partner is the first entry under its
// own key whose vertices run the opposite way, which is the first side-B
// face that pairing every side-A face with every side-B face in order
// finds.
std::vector<Image> side_b_images(const GridArrays& g, const std::vector<std::int32_t>& listsb) {
  std::vector<Image> images;
  for (std::size_t j = 0; j < listsb.size(); ++j) {
    const Face4 b = face_of(g.lvface, listsb[j]);
    const int n = corners(b);
    std::array<int, 4> count{1, 1, 1, 1}, pick{1, 1, 1, 1};
    bool any = true;
    for (int i = 0; i < n; ++i) {
      count[static_cast<std::size_t>(i)] = g.listpr(0, b[static_cast<std::size_t>(i)]);
      any = any && count[static_cast<std::size_t>(i)] > 0;
    }
    while (any) {
      Face4 v{0, 0, 0, 0};
      for (int i = 0; i < n; ++i)
        v[static_cast<std::size_t>(i)] = g.listpr(pick[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(i)]);
      images.push_back({sorted(v), static_cast<std::int64_t>(j), v});
      int i = 0;
      while (i < n && ++pick[static_cast<std::size_t>(i)] > count[static_cast<std::size_t>(i)])
        pick[static_cast<std::size_t>(i++)] = 1;
      any = i < n;
    }
  }
  std::sort(images.begin(), images.end(),
            [](const Image& x, const Image& y) { return x.key != y.key ? x.key < y.key : x.bpos < y.bpos; });
  return images;
}

// The position in listsb of the partner of side-A face a, or -1.
std::int64_t partner_of(const Face4& a, const std::vector<Image>& images) {
  const Face4 key = sorted(a);
  auto it =
      std::lower_bound(images.begin(), images.end(), key, [](const Image& x, const Face4& k) { return x.key < k; });
  for (; it != images.end() && it->key == key; ++it)
    if (match_face_vertices(a, it->v, -1) == 1) return it->bpos;
  return -1;
}

struct Texts {
  std::string in;       // " in list_facepr"
  const char* error;    // first record of a data error
  const char* closing;  // "(list_facepr)"
};

// v gains partner p; a fourth partner is a data error.
bool add_partner(GridArrays& g, std::int32_t v, std::int32_t p, std::int64_t t, const Texts& tx) {
  std::int32_t& n = g.listpr(0, v);
  if (n < 3) {
    g.listpr(++n, v) = p;
    return true;
  }
  const int eu = control::err_unit;
  list(eu, tx.error);
  list(eu, "no. of periodic partners of vertex", v, "=", n + 1);
  list(eu, "it must be <=", 3);
  list(eu, "boundary condition no. =", static_cast<std::int32_t>(t));
  list(eu, tx.closing);
  return false;
}

// A face of domain t's block that an earlier periodic domain already holds.
void report_conflict(const GridArrays& g, std::int32_t f, std::int64_t t, const Texts& tx) {
  const int eu = control::err_unit;
  const std::int64_t u = std::abs(g.lbface(1, f));
  list(eu, tx.error);
  list(eu, "the face in periodic boundary belongs to ", "two boundaries");
  list(eu, "boundary name = [", domain_name(u), "] and [", domain_name(t), "]");
  face_record(eu, "vertices of the face =", face_of(g.lvface, f));
  list(eu, "cell no. who has the face =", g.lcface(1, f));
  list(eu, tx.closing);
}

void report_no_partner(const GridArrays& g, std::int32_t a, std::int64_t t, const Texts& tx) {
  const int eu = control::err_unit;
  list(eu, tx.error);
  list(eu, "the face in periodic boundary has ", "no couterpart face");
  face_record(eu, "vertices of the face =", face_of(g.lvface, a));
  list(eu, "cell no. who has the face =", g.lcface(1, a));
  list(eu, "boundary condition no. =", static_cast<std::int32_t>(t));
  list(eu, tx.closing);
}

}  // namespace

// Reads s.MFACE, s.MVRTX, c.NFACE, c.NCELL, g.lvface, g.lcface and the
// periodic domains' vertex blocks; sets c.npair_periodic, g.lbface (cleared,
// then +t on side A and -t on side B of domain t with the partner face in
// row 2) and g.listpr (the partners of each vertex over all periodic
// domains).
// A boundary face is on side A when all its corners are side-A vertices,
// else on side B when all are side-B vertices; its partner is the first
// side-B face one of whose images (each corner replaced by one of its
// partners) runs through a's corners in the opposite cyclic order.
void list_facepr(const GridSizes& s, GridCounts& c, GridArrays& g, Pass pass, int& ierr) {
  const bool serial = pass == Pass::serial;
  const Texts tx{serial ? " in list_facepr" : " in list_facepr_hpc",
                 serial ? " ### error : data error" : "### error : data error",
                 serial ? "(list_facepr)" : "(list_facepr_hpc)"};
  const int eu = control::err_unit;
  std::vector<std::int8_t> listva = work_vector<std::int8_t>(s.MVRTX + 1, "stop at allocating listva(:)" + tx.in);
  std::vector<std::int8_t> listvb = work_vector<std::int8_t>(s.MVRTX + 1, "stop at allocating listvb(:)" + tx.in);
  // Room for every face: the two side lists never reallocate.
  std::vector<std::int32_t> listsa = work_vector<std::int32_t>(s.MFACE, "stop at allocating listsa(:)" + tx.in);
  std::vector<std::int32_t> listsb = work_vector<std::int32_t>(s.MFACE, "stop at allocating listsb(:)" + tx.in);
  c.npair_periodic = 0;
  ierr = 0;
  g.lbface.fill(0);
  bool any = false;
  for (std::int64_t t = 1; t <= module_boundary::NBCDOM; ++t) any = any || domain_kind(t) == kind_periodic;
  if (!any) return;

  g.listpr.fill(0);
  for (std::int64_t t = 1; t <= module_boundary::NBCDOM; ++t) {
    if (domain_kind(t) != kind_periodic) continue;
    std::fill(listva.begin(), listva.end(), 0);
    std::fill(listvb.begin(), listvb.end(), 0);
    listva[0] = 1;
    listvb[0] = 2;
    listsa.clear();
    listsb.clear();
    const std::span<const std::int32_t> block = domain_block(t);
    const std::size_t h = block.size() / 2;
    for (std::size_t i = 0; i < h; ++i) {
      const std::int32_t a = block[i], b = block[h + i];
      listva[static_cast<std::size_t>(a)] = 1;
      listvb[static_cast<std::size_t>(b)] = 2;
      if (!add_partner(g, a, b, t, tx) || !add_partner(g, b, a, t, tx)) {
        ierr = 1;
        return;
      }
    }
    for (std::int32_t f = 1; f <= c.NFACE; ++f) {
      if (g.lcface(2, f) <= c.NCELL) continue;
      bool on_a = true, on_b = true;
      for (int k = 1; k <= 4; ++k) {
        on_a = on_a && listva[static_cast<std::size_t>(g.lvface(k, f))] == 1;
        on_b = on_b && listvb[static_cast<std::size_t>(g.lvface(k, f))] == 2;
      }
      if ((on_a || on_b) && g.lbface(1, f) != 0) {
        report_conflict(g, f, t, tx);
        ierr = 1;
        return;
      }
      if (on_a)
        listsa.push_back(f);
      else if (on_b)
        listsb.push_back(f);
    }
    const auto na = static_cast<std::int32_t>(listsa.size()), nb = static_cast<std::int32_t>(listsb.size());
    const std::int32_t no = module_boundary::bc_no(t);
    if (na != nb) {
      if (serial) {
        list(eu, " ### error : periodic BC face No. of A & B not equal= ", na, nb);
        runtime::stop_text("list_facepr", 1);
      }
      list(eu, "### error : periodic BC face No. of A & B not equal= ", na, nb, "at BC No. ", no);
      runtime::stop_plain(1);
    }
    if (serial)
      list(eu, "    ###    FACE-A NO.=", na, " Face-B No.=", nb);
    else
      list(eu, "    ###    FACE-A NO.=", na, " FACE-B NO.=", nb, "AT BC NO. ", no);

    const std::vector<Image> images = side_b_images(g, listsb);
    std::int32_t npair = 0;
    for (const std::int32_t a : listsa) {
      const std::int64_t j = partner_of(face_of(g.lvface, a), images);
      if (j < 0) {
        report_no_partner(g, a, t, tx);
        ierr = 1;
        return;
      }
      const std::int32_t b = listsb[static_cast<std::size_t>(j)];
      g.lbface(1, a) = static_cast<std::int32_t>(t);
      g.lbface(1, b) = static_cast<std::int32_t>(-t);
      g.lbface(2, a) = b;
      g.lbface(2, b) = a;
      ++npair;
    }
    list(eu, "    ###    NO. OF PERIDIC PAIRS ", npair);
    c.npair_periodic += npair;
  }
  dump_list(serial ? "lbface/list_facepr" : "lbface/list_facepr_hpc", g.lbface);
}

}  // namespace pre

void list_facepr(const GridSizes& s, GridCounts& c, GridArrays& g, int& ierr) {
  pre::list_facepr(s, c, g, pre::Pass::serial, ierr);
}
