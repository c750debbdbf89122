// The two kinds of mesh sides: the faces of tetrahedra and the edges of
// triangles. Local side k of an element lies opposite its corner k, with
// the corners of FaceNodeMap[k] or EdgeNodeMap[k]; for a positively
// oriented tetrahedron every face so listed has its right-hand normal
// pointing out of the element.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mesh_tools {

inline constexpr std::int32_t FaceNodeMap[4][3] = {{1, 2, 3}, {0, 3, 2}, {0, 1, 3}, {0, 2, 1}};
inline constexpr std::int32_t EdgeNodeMap[3][2] = {{1, 2}, {2, 0}, {0, 1}};

// A side kind: its element and side shapes, capacities, usage text, what a
// third owner does, and its assertions as the tool names them.
struct FaceSides {
  static constexpr std::size_t N_CORNERS = 4;  // and local faces per element
  static constexpr std::size_t N_SIDE_NODES = 3;
  static constexpr const std::int32_t (&SideNodeMap)[4][3] = FaceNodeMap;
  static constexpr std::int32_t MAX_NODES = 5000000;
  static constexpr std::int32_t MAX_ELEMENTS = 5500000;
  static constexpr std::int32_t MAX_SIDES = 5500000;
  static constexpr bool SortsWithDistinctIds = true;  // a repeated node stops the tool
  static constexpr bool ThirdOwnerReplacesSecond = false;
  static constexpr const char* Usage =
      " Usage : \n trellan_tetra3d_face2  node_file  element_file \n"
      "        face_file_OUT  element_face_file_OUT \n";
  static constexpr const char* NSidesIsZero = "NFaces == 0";
  static constexpr const char* NSidesIsPositive = "0 < NFaces";
  static constexpr const char* NSidesBelowCapacity = "NFaces < MAX_FACES";
  static constexpr const char* SideIdIsNotNegative = "0 <= faceId";
  static constexpr const char* SideIdIsBelowNSides = "faceId < NFaces";
  static constexpr const char* ElementSideIdIsNotNegative = "0 <= elementFaceId";
  static constexpr const char* ElementSideIdIsBelowN = "elementFaceId < N_ELEMENT_FACES";
  static constexpr const char* SecondOwnerIsFree = "Face_elementIds[faceId][1] == -1";
  static constexpr const char* FirstOwnerIsSet = "Face_elementIds[iFace][0] != -1";
};

struct EdgeSides {
  static constexpr std::size_t N_CORNERS = 3;  // and local edges per element
  static constexpr std::size_t N_SIDE_NODES = 2;
  static constexpr const std::int32_t (&SideNodeMap)[3][2] = EdgeNodeMap;
  static constexpr std::int32_t MAX_NODES = 1000000;
  static constexpr std::int32_t MAX_ELEMENTS = 2000000;
  static constexpr std::int32_t MAX_SIDES = 4000000;
  static constexpr bool SortsWithDistinctIds = false;
  static constexpr bool ThirdOwnerReplacesSecond = true;
  static constexpr const char* Usage =
      " Usage : \n trellan_tri3d_edge2  node_file  element_file \n"
      "        edge_file_OUT  element_edge_file_OUT \n";
  static constexpr const char* NSidesIsZero = "NEdges == 0";
  static constexpr const char* NSidesIsPositive = "0 < NEdges";
  static constexpr const char* NSidesBelowCapacity = "NEdges < MAX_EDGES";
  static constexpr const char* SideIdIsNotNegative = "0 <= edgeId";
  static constexpr const char* SideIdIsBelowNSides = "edgeId < NEdges";
  static constexpr const char* ElementSideIdIsNotNegative = "0 <= elementEdgeId";
  static constexpr const char* ElementSideIdIsBelowN = "elementEdgeId < N_ELEMENT_EDGES";
  static constexpr const char* SecondOwnerIsFree = nullptr;
  static constexpr const char* FirstOwnerIsSet = "Edge_elementIds[iEdge][0] != -1";
};

}  // namespace mesh_tools
