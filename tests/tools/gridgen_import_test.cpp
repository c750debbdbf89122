// The Gridgen import where the element section starts past byte 10000, so
// that the second pass starts 10000 bytes before it instead of at the start
// of the file, and a head of the longest length.
#include <gtest/gtest.h>

#include <string>

#include "common/tool_run.hpp"

namespace {

using tool_run::WorkDir;

// A grid of 12 nodes, two tetrahedra and a hexahedron, whose boundary face
// section holds nBoundaryFaces lines.
std::string GridgenFile(int nBoundaryFaces, std::size_t* elementsAt) {
  std::string text =
      "FIELDVIEW 2 4\nConstants\n0.0 0.0 0.0 0.0\nGrids 1\nBoundary Table 1\n1 wall\n"
      "Variable Names 0\nGrid Nodes\n12\n"
      "0.0 0.0 0.0\n1.0 0.0 0.0\n1.0 1.0 0.0\n0.0 1.0 0.0\n0.0 0.0 1.0\n1.0 0.0 1.0\n"
      "1.0 1.0 1.0\n0.0 1.0 1.0\n2.0 0.0 0.0\n3.0 0.0 0.0\n2.0 1.0 0.0\n2.0 0.0 1.0\n";
  text += "Boundary Faces\n" + std::to_string(nBoundaryFaces) + "\n";
  for (int i = 0; i < nBoundaryFaces; ++i) text += "3 1 1 2 3 4\n";
  *elementsAt = text.size();
  return text + "Elements\n1 1 9 10 11 12\n1 1 10 11 12 1\n2 1 1 2 3 4 5 6 7 8\nVariables\n0\n";
}

TEST(GridgenImport, AnElementSectionPastByte10000GivesTheSameFiles) {
  WorkDir dir;
  std::size_t smallAt = 0, largeAt = 0;
  dir.Write("small.fv", GridgenFile(2, &smallAt));
  dir.Write("large.fv", GridgenFile(1000, &largeAt));
  ASSERT_GT(largeAt, 10000u);
  const tool_run::Run small =
      dir.Start(TRELLAN_TETRA3D_IMPORT_FVMESH, {"-grd", "small.fv", "-msh", "small"});
  const tool_run::Run large =
      dir.Start(TRELLAN_TETRA3D_IMPORT_FVMESH, {"-grd", "large.fv", "-msh", "large"});
  ASSERT_EQ(small.status, 0) << small.err;
  ASSERT_EQ(large.status, 0) << large.err;
  EXPECT_NE(small.out.find("get:" + std::to_string(smallAt) + "\nset:0\n"), std::string::npos)
      << small.out;
  EXPECT_NE(large.out.find("get:" + std::to_string(largeAt) +
                           "\nset:" + std::to_string(largeAt - 10000) + "\n"),
            std::string::npos)
      << large.out;
  EXPECT_EQ(dir.Read("large.elem"), "3 \n0 8 11 10 9 \n1 9 0 11 10 \n2 0 1 3 2 4 5 7 6 \n");
  EXPECT_EQ(dir.Read("large.elem"), dir.Read("small.elem"));
  EXPECT_EQ(dir.Read("large.node"), dir.Read("small.node"));
}

TEST(GridgenImport, AHeadOf250CharactersIsTaken) {
  WorkDir dir;
  std::size_t at = 0;
  dir.Write("g.fv", GridgenFile(2, &at));
  const std::string head(250, 'h');
  const tool_run::Run run =
      dir.Start(TRELLAN_TETRA3D_IMPORT_FVMESH, {"-grd", "g.fv", "-msh", head});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(dir.Exists(head + ".node"));
  EXPECT_TRUE(dir.Exists(head + ".elem"));
}

}  // namespace
