// The dimension file's declaration lines.
#include "src_main/driver/module_dimension.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Builds a text of size declarations, parses it into sizes and reads some of them back by index,
// then damages one declaration at a time and compares the fault text that parse_sizes returns,
// which is empty on success.
TEST(DimensionFile, ParsesTheDeclarationLines) {
  std::string text;
  const char* names[] = {"VRTX", "CELL", "CELB", "FACE", "EDGE", "CVIN", "CV", "ALLCV", "CVFAC", "SSFBC", "COMP",
                         "RANS", "MAT", "IE", "BCINL", "BCWAL", "BCCYC", "BCOUT", "BCSYM", "BCTCI", "BCTOT"};
  int v = 0;
  for (const char* n : names) {
    const std::string nm = n;
    const std::string mx = nm == "IE" ? "MAXIE" : "MX" + nm;
    // Each count equals its place in names, so a value read back confirms its index, as with RANS
    // at 11. The maximum is held at 1 or more, so the first pair is MXVRTX = 1 and NNVRTX= 0.
    text += "      INTEGER,PARAMETER :: " + mx + " = " + std::to_string(std::max(v, 1)) + ", NN" + nm + "= " +
            std::to_string(v) + "\n";
    ++v;
  }
  text += "      ! Scalar Array Dimension\n      INTEGER,PARAMETER :: KRANS   =         0\n";
  module_dimension::BuildSizes s;
  EXPECT_EQ(module_dimension::parse_sizes(text, s), "");
  EXPECT_EQ(s.nn[0], 0);
  EXPECT_EQ(s.mx[0], 1);
  EXPECT_EQ(s.nn[11], 11);
  EXPECT_EQ(s.nn[20], 20);

  struct Bad {
    std::string from, to, fault;
  } bad[] = {
      {", NNRANS= 11", "", "lack of data : NNRANS"},
      {", NNRANS= 11", ", NNRANS= x1", "bad value of NNRANS: X1"},
      {", NNRANS= 11", ", NNRANS= -1", "NNRANS must be >= 0"},
      {"MXCV = 6", "MXCV = 5", "MXCV must be >= NNCV"},
      {", NNRANS= 11", ", NNRANS= 99999999999", "bad value of NNRANS: 99999999999"},
  };
  for (const Bad& b : bad) {
    std::string t = text;
    t.replace(t.find(b.from), b.from.size(), b.to);
    EXPECT_EQ(module_dimension::parse_sizes(t, s), b.fault) << b.to;
  }
}

}  // namespace
