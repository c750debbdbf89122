// The viewers' file readers: what each accepts, and the assertion that each
// broken file stops with.
#include "viewers/base/mesh_files.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/tool_run.hpp"
#include "tamrix/expect_assertion.hpp"
#include "viewers/cube_mesh.hpp"

namespace {

// Small text files are written to a work directory and read back, first well-formed ones whose
// tables are compared with the cube, then broken ones that must stop at a given assertion. Nodes
// come first, because the element and value readers check their input against the node table. The
// capacity holds exactly the cube's 8 nodes, 6 tetrahedra and 12 wireframe lines, so the good
// files also test the upper limits, and one more of anything is too many.
constexpr MeshCapacity Small{8, 6, 12};

class ViewerFiles : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) const {
    return files_.Write(name, text);
  }

  // Goes through the node reader itself, so a fault there shows up in every test that starts from
  // these nodes.
  NodeTable CubeNodes() const {
    NodeTable nodes;
    ReadNodeFile(Write("cube.node", cube_mesh::NodeFile()).c_str(), Small, &nodes);
    return nodes;
  }

  tool_run::WorkDir files_;
};

TEST_F(ViewerFiles, TheCubeReadsBackAsWritten) {
  const NodeTable nodes = CubeNodes();
  ASSERT_EQ(nodes.NNodes, 8);
  EXPECT_EQ(nodes.Node_coord[6], (Coord3{1, 1, 1}));

  TetrahedronTable elements;
  // The path is a temporary string; it lives until the end of the full expression, which is long
  // enough for the reader's call.
  ReadElementFile(Write("cube.ele", cube_mesh::ElementFile()).c_str(), Small, nodes, &elements);
  ASSERT_EQ(elements.NElements, 6);
  EXPECT_EQ(elements.Element_nodeIds[5], (std::array<std::int32_t, 4>{0, 6, 3, 7}));

  TriangleTable triangles;
  // The second capacity bounds elements of either kind, so the cube's 12 surface triangles need 12
  // here where its tetrahedra need 6.
  ReadElementFile(Write("cube.tri", cube_mesh::TriangleFile()).c_str(), MeshCapacity{8, 12, 0},
                  nodes, &triangles);
  EXPECT_EQ(triangles.NElements, 12);
  EXPECT_EQ(triangles.Element_nodeIds[11], (std::array<std::int32_t, 3>{1, 6, 5}));

  std::vector<double> values;
  ReadNodeScalarFile(Write("cube.scalar", cube_mesh::ScalarFile()).c_str(), nodes, &values);
  // The values are the nodes' z: nodes 0 to 3 lie on the bottom face, 4 to 7 on the top.
  EXPECT_EQ(values, (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}));

  WireframeTable wireframes;
  ReadWireframeFile(Write("cube.wire", cube_mesh::WireframeFile()).c_str(), Small, &wireframes);
  ASSERT_EQ(wireframes.NWireframes, 12);
  EXPECT_EQ(wireframes.Wireframe_coord0[11], (Coord3{0, 1, 0}));
  EXPECT_EQ(wireframes.Wireframe_coord1[11], (Coord3{0, 1, 1}));
}

// The two import layouts differ in their real conversions, blanks and
// line ends; both read the same.
TEST_F(ViewerFiles, ImportLayoutsAndLineEndsReadAlike) {
  NodeTable fixed, exponent;
  ReadNodeFile(Write("a", "2\n0 0.500000 1.000000 -2.000000\n1 3.000000 0.000000 0.250000\n").c_str(),
               Small, &fixed);
  ReadNodeFile(Write("b", "2 \r\n0 5.000000e-01 1.000000e+00 -2.000000e+00\r\n"
                          "1 3.000000e+00 0.000000e+00 2.500000e-01\r\n").c_str(),
               Small, &exponent);
  // Exact comparison is right here, since both texts spell the same decimal numbers and so must
  // convert to the same values.
  EXPECT_EQ(fixed.Node_coord, exponent.Node_coord);

  TetrahedronTable msh, gridgen;
  // Nodes 0 and 1 appear twice because only two nodes exist. The reader checks the range of the
  // ids, not that they differ.
  ReadElementFile(Write("c", "1\n0 0 1 0 1 \n").c_str(), Small, fixed, &msh);
  ReadElementFile(Write("d", "1 \n0 0 1 0 1 \n").c_str(), Small, fixed, &gridgen);
  EXPECT_EQ(msh.Element_nodeIds, gridgen.Element_nodeIds);
}

TEST_F(ViewerFiles, ValueFilesTakeNNodesRecordsWhateverTheirCount) {
  const NodeTable nodes = CubeNodes();
  std::string values = "99\n";
  // Each record is an index and three components, so record 7 reads "7 7.5 1 2".
  for (int i = 0; i < 8; ++i) values += std::to_string(i) + " " + std::to_string(i) + ".5 1 2\n";
  std::vector<double> scalars;
  // The header says 99 but eight records follow: the number of records read comes from the node
  // table.
  ReadNodeScalarFile(Write("s", "99\n0 1\n1 2\n2 3\n3 4\n4 5\n5 6\n6 7\n7 8\n").c_str(), nodes,
                     &scalars);
  EXPECT_EQ(scalars.back(), 8.0);
  std::vector<Coord3> vectors;
  ReadNodeVectorFile(Write("v", values).c_str(), nodes, NodeCountRule::Dropped, &vectors);
  EXPECT_EQ(vectors[7], (Coord3{7.5, 1, 2}));
  // The same file as above now stops, because under this rule the header's 99 has to equal the 8
  // nodes.
  EXPECT_ASSERTION(ReadNodeVectorFile(Write("v", values).c_str(), nodes,
                                      NodeCountRule::MustMatch, &vectors),
                   "count == NNodes");
}

TEST_F(ViewerFiles, AnEmptyWireframeIsAllowedAndAFullOneFits) {
  WireframeTable none;
  // Unlike nodes and elements, whose counts must be positive, a wireframe may have a count of 0.
  ReadWireframeFile(Write("w", "0\n").c_str(), Small, &none);
  EXPECT_EQ(none.NWireframes, 0);
  WireframeTable full;
  ReadWireframeFile(Write("w", cube_mesh::WireframeFile()).c_str(), MeshCapacity{8, 6, 12}, &full);
  EXPECT_EQ(full.NWireframes, 12);
}

// Each reader on a broken file, and the assertion it stops with.
TEST_F(ViewerFiles, BrokenFilesStopWithTheirAssertion) {
  const NodeTable nodes = CubeNodes();
  const std::string cube = cube_mesh::ElementFile();
  const auto node = [&](const std::string& text) {
    // The text is copied into the inner lambda because the case runs later, in the loop, when the
    // string passed to the helper is gone. The table is local, so each run starts from an unread
    // one, as the readers demand.
    return [this, text] {
      NodeTable t;
      ReadNodeFile(Write("n", text).c_str(), Small, &t);
    };
  };
  const auto element = [&](const std::string& text) {
    return [this, text, nodes] {
      TetrahedronTable t;
      ReadElementFile(Write("e", text).c_str(), Small, nodes, &t);
    };
  };
  const auto scalar = [&](const std::string& text) {
    return [this, text, nodes] {
      std::vector<double> v;
      ReadNodeScalarFile(Write("s", text).c_str(), nodes, &v);
    };
  };
  const auto wireframe = [&](const std::string& text) {
    return [this, text] {
      WireframeTable t;
      ReadWireframeFile(Write("w", text).c_str(), Small, &t);
    };
  };
  // Each case pairs a read with the condition it must stop on. Missing, short and malformed
  // records all share the index assertion, while the range of node ids has its own two. The count
  // 4294967296 is 2^32, whose low 32 bits are zero, and it is expected to fail the lower bound,
  // not the capacity check.
  const struct {
    const char* what;
    std::function<void()> read;
    const char* assertion;
  } cases[] = {
      {"node file missing", [this] { NodeTable t;
         // Path only names the file and nothing is written there, so opening it fails.
         ReadNodeFile(files_.Path("missing").c_str(), Small, &t); }, "fp != NULL"},
      {"node file empty", node(""), "0 < NNodes"},
      {"node count 0", node("0\n"), "0 < NNodes"},
      {"node count over the capacity", node("9\n"), "NNodes <= MAX_NODES"},
      {"second node index 5", node("2\n0 0 0 0\n5 1 1 1\n"), "nodeId == iNode"},
      {"fewer nodes than announced", node("3\n0 0 0 0\n1 1 1 1\n"), "nodeId == iNode"},
      {"node record cut short", node("2\n0 0 0 0\n1 1 1\n"), "nodeId == iNode"},
      {"coordinate not a number", node("1\n0 0 x 0\n"), "nodeId == iNode"},
      {"index not an integer", node("1\n0.0 0 0 0\n"), "nodeId == iNode"},
      {"nodes read twice", [this, nodes] { NodeTable t = nodes;
         // The file is good; the stop comes from the table, a copy that already holds 8 nodes.
         ReadNodeFile(Write("n", cube_mesh::NodeFile()).c_str(), Small, &t); }, "NNodes == 0"},
      {"elements before nodes", [this] { TetrahedronTable t;
         // Again a good file, stopped by the empty node table: without nodes no node id could be
         // in range.
         ReadElementFile(Write("e", cube_mesh::ElementFile()).c_str(), Small, NodeTable{}, &t); },
       "0 < NNodes"},
      {"elements read twice", [this, nodes] { TetrahedronTable t; t.NElements = 6;
         // Setting the count by hand is enough to make the table look already read.
         ReadElementFile(Write("e", cube_mesh::ElementFile()).c_str(), Small, nodes, &t); },
       "NElements == 0"},
      {"element file missing", [this, nodes] { TetrahedronTable t;
         ReadElementFile(files_.Path("missing").c_str(), Small, nodes, &t); }, "fp != NULL"},
      {"element count 0", element("0\n"), "0 < NElements"},
      {"element count over the capacity", element("7\n"), "NElements <= MAX_ELEMENTS"},
      {"element count beyond int32", element("4294967296\n"), "0 < NElements"},
      {"first element index 1", element("1\n1 0 1 2 3\n"), "elementId == iElement"},
      {"fewer elements than announced", element(cube.substr(0, cube.find("\n5 ") + 1)),
       "elementId == iElement"},
      {"element record cut short", element("1\n0 0 1 2\n"), "elementId == iElement"},
      {"negative node id", element("1\n0 0 1 -1 3\n"), "0 <= nodeId"},
      {"node id NNodes", element("1\n0 0 1 8 3\n"), "nodeId < NNodes"},
      {"triangle records in a tetrahedron reader", element("2\n0 0 1 2\n1 2 3 4\n"),
       "elementId == iElement"},
      {"scalar file missing", [this, nodes] { std::vector<double> v;
         ReadNodeScalarFile(files_.Path("missing").c_str(), nodes, &v); }, "fp != NULL"},
      {"scalar file short", scalar("8\n0 1\n1 2\n"), "nodeId == iNode"},
      {"scalars before nodes", [this] { std::vector<double> v;
         // The single record is well formed, so only the empty node table can cause the stop.
         ReadNodeScalarFile(Write("s", "1\n0 1\n").c_str(), NodeTable{}, &v); }, "0 < NNodes"},
      {"wireframe count negative", wireframe("-1\n"), "0 <= NWireframes"},
      {"wireframe count over the capacity", wireframe("13\n"), "NWireframes <= MAX_WIREFRAMES"},
      {"wireframe index off", wireframe("1\n1 0 0 0 1 1 1\n"), "wireframeId == iWireframe"},
      {"wireframe record cut short", wireframe("1\n0 0 0 0 1 1\n"), "wireframeId == iWireframe"},
      {"wireframes read twice", [this] { WireframeTable t; t.NWireframes = 1;
         // A count of 0 is legal in itself, which leaves the table's earlier count as the reason
         // to stop.
         ReadWireframeFile(Write("w", "0\n").c_str(), Small, &t); }, "NWireframes == 0"},
  };
  for (const auto& c : cases) {
    // All cases fail at the same source line, so the trace is what names the one at fault.
    SCOPED_TRACE(c.what);
    EXPECT_ASSERTION(c.read(), c.assertion);
  }
}

}  // namespace
