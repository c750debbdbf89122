/*
 * Fills the mesh tables from text, checking each count before it sizes a vector and each record as
 * it is parsed. ReadRealRecord reports a bad record as -1, which the position assertion of its
 * caller then rejects. The node table has to be read first, because the element and node value
 * readers take their bounds and lengths from its NNodes.
 */
#include "mesh_files.hpp"

#include "tamrixlib/lib/tamrix_assert.hpp"
#include "text_file.hpp"

namespace {

// A record of an index and nReals reals; the index, or -1 when the record is
// missing or incomplete, so that it fails the position check.
template <std::size_t NReals>
std::int32_t ReadRealRecord(ViewerTextFile* file, std::array<double, NReals>* reals_OUT) {
  std::int32_t index = -1;
  if (!file->ReadInteger(&index)) return -1;
  // A record cut short leaves the reals already parsed in the row, such as x and y when z is
  // missing; only the returned -1 marks it as unusable.
  for (double& x : *reals_OUT)
    if (!file->ReadReal(&x)) return -1;
  return index;
}

// Shared by the scalar and vector readers, with NReals deduced from the row type of the output.
template <std::size_t NReals>
void ReadNodeValues(const char* fileName, const NodeTable& nodes, NodeCountRule rule,
                    std::vector<std::array<double, NReals>>* values) {
  const std::int32_t NNodes = nodes.NNodes;
  TAMRIX_ASSERT(0 < NNodes);
  ViewerTextFile file(fileName);
  const std::int32_t count = ReadCountItem(&file);
  // The count is consumed under either rule, since the first record follows it. Under Dropped, a
  // file that announces 5 is still read for 8 records when NNodes is 8.
  if (rule == NodeCountRule::MustMatch) TAMRIX_ASSERT(count == NNodes);
  values->assign(static_cast<std::size_t>(NNodes), {});
  for (std::int32_t iNode = 0; iNode < NNodes; ++iNode) {
    const std::int32_t nodeId = ReadRealRecord(&file, &(*values)[static_cast<std::size_t>(iNode)]);
    TAMRIX_ASSERT(nodeId == iNode);
  }
}

}  // namespace

void ReadNodeFile(const char* fileName, const MeshCapacity& capacity, NodeTable* nodes) {
  std::int32_t& NNodes = nodes->NNodes;
  const std::int32_t MAX_NODES = capacity.MAX_NODES;
  // A table can be filled only once: a second read into it stops here, before the file is opened.
  TAMRIX_ASSERT(NNodes == 0);
  ViewerTextFile file(fileName);
  NNodes = ReadCountItem(&file);
  TAMRIX_ASSERT(0 < NNodes);
  TAMRIX_ASSERT(NNodes <= MAX_NODES);
  // Sizing waits for both bounds, because a negative count cast to size_t would ask for an
  // enormous vector.
  nodes->Node_coord.assign(static_cast<std::size_t>(NNodes), {});
  for (std::int32_t iNode = 0; iNode < NNodes; ++iNode) {
    const std::int32_t nodeId =
        ReadRealRecord(&file, &nodes->Node_coord[static_cast<std::size_t>(iNode)]);
    // Indices must run without gaps or repeats: with 0, 1, 3 the read stops at position 2.
    TAMRIX_ASSERT(nodeId == iNode);
  }
}

template <std::size_t NCorners>
void ReadElementFile(const char* fileName, const MeshCapacity& capacity, const NodeTable& nodes,
                     ElementTable<NCorners>* elements) {
  const std::int32_t NNodes = nodes.NNodes;
  std::int32_t& NElements = elements->NElements;
  const std::int32_t MAX_ELEMENTS = capacity.MAX_ELEMENTS;
  TAMRIX_ASSERT(0 < NNodes);
  TAMRIX_ASSERT(NElements == 0);
  ViewerTextFile file(fileName);
  NElements = ReadCountItem(&file);
  TAMRIX_ASSERT(0 < NElements);
  TAMRIX_ASSERT(NElements <= MAX_ELEMENTS);
  // The check is applied to node ids against the NNodes captured above, so ids that pass can index
  // arrays of NNodes entries.
  ReadElementRecords(
      &file, NElements,
      [NNodes](std::int32_t nodeId) {
        TAMRIX_ASSERT(0 <= nodeId);
        TAMRIX_ASSERT(nodeId < NNodes);
      },
      &elements->Element_nodeIds);
}

// The template's body is in this source file, so other sources can link only to the corner counts
// instantiated here, 3 and 4.
template void ReadElementFile<3>(const char*, const MeshCapacity&, const NodeTable&,
                                 ElementTable<3>*);
template void ReadElementFile<4>(const char*, const MeshCapacity&, const NodeTable&,
                                 ElementTable<4>*);

void ReadNodeScalarFile(const char* fileName, const NodeTable& nodes,
                        std::vector<double>* Node_scalar) {
  // Rows of one real let scalars go through ReadNodeValues; they are then flattened into plain
  // doubles.
  std::vector<std::array<double, 1>> values;
  ReadNodeValues(fileName, nodes, NodeCountRule::Dropped, &values);
  Node_scalar->resize(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) (*Node_scalar)[i] = values[i][0];
}

void ReadNodeVectorFile(const char* fileName, const NodeTable& nodes, NodeCountRule rule,
                        std::vector<Coord3>* Node_vector) {
  ReadNodeValues(fileName, nodes, rule, Node_vector);
}

void ReadWireframeFile(const char* fileName, const MeshCapacity& capacity,
                       WireframeTable* wireframes) {
  std::int32_t& NWireframes = wireframes->NWireframes;
  const std::int32_t MAX_WIREFRAMES = capacity.MAX_WIREFRAMES;
  TAMRIX_ASSERT(NWireframes == 0);
  ViewerTextFile file(fileName);
  NWireframes = ReadCountItem(&file);
  // Zero passes here, unlike the node and element counts: both end vectors become empty and the
  // loop does not run.
  TAMRIX_ASSERT(0 <= NWireframes);
  TAMRIX_ASSERT(NWireframes <= MAX_WIREFRAMES);
  wireframes->Wireframe_coord0.assign(static_cast<std::size_t>(NWireframes), {});
  wireframes->Wireframe_coord1.assign(static_cast<std::size_t>(NWireframes), {});
  for (std::int32_t iWireframe = 0; iWireframe < NWireframes; ++iWireframe) {
    std::array<double, 6> ends{};
    const std::int32_t wireframeId = ReadRealRecord(&file, &ends);
    TAMRIX_ASSERT(wireframeId == iWireframe);
    const auto i = static_cast<std::size_t>(iWireframe);
    // Items 0 to 2 are the first end and 3 to 5 the second: the record "0 0 0 0 1 0 0" gives a
    // line from (0, 0, 0) to (1, 0, 0).
    wireframes->Wireframe_coord0[i] = {ends[0], ends[1], ends[2]};
    wireframes->Wireframe_coord1[i] = {ends[3], ends[4], ends[5]};
  }
}

void ReadScalarMeshFiles(const char* nodeFile, const char* elementFile, const char* scalarFile,
                         const char* wireframeFile, const MeshCapacity& capacity,
                         ScalarMeshTables* tables) {
  ReadNodeFile(nodeFile, capacity, &tables->Nodes);
  ReadElementFile(elementFile, capacity, tables->Nodes, &tables->Elements);
  // Either branch leaves one value per node, and both need the NNodes that ReadNodeFile has set.
  if (scalarFile != nullptr)
    ReadNodeScalarFile(scalarFile, tables->Nodes, &tables->Node_scalar);
  else
    tables->Node_scalar.assign(static_cast<std::size_t>(tables->Nodes.NNodes), 0.0);
  ReadWireframeFile(wireframeFile, capacity, &tables->Wireframes);
}
