// The distinct sides of a mesh (faces of tetrahedra, edges of triangles),
// each with the one or two elements that own it. Sides are hashed in a list
// table of 10 lists per node, 2 links per list on average, keyed by
// (sum of the side's node ids) mod nLists; two sides are one when their ids,
// each set sorted ascending, are equal.
//
// PerformCommand reads Elements and NNodes and sets every Side_ table and
// Element_sideIds: sides are numbered in the order that they are first met,
// element by element and local side by local side, with the node ids of
// that first meeting, so the first owner is the element of lower index.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "tamrixlib/lib/tamrix_assert.hpp"
#include "tamrixlib/lib/tamrix_listtable.hpp"
#include "tools/files/tool_checks.hpp"
#include "viewers/base/mesh_files.hpp"

namespace mesh_tools {

template <class Kind>
using SideNodeIds = std::array<std::int32_t, Kind::N_SIDE_NODES>;
using OwnerPair = std::array<std::int32_t, 2>;  // -1 where none

template <class Kind>
struct MeshSides {
  static constexpr std::size_t N_ELEMENT_SIDES = Kind::N_CORNERS;
  std::int32_t NNodes = 0;  // only the count of the node file
  ElementTable<Kind::N_CORNERS> Elements;
  std::vector<std::array<std::int32_t, N_ELEMENT_SIDES>> Element_sideIds;
  std::int32_t NSides = 0;
  std::vector<SideNodeIds<Kind>> Side_nodeIds;
  std::vector<OwnerPair> Side_elementIds;      // owning elements
  std::vector<OwnerPair> Side_elementSideIds;  // the local side in each owner
  Tamrix_ListTable SideTable;
};

// Ascending; faces assert that their three ids differ.
template <class Kind>
SideNodeIds<Kind> SortId(SideNodeIds<Kind> ids) {
  std::sort(ids.begin(), ids.end());
  if constexpr (Kind::SortsWithDistinctIds) {
    const std::int32_t id0 = ids[0], id1 = ids[1], id2 = ids[2];
    TAMRIX_ASSERT(id0 != id1);
    TAMRIX_ASSERT(id0 != id2);
    TAMRIX_ASSERT(id1 != id2);
  }
  return ids;
}

template <class Kind>
void CheckNodeIds(const MeshSides<Kind>& mesh, const SideNodeIds<Kind>& ids) {
  const std::int32_t NNodes = mesh.NNodes;
  for (const std::int32_t id : ids) {
    TAMRIX_ASSERT(0 <= id);
    TAMRIX_ASSERT(id < NNodes);
  }
}

template <class Kind>
std::int32_t SideListIndex(const MeshSides<Kind>& mesh, const SideNodeIds<Kind>& ids) {
  std::int64_t sum = 0;
  for (const std::int32_t id : ids) sum += id;
  return static_cast<std::int32_t>(sum % Tamrix_ListTable_nLists(&mesh.SideTable));
}

// The side with these node ids in any order, or -1.
template <class Kind>
std::int32_t Mesh_findSide(const MeshSides<Kind>& mesh, const SideNodeIds<Kind>& ids) {
  CheckNodeIds(mesh, ids);
  const SideNodeIds<Kind> sorted = SortId<Kind>(ids);
  const Tamrix_ListTable* table = &mesh.SideTable;
  for (std::int32_t link = Tamrix_ListTable_startLinkIndexIn(table, SideListIndex(mesh, ids));
       link != -1; link = Tamrix_ListTable_nextLinkIndex(table, link)) {
    const std::int32_t sideId = Tamrix_ListTable_itemId(table, link);
    if (SortId<Kind>(mesh.Side_nodeIds[static_cast<std::size_t>(sideId)]) == sorted) return sideId;
  }
  return -1;
}

// A new side with the ids in the order given and no owners; its index.
template <class Kind>
std::int32_t Mesh_addNewSide(MeshSides<Kind>* mesh, const SideNodeIds<Kind>& ids) {
  CheckNodeIds(*mesh, ids);
  Check(mesh->NSides < Kind::MAX_SIDES, Kind::NSidesBelowCapacity);
  const std::int32_t sideId = mesh->NSides++;
  mesh->Side_nodeIds.push_back(ids);
  mesh->Side_elementIds.push_back({-1, -1});
  mesh->Side_elementSideIds.push_back({-1, -1});
  Tamrix_ListTable_addItemIn(&mesh->SideTable, SideListIndex(*mesh, ids), sideId);
  return sideId;
}

// Records local side elementSideId of the element as an owner: in the first
// slot while it is free, else in the second (a third owner of an edge
// replaces the second; of a face, it stops the tool).
template <class Kind>
void Side_addElement(MeshSides<Kind>* mesh, std::int32_t sideId, std::int32_t elementId,
                     std::int32_t elementSideId) {
  const std::int32_t NElements = mesh->Elements.NElements;
  Check(0 <= sideId, Kind::SideIdIsNotNegative);
  Check(sideId < mesh->NSides, Kind::SideIdIsBelowNSides);
  TAMRIX_ASSERT(0 <= elementId);
  TAMRIX_ASSERT(elementId < NElements);
  Check(0 <= elementSideId, Kind::ElementSideIdIsNotNegative);
  Check(elementSideId < static_cast<std::int32_t>(MeshSides<Kind>::N_ELEMENT_SIDES),
        Kind::ElementSideIdIsBelowN);
  OwnerPair& owners = mesh->Side_elementIds[static_cast<std::size_t>(sideId)];
  OwnerPair& localSides = mesh->Side_elementSideIds[static_cast<std::size_t>(sideId)];
  if constexpr (!Kind::ThirdOwnerReplacesSecond) Check(owners[1] == -1, Kind::SecondOwnerIsFree);
  const std::size_t slot = owners[0] == -1 ? 0 : 1;
  owners[slot] = elementId;
  localSides[slot] = elementSideId;
}

template <class Kind>
void PerformCommand(MeshSides<Kind>* mesh) {
  Tamrix_ListTable_initialize(&mesh->SideTable, 10 * mesh->NNodes, 2);
  Check(mesh->NSides == 0, Kind::NSidesIsZero);
  const std::int32_t NElements = mesh->Elements.NElements;
  mesh->Element_sideIds.assign(static_cast<std::size_t>(NElements), {});
  for (std::int32_t e = 0; e < NElements; ++e) {
    const auto& corners = mesh->Elements.Element_nodeIds[static_cast<std::size_t>(e)];
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(MeshSides<Kind>::N_ELEMENT_SIDES); ++k) {
      SideNodeIds<Kind> ids{};
      for (std::size_t c = 0; c < ids.size(); ++c)
        ids[c] = corners[static_cast<std::size_t>(Kind::SideNodeMap[k][c])];
      std::int32_t sideId = Mesh_findSide(*mesh, ids);
      if (sideId == -1) sideId = Mesh_addNewSide(mesh, ids);
      mesh->Element_sideIds[static_cast<std::size_t>(e)][static_cast<std::size_t>(k)] = sideId;
      Side_addElement(mesh, sideId, e, k);
    }
  }
  for (const OwnerPair& owners : mesh->Side_elementIds)
    Check(owners[0] != -1, Kind::FirstOwnerIsSet);
  Tamrix_ListTable_terminate(&mesh->SideTable);
}

}  // namespace mesh_tools
