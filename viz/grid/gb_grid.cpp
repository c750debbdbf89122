// The GB mesh reader's frame and its two passes over the file.
#include "viz/grid/gb_grid.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "runtime/format_input.hpp"
#include "runtime/units.hpp"
#include "viz/files/list_in.hpp"
#include "viz/grid/gb_steps.hpp"

namespace viz {
namespace gb {
namespace {

using runtime::units::console;
using runtime::units::list;

// A count of a declaration held to what the file can hold.
bool declared_count(const TextIn& in, std::string_view what, std::int64_t n) {
  // The limit scales with the file: 1000 bytes admit at most 500 items. Checking before a count is
  // used keeps a damaged header from sizing huge arrays.
  if (n <= most_items(in)) return true;
  text_data_error(in, what, n, "<= " + std::to_string(most_items(in)));
  return false;
}

void element_type_messages(char element) {
  // The callers return true after these messages, so the run goes on, and the zone's face lines
  // pass through the section loop as ordinary lines.
  if (element == '2') list(console, "<Read element-type: linear>");
  if (element == '4') list(console, "<Read element-type: quadrilateral>");
  if (element == '2' || element == '4') list(console, "NOT YET SUPPORTED");
}

// Pass 1, section 13: the face declaration, or a face zone whose faces
// join the face table.
bool first_pass_faces(GbRead& r, std::string_view line) {
  FaceHeader h;
  if (!face_header(r.in, line, true, h)) return false;
  // Zone 0 adds no faces: its last index is taken as the total for the whole file, which the face
  // zones are then held to.
  if (h.zone == 0) {
    if (!declared_count(r.in, "the declared face count", h.last)) return false;
    r.declared = h.last;
    r.g.nbface = static_cast<std::int32_t>(h.last);
    list(console, " FACE number: nbfs =", r.g.nbface);
    return true;
  }
  if (h.element != '0' && h.element != '3') {
    element_type_messages(h.element);
    return true;
  }
  for (std::int64_t k = h.first; k <= h.last; ++k) {
    Face f{};
    if (!face_line(r.in, h.element, true, f)) return false;
    // declared starts at -1, so a zone placed before the declaration is refused at its first face.
    // With 3 declared, the fourth face is refused because 3 faces are already stored; the max
    // below turns -1 into 0 for the message.
    if (static_cast<std::int64_t>(r.faces.size()) >= r.declared) {
      text_data_error(r.in, "the faces read", static_cast<std::int64_t>(r.faces.size()) + 1,
                      "<= " + std::to_string(std::max<std::int64_t>(r.declared, 0)) +
                          ", the total declared before the face zones");
      return false;
    }
    r.faces.push_back(f);
    // Counted for unnamed zones too, because the name may come later in the file; make_regions
    // sizes the regions from these counts.
    ++r.zones[static_cast<std::size_t>(h.zone)].faces;
  }
  if (h.element == '3') list(console, "<Read element-type: triangular>: boundID=", static_cast<std::int32_t>(h.zone));
  return true;
}

// Section 45: zone number (decimal), kind word, name (the token without
// its closing ")())").
bool zone_name(GbRead& r, std::string_view line) {
  const std::vector<std::string> t = tokens(line, 40);
  if (t.size() < 4) {
    text_data_error(r.in, "the fields of the line", static_cast<std::int64_t>(t.size()), ">= 4");
    return false;
  }
  // A token such as "(12" gives "12", read as decimal zone 12. The bounds test then guards the
  // index into zones, whose slots run to most_zones.
  const std::optional<std::int64_t> z = runtime::fmt::read_I(columns(t[1], 2, 3));
  if (!z || *z < 1 || *z > most_zones) {
    if (z) text_data_error(r.in, "the zone of a zone name", *z, id_bound(most_zones));
    else data_error("the zone \"" + t[1] + "\" in line " + std::to_string(r.in.line_no()) + " of " + r.in.name() +
                    ", it must be a decimal number");
    return false;
  }
  const std::string kind = t[2].substr(0, 9);
  // These zones stay unnamed, so they get no region; their faces remain in r.faces and still help
  // rebuild_cells.
  if (kind == "interior" || kind == "fluid") return true;
  Zone& zone = r.zones[static_cast<std::size_t>(*z)];
  zone.named = true;
  // Drops the last four characters: "wall)())" has eight and leaves "wall". A token shorter than
  // four gives an empty name, since the unsigned subtraction would wrap.
  zone.name = t[3].substr(0, t[3].size() >= 4 ? t[3].size() - 4 : 0);
  return true;
}

// Sections 10 and 12 in the spaced form: the zone token's number.
bool spaced_zone(const std::vector<std::string>& t, std::string& zone) {
  if (t.empty() || t[0].size() >= 4) return false;  // the compact form is not read here
  // With a single token two blanks stand in, so nodes can still look at zone[0].
  zone = t.size() > 1 ? columns(t[1], 2, 3) : std::string("  ");
  return true;
}

bool count_declaration(GbRead& r, const std::vector<std::string>& t, std::string_view what, std::int32_t& n) {
  std::int64_t v = 0;
  if (!hex_token(r.in, t, 3, what, v) || !declared_count(r.in, what, v)) return false;
  n = static_cast<std::int32_t>(v);
  return true;
}

// Carries state from line to line through the second pass. The zone table must be complete and the
// regions sized before it starts, and stored needs nregion + 1 entries before faces runs.
struct SecondPass {
  GbRead& r;
  bool nodes_declared = false, nodes_read = false;
  std::vector<std::int32_t> stored{};  // faces stored per region
  std::int64_t last_stored = 0;        // of the last named zone read

  bool nodes(std::string_view line) {
    const std::vector<std::string> t = tokens(line);
    std::string zone;
    if (!spaced_zone(t, zone)) return true;
    GridArrays& g = r.g;
    const std::optional<std::int64_t> z = zone_number(zone);
    if (z && *z == 0) {
      if (!count_declaration(r, t, "nvrtx", g.nvrtx)) return false;
      g.grid_cord.allocate(3, g.nvrtx);
      list(console, " NODE number: nvrtx =", g.nvrtx);
      nodes_declared = true;
      return true;
    }
    if (zone[0] != '1') return true;
    if (!nodes_declared) {
      data_error("node data in line " + std::to_string(r.in.line_no()) + " of " + r.in.name() +
                 ", it must follow the node count");
      return false;
    }
    // Takes the full declared count from this one section. The values pass through float, so the
    // double array holds single-precision coordinates.
    for (std::int32_t i = 1; i <= g.nvrtx; ++i) {
      float x = 0.0f, y = 0.0f, z3 = 0.0f;
      list_read(r.in, {item(x), item(y), item(z3)});
      g.grid_cord(1, i) = x;
      g.grid_cord(2, i) = y;
      g.grid_cord(3, i) = z3;
    }
    nodes_read = true;
    return true;
  }

  bool cells(std::string_view line) {
    const std::vector<std::string> t = tokens(line);
    std::string zone;
    if (!spaced_zone(t, zone)) return true;
    const std::optional<std::int64_t> z = zone_number(zone);
    if (!z || *z != 0) return true;
    if (!count_declaration(r, t, "ncell", r.g.ncell)) return false;
    list(console, " CELL number: ncell =", r.g.ncell);
    return true;
  }

  // A named zone's faces into its region (three ids and 0).
  bool faces(std::string_view line) {
    FaceHeader h;
    if (!face_header(r.in, line, false, h)) return false;
    if (h.zone == 0 || !r.zones[static_cast<std::size_t>(h.zone)].named) return true;
    const std::int32_t reg = r.zones[static_cast<std::size_t>(h.zone)].region;
    if (h.element != '0' && h.element != '3') {
      element_type_messages(h.element);
      return true;
    }
    last_stored = 0;
    for (std::int64_t k = h.first; k <= h.last; ++k) {
      Face f{};
      if (!face_line(r.in, h.element, false, f)) return false;
      // stored persists across sections: two sections of 3 and 2 faces for one zone fill places
      // 1-3, then 4-5. The element filter above must match that of first_pass_faces, whose counts
      // sized the region; a difference would leave gaps or overrun it.
      const std::int32_t j = ++stored[static_cast<std::size_t>(reg)];
      for (int v = 1; v <= 3; ++v) r.g.bnd_face(v, j, reg) = f.v[static_cast<std::size_t>(v - 1)];
      r.g.bnd_face(4, j, reg) = 0;
      ++last_stored;
    }
    if (h.element == '3') list(console, "<Read element-type: triangular> for IFFACE");
    return true;
  }
};

}  // namespace

std::int64_t most_items(const TextIn& in) { return in.bytes() / 2; }

bool first_pass(GbRead& r) {
  for (std::string_view line; r.in.next(line);) {
    const int section = section_of(line);
    if (section == 13 && !first_pass_faces(r, line)) return false;
    if (section == 39) list(console, "NOT YET SUPPORTED for Index 39");
    if (section == 45 && !zone_name(r, line)) return false;
  }
  std::int64_t bc = 0, bc_faces = 0;
  for (const Zone& z : r.zones)
    if (z.named) ++bc, bc_faces += z.faces;
  list(console, "Total face number=", static_cast<std::int32_t>(r.faces.size()));
  list(console, "BC number without INTERIOR and FLUID=", static_cast<std::int32_t>(bc));
  list(console, "FACES with BC=", static_cast<std::int32_t>(bc_faces));
  return true;
}

// Counts the named zones first to size the arrays, then numbers them: zones 3, 5 and 9 become
// regions 1, 2 and 3. It must run between the passes, since it needs the final face counts and
// second_pass needs the region numbers.
void make_regions(GbRead& r) {
  GridArrays& g = r.g;
  g.nregion = 0;
  for (const Zone& z : r.zones) g.nregion += z.named ? 1 : 0;
  g.region_name.allocate(g.nregion);
  g.region_nface.allocate(g.nregion);
  std::int32_t reg = 0;
  for (Zone& z : r.zones) {
    if (!z.named) continue;
    z.region = ++reg;
    g.region_name(reg) = z.name;
    g.region_nface(reg) = static_cast<std::int32_t>(z.faces);
  }
  g.bnd_faces.allocate(g.region_nface.span());
  for (std::int32_t k = 1; k <= g.nregion; ++k)
    for (std::int32_t j = 1; j <= g.region_nface(k); ++j)
      for (int v = 1; v <= 4; ++v) g.bnd_face(v, j, k) = -1;
  g.bnd_face_types.allocate(g.region_nface.span());
  g.region_nconn.allocate(g.nregion);
}

bool second_pass(GbRead& r) {
  r.in.rewind();
  SecondPass p{r};
  p.stored.assign(static_cast<std::size_t>(r.g.nregion) + 1, 0);
  for (std::string_view line; r.in.next(line);) {
    const int section = section_of(line);
    if (section == 10 && !p.nodes(line)) return false;
    if (section == 12 && !p.cells(line)) return false;
    if (section == 13 && !p.faces(line)) return false;
  }
  list(console, "Face Number with BC:", static_cast<std::int32_t>(p.last_stored));
  // A count of zero nodes needs no data; a positive one without coordinates would leave grid_cord
  // unfilled.
  if (r.g.nvrtx > 0 && !p.nodes_read) {
    data_error("the node data of " + r.in.name() + " = none, it must give the " + std::to_string(r.g.nvrtx) +
               " nodes declared");
    return false;
  }
  return true;
}

}  // namespace gb

void readGBGrid(TextIn& in, const runtime::fstr<2>& result_key, GridArrays& g, int& ierr) {
  (void)result_key;
  // Set to failure up front so that each early return reports it. rebuild_cells comes last because
  // it joins the faces of pass 1 with the cell and node counts of pass 2.
  ierr = 1;
  runtime::units::list(runtime::units::console, " *** Reading QEL grid file ...");
  gb::GbRead r{in, g};
  std::string_view first;
  // An empty file gives an empty line to echo instead of failing here. Pass 1 goes on from the
  // second line, while pass 2 rewinds and starts at the first.
  if (!in.next(first)) first = {};
  runtime::units::list(runtime::units::console, "1st LINE in the FILE :", runtime::trim(first.substr(0, 60)));
  if (!gb::first_pass(r)) return;
  gb::make_regions(r);
  if (!gb::second_pass(r) || !gb::rebuild_cells(r)) return;
  ierr = 0;
}

}  // namespace viz
