/*
 * Turns a graph text file into compressed neighbour rows, and writes a finished partition as one
 * number a line. ReadGraph takes the header first, because its flags and counts decide how each
 * later line splits into weights and neighbours. Each vertex line then appends to shared arrays,
 * and xadj records where its neighbours end. The edge total can be compared only after the last
 * vertex. Errors detected here print a message and stop the run, so callers need no status to
 * test.
 */
#include "pre/partition/graph_file.hpp"

#include <cstdlib>
#include <fstream>

#include "pre/partition/console_printf.hpp"
#include "pre/partition/text_output.hpp"
#include "runtime/stop.hpp"

namespace module_partition {
namespace {

constexpr const char* rule = "------------------------------------------------------------------------------\n";
// Bound on the vertices, the edges and the vertex-weight entries n * ncon; it keeps each of the
// three within std::int32_t.
constexpr std::int64_t largest_graph = std::int64_t{1} << 30;
constexpr int partition_unit = 86;

// The next line that is not a comment, without a trailing carriage return.
bool next_line(std::ifstream& in, std::string& line) {
  while (std::getline(in, line)) {
    // Stripped before the tests below, so a line holding only "\r" counts as empty. An empty line
    // is returned as data, since it can stand for a vertex without neighbours.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] != '%') return true;
  }
  return false;
}

// Integers of a line in order, up to the first text that is not one.
class Numbers {
 public:
  // Keeps a pointer into line, which must stay alive and unchanged while numbers are drawn from
  // it.
  explicit Numbers(const std::string& line) : p_(line.c_str()) {}
  bool next(std::int64_t& v) {
    char* end = nullptr;
    const long long x = std::strtoll(p_, &end, 10);
    // Nothing was converted: p_ stays where it is, so later calls fail too, and v keeps its old
    // value.
    if (end == p_) return false;
    p_ = end;
    v = x;
    return true;
  }

 private:
  const char* p_;
};

[[noreturn]] void input_error(const std::string& what) {
  say("%s", rule);
  say("***  I detected an error in your input file  ***\n\n");
  say("%s", what.c_str());
  say("%s", rule);
  runtime::stop_plain(1);
}

// Header: n m fmt ncon, missing ones 0.
void read_header(Graph& graph, const std::string& line, bool& ewgt, bool& vwgt, std::int64_t& m) {
  std::int64_t v[4] = {0, 0, 0, 0};
  Numbers numbers(line);
  for (std::int64_t& x : v)
    if (!numbers.next(x)) break;
  const std::int64_t n = v[0], fmt = v[2];
  std::int64_t ncon = v[3];
  m = v[1];
  if (fmt >= 100 || fmt < 0 || n < 0 || m < 0 || ncon < 0) {
    say("Cannot read this type of file format!");
    runtime::stop_plain(1);
  }
  // fmt is taken by decimal digits: 1 means edge weights, 10 vertex weights, 11 both.
  ewgt = fmt % 10 > 0;
  vwgt = (fmt / 10) % 10 > 0;
  // Must precede the default below: with ncon already raised to 1, a file without vertex weights
  // would be refused here.
  if (ncon > 0 && !vwgt)
    input_error("You specified ncon=" + std::to_string(ncon) +
                ", but the fmt parameter does not specify vertex weights\n"
                "Make sure that the fmt parameter is set to either 10 or 11.\n");
  if (ncon == 0) ncon = 1;
  // Divides rather than forming n * ncon, which could overflow. For n = 2^20 the largest ncon
  // accepted is 1024.
  if (n > largest_graph || m > largest_graph || ncon > largest_graph / (n > 0 ? n : 1)) {
    say("Error! \nThe matrix is too big: %lld [%lld %d]\n", static_cast<long long>(n),
        static_cast<long long>(largest_graph), 4);
    runtime::stop_plain(1);
  }
  graph.nvtxs = static_cast<std::int32_t>(n);
  graph.ncon = static_cast<std::int32_t>(ncon);
}

void edge_count_error(std::int64_t m, std::int64_t k) {
  std::string what = "In the first line of the file, you specified that the graph contained\n" + std::to_string(m) +
                     " edges. However, I only found " + std::to_string(k / 2) + " edges in the file.\n";
  // k counts both ends of an edge: 5 edges give k = 10, so a header that says 10 has counted each
  // edge twice.
  if (k == m)
    what +=
        "\n *> I detected that you specified twice the number of edges that you have in\n"
        "    the file. Remember that the number of edges specified in the first line\n"
        "    counts each edge between vertices v and u only once.\n\n";
  input_error(what + "Please specify the correct number of edges in the first line of the file.\n");
}

}  // namespace

// Reads the file named `name`; sets graph and wgtflag.
// Neighbour lists end at the end of the line or at a 0; every neighbour
// must be a vertex of the graph, and the neighbours found must be twice the
// edges of the header.
void ReadGraph(Graph& graph, const std::string& name, int& wgtflag) {
  std::ifstream in(name);
  if (!in) {
    say("Failed to open file %s\n", name.c_str());
    runtime::stop_plain(1);
  }
  // The loops below only append, so entries left from an earlier graph would shift every offset.
  graph = Graph{};
  std::string line;
  if (!next_line(in, line)) {
    graph.nvtxs = 0;
    wgtflag = 0;
    return;
  }
  bool ewgt = false, vwgt = false;
  std::int64_t m = 0;
  read_header(graph, line, ewgt, vwgt, m);
  wgtflag = (ewgt ? 1 : 0) + (vwgt ? 2 : 0);
  const std::int32_t n = graph.nvtxs;
  graph.xadj.assign(static_cast<std::size_t>(n) + 1, 0);
  for (std::int32_t i = 0; i < n; ++i) {
    if (!next_line(in, line))
      input_error("The file ends at vertex " + std::to_string(i + 1) + " of the " + std::to_string(n) +
                  " vertices of the first line.\n");
    Numbers numbers(line);
    std::int64_t v = 0;
    // Weights come before the neighbours. A short line is filled up with zeros, so vwgt keeps
    // exactly ncon entries a vertex.
    for (std::int32_t l = 0; vwgt && l < graph.ncon; ++l) {
      if (!numbers.next(v)) v = 0;
      graph.vwgt.push_back(static_cast<std::int32_t>(v));
    }
    // The 0 is tested before the range check, so it ends the list without an error. With edge
    // weights, "2 7 3 1" gives the 0-based neighbours 1 and 2 with weights 7 and 1.
    while (numbers.next(v) && v != 0) {
      if (v < 1 || v > n)
        input_error("Vertex " + std::to_string(i + 1) + " has the neighbour " + std::to_string(v) +
                    ", which is not a vertex of the graph.\n");
      graph.adjncy.push_back(static_cast<std::int32_t>(v - 1));
      if (ewgt) {
        std::int64_t w = 0;
        if (!numbers.next(w)) w = 0;
        graph.adjwgt.push_back(static_cast<std::int32_t>(w));
      }
    }
    // The end of row i is also the start of row i + 1; a vertex without neighbours gets two equal
    // offsets.
    graph.xadj[static_cast<std::size_t>(i) + 1] = static_cast<std::int32_t>(graph.adjncy.size());
  }
  const auto k = static_cast<std::int64_t>(graph.adjncy.size());
  if (k != 2 * m) edge_count_error(m, k);
  graph.nedges = static_cast<std::int32_t>(k);
}

// Reads part[0 .. n-1]; writes the file "name.part.nparts".
void write_partition(const std::string& name, const std::vector<std::int32_t>& part, std::int32_t n,
                     std::int32_t nparts) {
  // check_hpc_names builds the same name for its clash test, so the two must change together.
  const std::string file = name + ".part." + std::to_string(nparts);
  if (!open_text(partition_unit, file)) {
    say("Error! Problems in opening the partition file: %s", file.c_str());
    runtime::stop_plain(1);
  }
  for (std::int32_t i = 0; i < n; ++i)
    runtime::units::write(partition_unit, std::to_string(part[static_cast<std::size_t>(i)]));
  close_text(partition_unit);
}

}  // namespace module_partition
