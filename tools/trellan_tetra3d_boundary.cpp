// trellan_tetra3d_boundary: the boundary surface of a tetrahedral mesh, the
// faces of its face file with no second owner. The nodes that they use are
// numbered anew in the order of their node-file indices; the surface is
// written as a node file and a triangle file in the corner order of the face
// file, with two files that map the new numbers back.
#include <array>
#include <cstdint>
#include <vector>

#include "tamrixlib/lib/tamrix_assert.hpp"
#include "tools/files/tool_checks.hpp"
#include "viewers/base/mesh_file_writers.hpp"
#include "viewers/base/mesh_files.hpp"

namespace {

using namespace mesh_tools;

constexpr const char* Usage =
    " Usage : \n trellan_tetra3d_boundary  node_file \n        face_file \n"
    "        boundary_node_file_OUT  boundary_face_file_OUT \n"
    "        boundary_node_src_file_OUT  boundary_face_src_file_OUT \n";
constexpr std::int32_t MAX_NODES = 2500000;
constexpr std::int32_t MAX_BOUNDARY_FACES = 30000000;

NodeTable Nodes;
std::vector<std::int32_t> Node_newId;  // -1 off the boundary
std::int32_t NBoundaryNodes = 0;
std::int32_t NBoundaryFaces = 0;
std::vector<std::int32_t> BoundaryFace_faceIds;
std::vector<std::array<std::int32_t, 3>> BoundaryFace_nodeIds;  // node-file ids
std::vector<std::int32_t> BoundaryFace_elementIds;
std::vector<std::int32_t> BoundaryFace_elementFaceIds;

// Keeps the faces whose element1 is -1, with their face index, node ids,
// element0 and its local face.
void ReadFaceFileIntoBoundary(const char* fileName) {
  const std::int32_t NNodes = Nodes.NNodes;
  TAMRIX_ASSERT(0 < NNodes);
  TAMRIX_ASSERT(NBoundaryFaces == 0);
  ViewerTextFile file(fileName);
  const std::int32_t nFaces = ReadCountItem(&file);
  TAMRIX_ASSERT(0 < nFaces);
  for (std::int32_t iFace = 0; iFace < nFaces; ++iFace) {
    std::array<std::int32_t, 7> items{};  // 3 node ids, element0, its face, element1, its face
    const std::int32_t faceId = ReadIntegerRecord(&file, &items);
    TAMRIX_ASSERT(faceId == iFace);
    if (items[5] != -1) continue;
    TAMRIX_ASSERT(NBoundaryFaces < MAX_BOUNDARY_FACES);
    const std::int32_t nodeId0 = items[0], nodeId1 = items[1], nodeId2 = items[2];
    TAMRIX_ASSERT(0 <= nodeId0);
    TAMRIX_ASSERT(nodeId0 < NNodes);
    TAMRIX_ASSERT(0 <= nodeId1);
    TAMRIX_ASSERT(nodeId1 < NNodes);
    TAMRIX_ASSERT(0 <= nodeId2);
    TAMRIX_ASSERT(nodeId2 < NNodes);
    BoundaryFace_faceIds.push_back(faceId);
    BoundaryFace_nodeIds.push_back({nodeId0, nodeId1, nodeId2});
    BoundaryFace_elementIds.push_back(items[3]);
    BoundaryFace_elementFaceIds.push_back(items[4]);
    ++NBoundaryFaces;
  }
}

// Flags the nodes of every boundary face and numbers the flagged ones in
// node order; the rest get -1.
void PerformCommand() {
  std::vector<std::int32_t> Node_isOnBoundary(static_cast<std::size_t>(Nodes.NNodes), 0);
  for (const auto& ids : BoundaryFace_nodeIds)
    for (const std::int32_t id : ids) Node_isOnBoundary[static_cast<std::size_t>(id)] = 1;
  Node_newId.assign(Node_isOnBoundary.size(), -1);
  NBoundaryNodes = 0;
  for (std::size_t i = 0; i < Node_isOnBoundary.size(); ++i)
    if (Node_isOnBoundary[i]) Node_newId[i] = NBoundaryNodes++;
}

void CheckNodesRead() {
  const std::int32_t NNodes = Nodes.NNodes;
  TAMRIX_ASSERT(0 < NNodes);
}

void WriteBoundaryNodeFile(const char* fileName) {
  CheckNodesRead();
  NodeTable boundaryNodes;
  for (std::size_t i = 0; i < Node_newId.size(); ++i)
    if (Node_newId[i] != -1) boundaryNodes.Node_coord.push_back(Nodes.Node_coord[i]);
  boundaryNodes.NNodes = NBoundaryNodes;
  WriteNodeFile(fileName, boundaryNodes, RealForm::Fixed);
}

void WriteBoundaryFaceFile(const char* fileName) {
  CheckNodesRead();
  std::vector<std::array<std::int32_t, 3>> faces;
  for (const auto& ids : BoundaryFace_nodeIds) {
    std::array<std::int32_t, 3> newIds{};
    for (std::size_t c = 0; c < 3; ++c) newIds[c] = Node_newId[static_cast<std::size_t>(ids[c])];
    faces.push_back(newIds);
  }
  WriteIntegerFile(fileName, faces, RecordEnd::Plain);
}

void WriteBoundaryNodeSrcFile(const char* fileName) {
  CheckNodesRead();
  std::vector<std::array<std::int32_t, 1>> sources;
  for (std::size_t i = 0; i < Node_newId.size(); ++i)
    if (Node_newId[i] != -1) sources.push_back({static_cast<std::int32_t>(i)});
  WriteIntegerFile(fileName, sources, RecordEnd::Plain);
}

void WriteBoundaryFaceSrcFile(const char* fileName) {
  CheckNodesRead();
  std::vector<std::array<std::int32_t, 3>> sources;
  for (std::size_t i = 0; i < BoundaryFace_faceIds.size(); ++i)
    sources.push_back(
        {BoundaryFace_faceIds[i], BoundaryFace_elementIds[i], BoundaryFace_elementFaceIds[i]});
  WriteIntegerFile(fileName, sources, RecordEnd::Plain);
}

}  // namespace

int main(int argc, char** argv) {
  CheckUsage(argc, 6, Usage);
  ReadNodeFile(argv[1], MeshCapacity{MAX_NODES, 0, 0}, &Nodes);
  ReadFaceFileIntoBoundary(argv[2]);
  PerformCommand();
  WriteBoundaryNodeFile(argv[3]);
  WriteBoundaryFaceFile(argv[4]);
  WriteBoundaryNodeSrcFile(argv[5]);
  WriteBoundaryFaceSrcFile(argv[6]);
  return 0;
}
