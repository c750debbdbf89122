/*
 * Reads a grid through one GridgenReader whose file position is shared by the steps: header,
 * nodes, boundary faces, elements. Each step starts where the one before it stopped, so their
 * order is fixed. The element section is gone through twice, once to count its lines and once,
 * after a seek back, to read its records. A read that fails prints a line and exits instead of
 * returning. The writer turns the stored ids, counted from 1, into ids from 0 and reorders the
 * corners.
 */
#include "gridgen_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "viewers/base/mesh_file_writers.hpp"

namespace mesh_tools {

namespace {

constexpr long ElementSearchBack = 10000;  // bytes before the element section

[[noreturn]] void ReadError(const std::string& what) {
  std::fprintf(stderr, "Error: read error in %s\n", what.c_str());
  std::exit(1);
}

// The file read by items (runs of characters other than white space) and by
// whole lines, with its byte position; one thread reads it, so characters
// come without the stream's lock.
class GridgenReader {
 public:
  explicit GridgenReader(const std::string& fileName) : fp_(std::fopen(fileName.c_str(), "r")) {
    if (fp_ == nullptr) {
      std::fprintf(stderr, "Error: cannot open GRIDGEN file %s: %s\n", fileName.c_str(),
                   std::strerror(errno));
      std::exit(1);
    }
  }

  bool ReadItem(std::string* item) {
    item->clear();
    int c = getc_unlocked(fp_.get());
    while (c != EOF && IsBlank(c)) c = getc_unlocked(fp_.get());
    for (; c != EOF && !IsBlank(c); c = getc_unlocked(fp_.get()))
      item->push_back(static_cast<char>(c));
    // The blank that ends an item goes back to the stream. After the node count, ReadLine can then
    // take the rest of that line; without this it would swallow the first node.
    if (c != EOF) std::ungetc(c, fp_.get());
    return !item->empty();
  }
  // The rest of the current line, without its line end; false at the end
  // of the file.
  bool ReadLine(std::string* line) {
    line->clear();
    int c = getc_unlocked(fp_.get());
    // False only when no character is left: an empty line gives true with empty text, and a last
    // line without a line end is still delivered. A carriage return stays in the text.
    if (c == EOF) return false;
    for (; c != EOF && c != '\n'; c = getc_unlocked(fp_.get()))
      line->push_back(static_cast<char>(c));
    return true;
  }
  long Tell() const { return std::ftell(fp_.get()); }
  bool Seek(long position) { return std::fseek(fp_.get(), position, SEEK_SET) == 0; }

 private:
  static bool IsBlank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  }
  struct Closer {
    void operator()(std::FILE* fp) const { std::fclose(fp); }
  };
  std::unique_ptr<std::FILE, Closer> fp_;
};

// Takes the item only as a whole, so "12x" is refused, as is 2147483648, which is one above the
// int32 range. On failure *value keeps its old content.
bool ParseInteger(const std::string& item, std::int32_t* value) {
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(item.c_str(), &end, 10);
  // The empty item needs its own test, since strtoll then stops at the terminating zero just as
  // after a complete number.
  if (item.empty() || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
    return false;
  *value = static_cast<std::int32_t>(v);
  return true;
}

// Accepts what strtod consumes to the last character, such as "1e-3". Unlike ParseInteger it
// writes *value even when it returns false.
bool ParseReal(const std::string& item, double* value) {
  char* end = nullptr;
  *value = std::strtod(item.c_str(), &end);
  return !item.empty() && *end == '\0';
}

// Whether the first word of the line begins with the text.
bool FirstWordBegins(const std::string& line, std::string_view text) {
  const std::size_t start = line.find_first_not_of(" \t\r\v\f");
  // A prefix test after leading blanks: "  Elements 12" matches "Elements", a blank line matches
  // nothing.
  return start != std::string::npos && std::string_view(line).substr(start).starts_with(text);
}

void ReadHeader(GridgenReader* in) {
  // w word, i integer, r real: the header's items in order, nb pairs after
  // the marker n.
  std::string item;
  std::int32_t integer = 0;
  double real = 0.0;
  // Reads one item and ends the program if it does not parse as its kind. The last integer taken
  // stays in integer.
  const auto take = [&](char kind) {
    const bool ok =
        in->ReadItem(&item) && (kind == 'w' || (kind == 'i' && ParseInteger(item, &integer)) ||
                                (kind == 'r' && ParseReal(item, &real)));
    if (!ok) ReadError("the header");
  };
  for (const char kind : std::string_view("wiiwrrrrwiwwi")) take(kind);
  // The thirteenth and last code above is an i, so integer now holds the number of pairs.
  const std::int32_t nb = integer;
  if (nb < 0) ReadError("the header");
  for (std::int32_t i = 0; i < nb; ++i) {
    take('i');
    take('w');
  }
  // These five items must be consumed too, because ReadNodes takes the very next item as the node
  // count.
  for (const char kind : std::string_view("wwiww")) take(kind);
}

void ReadNodes(GridgenReader* in, NodeTable* nodes) {
  std::printf("Reading Nodes .....\n");
  std::string item;
  if (!in->ReadItem(&item) || !ParseInteger(item, &nodes->NNodes) || nodes->NNodes < 0)
    ReadError("section[Nodes]");
  std::printf("Total nodes = %d \n", nodes->NNodes);
  std::string line;
  in->ReadLine(&line);  // the rest of the count's line
  for (std::int32_t i = 0; i < nodes->NNodes; ++i) {
    Coord3 p{};
    // One line per node: text after the third number is ignored, while a blank line ends the
    // program. The node number in the message counts from 0.
    if (!in->ReadLine(&line) || std::sscanf(line.c_str(), "%le %le %le", &p[0], &p[1], &p[2]) != 3)
      ReadError("node " + std::to_string(i));
    nodes->Node_coord.push_back(p);
  }
}

// Expects to stand at the start of a line, where ReadNodes leaves the file. A different heading
// only gives a warning, but its line is consumed all the same; the next line must begin with the
// face count, and then one line per face is dropped.
void SkipBoundaryFaces(GridgenReader* in) {
  std::string line;
  if (!in->ReadLine(&line) || !FirstWordBegins(line, "Boundary"))
    std::printf("Warning: read error in section[Boundary Faces]\n");
  std::int32_t nFaces = 0;
  if (!in->ReadLine(&line) || std::sscanf(line.c_str(), "%d", &nFaces) != 1 || nFaces < 0)
    ReadError("section[Boundary Faces]");
  for (std::int32_t i = 0; i < nFaces; ++i)
    if (!in->ReadLine(&line)) ReadError("section[Boundary Faces]");
}

// Counts the element lines, then goes back to the line that begins the
// element section.
std::int32_t CountElements(GridgenReader* in) {
  // The start of the section's heading line, kept for the way back after counting.
  const long position = in->Tell();
  std::printf("get:%ld\n", position);
  std::string line;
  if (!in->ReadLine(&line) || !FirstWordBegins(line, "Elements"))
    std::printf("Warning: read error in section[Elements]\n");
  std::int32_t count = 0;
  // Every line up to Variables or the end of the file counts, blank ones included, so ReadElements
  // cannot rely on the count alone and also stops by itself at Variables.
  while (in->ReadLine(&line) && !FirstWordBegins(line, "Variables")) {
    if (count == INT32_MAX) ReadError("section[Elements]");
    if (++count > 10000000) std::printf("Error: nelem>10,000,000\n");
  }
  // A section at byte 25000 is searched for from 15000, one at byte 6000 from 0. The seek also
  // clears the end-of-file state left when no Variables line was met.
  const long back = position < ElementSearchBack ? 0 : position - ElementSearchBack;
  if (in->Seek(back)) std::printf("set:%ld\n", back);
  // The search can start inside a line. Lines are dropped up to and including the one that begins
  // Elements, which leaves the file at the first record.
  while (in->ReadLine(&line) && !FirstWordBegins(line, "Elements")) {
  }
  return count;
}

void ReadElements(GridgenReader* in, std::int32_t count, std::int32_t nNodes,
                  std::vector<GridgenElement>* elements) {
  elements->reserve(static_cast<std::size_t>(count));
  std::string item;
  for (std::int32_t i = 0; i < count; ++i) {
    if (!in->ReadItem(&item) || item.starts_with("Variables")) break;
    // An item that is no number gives 0 here and is refused below as an unsupported kind.
    const std::int32_t m = std::atoi(item.c_str());
    // The record's second item is read only to get past it.
    if (!in->ReadItem(&item)) ReadError("element " + std::to_string(i));
    // Every kind but 1 gets 8 nodes for the moment; the test below lets only 1 and 2 through. For
    // a tetrahedron the last four ids stay 0.
    GridgenElement element{m == 1 ? 4 : 8, {}};
    if (m != 1 && m != 2) {
      std::printf("Unsupported grid type!!!:m=%d,i=%d\n", m, i);
      std::exit(1);
    }
    for (std::int32_t k = 0; k < element.nNodes; ++k) {
      std::int32_t& id = element.nodeIds[static_cast<std::size_t>(k)];
      if (!in->ReadItem(&item) || !ParseInteger(item, &id))
        ReadError("element " + std::to_string(i));
      // The ids are later used less 1, so 0 or nNodes + 1 would point outside the node table.
      if (id < 1 || id > nNodes)
        ReadError("element " + std::to_string(i) + ": node " + item + " is not one of 1 to " +
                  std::to_string(nNodes));
    }
    elements->push_back(element);
  }
}

}  // namespace

void ReadGridgenFile(const std::string& fileName, GridgenGrid* grid) {
  GridgenReader in(fileName);
  ReadHeader(&in);
  ReadNodes(&in, &grid->Nodes);
  SkipBoundaryFaces(&in);
  std::printf("Reading Elements .....\n");
  // CountElements runs before the body of ReadElements, as its argument, and leaves the file at
  // the first record.
  ReadElements(&in, CountElements(&in), grid->Nodes.NNodes, &grid->Elements);
  std::printf("Total Elements = %d \n", static_cast<std::int32_t>(grid->Elements.size()));
}

void WriteGridgenElementFile(const std::string& fileName, const GridgenGrid& grid) {
  // Output slot s takes the element's node Order[s].
  constexpr std::array<std::size_t, 4> TetrahedronOrder{0, 3, 2, 1};
  constexpr std::array<std::size_t, 8> HexahedronOrder{0, 1, 3, 2, 4, 5, 7, 6};
  ViewerTextOutput out(fileName.c_str());
  out.Print("%d \n", static_cast<std::int32_t>(grid.Elements.size()));
  for (std::size_t i = 0; i < grid.Elements.size(); ++i) {
    const GridgenElement& e = grid.Elements[i];
    std::array<std::int32_t, 8> ids{};
    const std::size_t n = static_cast<std::size_t>(e.nNodes);
    // A tetrahedron 10 20 30 40 comes out as 9 39 29 19, a hexahedron 1 to 8 as 0 1 3 2 4 5 7 6.
    for (std::size_t s = 0; s < n; ++s)
      ids[s] = e.nodeIds[n == 4 ? TetrahedronOrder[s] : HexahedronOrder[s]] - 1;
    // The span ends after n ids, so the unused slots of a tetrahedron are not written.
    WriteIntegerRecord(&out, static_cast<std::int32_t>(i), std::span(ids.data(), n),
                       RecordEnd::Blank);
  }
  out.Close();
}

}  // namespace mesh_tools
