// The graph file of the grid's vertices and edges, its reader with every
// fault it refuses, and the partition call's report.
#include <gtest/gtest.h>


#include "pre/partition/graph_file.hpp"
#include "pre/partition/partition_fixture.hpp"

namespace testing_pre {
namespace {

using namespace module_partition;

// The text against a pattern in which "~" stands for one or more blanks,
// digits and points (the figures of a report).
bool matches(const char* pattern, const char* text) {
  // A used-up pattern matches only a used-up text, so trailing output that the pattern doesn't
  // cover fails.
  if (*pattern == '\0') return *text == '\0';
  // The comparison comes before the recursion: at the end of the text the terminator differs from
  // the pattern's character, and nothing beyond it is read.
  if (*pattern != '~') return *pattern == *text && matches(pattern + 1, text + 1);
  const auto figure = [](char x) { return x == ' ' || x == '.' || (x >= '0' && x <= '9'); };
  // A "~" takes at least one figure, then tries the rest of the pattern after each further one. It
  // has to try them all because a blank may belong to the figure or to the pattern: for "~ \n"
  // against " 9 \n", taking one character fails and taking two succeeds.
  for (const char* t = text; figure(*t); ++t)
    if (matches(pattern + 1, t + 1)) return true;
  return false;
}

// Follows a graph file through its three uses: write_metis_graph makes it from the edge list,
// ReadGraph loads it into a Graph, and PartitionGraphFile splits it and leaves a part file named
// after it.
class GraphFile : public PartitionTest {
 protected:
  // The graph file of the grid's lists under the name "graph".
  void write_graph(const FixtureGrid& f) {
    install(f);
    // A failing ASSERT_EQ returns from the function it stands in, which is why this helper has to
    // be void.
    ASSERT_EQ(run_lists(), 0);
    // The writer gets neither a file name nor a vertex count as an argument, so the names and
    // INODTOT have to be set before it is called.
    hpc(2, false);
    INODTOT = c.NVRTX;
    write_metis_graph(s.MEDGE, c.NEDGE, g.LVEDGE);
  }
};

// The 27 vertices of 2 x 2 x 2 hexahedra, vertex (i, j, k) numbered
// 1 + i + 3 j + 9 k: a vertex's line holds its lattice neighbours, first
// the lower ones in ascending order (their edges come first), then the
// higher ones in the order the edge list found them (checked by hand).
const char* const golden_2x2x2 =
    "          27          54\n"
    "          10           4           2\n"
    "           1           5          11           3\n"
    "           2           6          12\n"
    "           1           5          13           7\n"
    "           2           4          14           6           8\n"
    "           3           5          15           9\n"
    "           4          16           8\n"
    "           5           7          17           9\n"
    "           6           8          18\n"
    "           1          11          13          19\n"
    "           2          10          14          12          20\n"
    "           3          11          15          21\n"
    "           4          10          14          16          22\n"
    "           5          11          13          15          17          23\n"
    "           6          12          14          18          24\n"
    "           7          13          17          25\n"
    "           8          14          16          18          26\n"
    "           9          15          17          27\n"
    "          10          22          20\n"
    "          11          19          23          21\n"
    "          12          20          24\n"
    "          13          19          23          25\n"
    "          14          20          22          24          26\n"
    "          15          21          23          27\n"
    "          16          22          26\n"
    "          17          23          25          27\n"
    "          18          24          26\n";

TEST_F(GraphFile, TwoByTwoByTwoHexahedraAndTheirReadBack) {
  write_graph(hex_block(2, 2, 2));
  EXPECT_EQ(file_text("graph"), golden_2x2x2);
  Graph graph;
  // Starts at a value the reader doesn't give here, so the 0 below must come from the call.
  int wgtflag = -1;
  ReadGraph(graph, "graph", wgtflag);
  EXPECT_EQ(wgtflag, 0);
  EXPECT_EQ(graph.nvtxs, 27);
  // The file counts an edge once, the graph stores it at both of its ends: 2 * 54 = 108.
  EXPECT_EQ(graph.nedges, 108);
  EXPECT_EQ(graph.ncon, 1);
  // One offset per vertex and a closing one. Vertex 1 has three neighbours, so the second offset
  // is 3, and the last equals the number of stored entries.
  ASSERT_EQ(graph.xadj.size(), 28u);
  EXPECT_EQ(graph.xadj[1], 3);
  EXPECT_EQ(graph.xadj[27], 108);
  // The file numbers vertices from 1 and the graph from 0: the line "10 4 2" becomes 9, 3, 1, in
  // the same order.
  EXPECT_EQ((std::vector<std::int32_t>(graph.adjncy.begin(), graph.adjncy.begin() + 3)),
            (std::vector<std::int32_t>{9, 3, 1}));
  EXPECT_TRUE(graph.vwgt.empty() && graph.adjwgt.empty());
}

TEST_F(GraphFile, AVertexOnNoEdgeHasAnEmptyLine) {
  FixtureGrid f = hex_block(1, 1, 1);
  // A ninth point beside the cube's 8 corners, used by no cell, so the header has 9 vertices but
  // only the cube's 12 edges.
  f.points.push_back({9, 9, 9});
  write_graph(f);
  const std::string text = file_text("graph");
  EXPECT_EQ(text.substr(0, 25), "           9          12\n");
  // A line's position is its vertex number, so the lone vertex still needs a line: one newline
  // ends vertex 8's line and the next is the whole of vertex 9's.
  EXPECT_EQ(text.substr(text.size() - 1 - 1), "\n\n");
}

TEST_F(GraphFile, CommentsAndWeights) {
  // Format 11 puts a vertex weight first on each line, then pairs of neighbour and edge weight: "2
  // 1 5 3 7" is weight 2, neighbour 1 with 5 and neighbour 3 with 7. Comment lines don't count as
  // vertices. In the last line the neighbour 0 ends the list, so the 9 after it is ignored.
  write_file("w", "% a comment\n3 2 11\n1 2 5\n% between vertices\n2 1 5 3 7\n3 2 7 0 9\n");
  Graph graph;
  int wgtflag = -1;
  ReadGraph(graph, "w", wgtflag);
  EXPECT_EQ(wgtflag, 3);
  EXPECT_EQ(graph.vwgt, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(graph.adjncy, (std::vector<std::int32_t>{1, 0, 2, 1}));
  EXPECT_EQ(graph.adjwgt, (std::vector<std::int32_t>{5, 5, 7, 7}));
  // The three vertices have 1, 2 and 1 neighbours, which add up to the offsets 0, 1, 3, 4.
  EXPECT_EQ(graph.xadj, (std::vector<std::int32_t>{0, 1, 3, 4}));
}

TEST_F(GraphFile, FaultsOfTheGraphFileStopAfterTheirLines) {
  const std::string rule = "------------------------------------------------------------------------------\n";
  const std::string detected = rule + "***  I detected an error in your input file  ***\n\n";
  const std::string specify = "Please specify the correct number of edges in the first line of the file.\n" + rule;
  struct Case {
    const char* text;  // nullptr: no file
    std::string out;
  };
  // Several cases share the body of a path 1 - 2 - 3, which has 2 edges stored as 4 entries. A
  // header of 3 edges just disagrees with it, while 4 is exactly twice the number found and brings
  // the extra hint. The last case has a header only: its vertex count is above the printed limit
  // and is refused before any vertex line is missed.
  const Case cases[] = {
      {nullptr, "Failed to open file g\n"},
      {"3 2 100\n", "Cannot read this type of file format!"},
      {"3 2 0 2\n2\n1 3\n2\n",
       detected + "You specified ncon=2, but the fmt parameter does not specify vertex weights\n"
                  "Make sure that the fmt parameter is set to either 10 or 11.\n" + rule},
      {"3 3\n2\n1 3\n2\n", detected + "In the first line of the file, you specified that the graph contained\n"
                                      "3 edges. However, I only found 2 edges in the file.\n" + specify},
      {"3 4\n2\n1 3\n2\n",
       detected + "In the first line of the file, you specified that the graph contained\n"
                  "4 edges. However, I only found 2 edges in the file.\n"
                  "\n *> I detected that you specified twice the number of edges that you have in\n"
                  "    the file. Remember that the number of edges specified in the first line\n"
                  "    counts each edge between vertices v and u only once.\n\n" + specify},
      {"3 2\n2\n1 4\n2\n", detected + "Vertex 2 has the neighbour 4, which is not a vertex of the graph.\n" + rule},
      {"3 2\n2\n1 3\n", detected + "The file ends at vertex 3 of the 3 vertices of the first line.\n" + rule},
      {"2000000000 1\n", "Error! \nThe matrix is too big: 2000000000 [1073741824 4]\n"},
  };
  for (const Case& x : cases) {
    clear_output();
    // The case without text needs the file to be absent, whatever stood there before.
    std::filesystem::remove("g");
    if (x.text != nullptr) write_file("g", x.text);
    Graph graph;
    int wgtflag = 0;
    EXPECT_EQ(stop_status([&] { ReadGraph(graph, "g", wgtflag); }), 1) << (x.text ? x.text : "no file");
    EXPECT_EQ(out(), x.out) << (x.text ? x.text : "no file");
  }
}

TEST_F(GraphFile, PartitionCallRefusesOnePartAndAnEmptyGraph) {
  // The same file serves both calls. With 1 part only the message on the parts appears, so that
  // check comes before the one for an empty graph. A file without a header line counts as an empty
  // graph, not as a faulty file.
  write_file("empty", "% only a comment\n");
  EXPECT_EQ(stop_status([] { PartitionGraphFile("empty", 1); }), 1);
  EXPECT_EQ(out(), "The number of partitions should be greater than 1!\n");
  clear_output();
  EXPECT_EQ(stop_status([] { PartitionGraphFile("empty", 2); }), 1);
  EXPECT_EQ(out(), "Empty graph. Nothing to do.\n");
}

TEST_F(GraphFile, PartitionCallReportAndFile) {
  write_graph(hex_block(2, 2, 2));
  clear_output();
  // The name ends at its first blank, as both the report's "Name: graph" and the part file's name
  // show.
  PartitionGraphFile("graph    trailing blanks of the field", 2);
  // Cut, balance and times differ from run to run or by machine, so each is a "~"; all other text
  // must agree exactly.
  const std::string report =
      "  **********************************************************************\n"
      "  METIS 5.1.0\n\n"
      "  Graph Information --------------------------------------------------\n"
      "  Name: graph, #Vertices: 27, #Edges: 54, #Parts: 2\n"
      "\n  K-way Partitioning... ----------------------------------------------\n"
      "  2-way Edge-Cut:~, Balance:~ \n"
      "\n  Timing Information -------------------------------------------------\n"
      "  I/O:          \t\t~\n"
      "  Partitioning: \t\t~   (KMETIS time)\n"
      "  Total:        \t\t~\n"
      "  **********************************************************************\n";
  EXPECT_TRUE(matches(report.c_str(), out().c_str())) << out();
  std::istringstream part(file_text("graph.part.2"));
  int lines = 0;
  // Parts are numbered from 0, so two parts allow just these two lines, one line per vertex.
  for (std::string line; std::getline(part, line); ++lines) EXPECT_TRUE(line == "0" || line == "1") << line;
  EXPECT_EQ(lines, 27);
}

}  // namespace
}  // namespace testing_pre
