// The readers of the vector viewers' own inputs, the element neighbour file
// and the sample file: what they keep, and the assertion that each broken
// file stops with.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/tool_run.hpp"
#include "tamrix/expect_assertion.hpp"
#include "viewers/base/neighbor_file.hpp"
#include "viewers/cube_mesh.hpp"
#include "viewers/vector/sample_file.hpp"

namespace {

// Writes small text files into a work directory, reads them back against the six-element cube, and
// compares the tables or the assertion reached. The cube supplies the element count that bounds
// the ids in both formats, so a reader needs the elements before its own file. Good files are
// checked field by field. Broken ones sit in a table of closures, each making a fresh output
// table, so one case cannot affect the next.
const TetrahedronTable Cube = cube_mesh::Elements();

TEST(VectorFiles, NeighboursAndSamplesReadBackAsWritten) {
  const tool_run::WorkDir files;
  ElementNeighborTable<4> neighbors;
  ReadElementNeighborFile(files.Write("cube.nbr", cube_mesh::NeighborFile()).c_str(), Cube,
                          &neighbors);
  const auto expected = cube_mesh::Neighbors();
  EXPECT_EQ(neighbors.Element_neighborIds,
            (std::vector<std::array<std::int32_t, 4>>(expected.begin(), expected.end())));

  // Any L's are kept as they stand; a sample in no element is kept too.
  SampleGroup samples;
  // A record is the sample's index, its three coordinates, its element and four L's. The last
  // one's L's sum to 8, which shows that the reader neither checks nor rescales them.
  ReadSampleFile(files.Write("s", "3\n0 0.5 0.5 0.5 5 0.25 0.25 0.25 0.25\n"
                                  "1 2 2 2 -1 0 0 0 0\n"
                                  "2 0 0 0 0 1.5 -0.5 7 0\n")
                     .c_str(),
                 Cube, &samples);
  ASSERT_EQ(samples.NSamples, 3);
  EXPECT_EQ(samples.Sample_coord[1], (Coord3{2, 2, 2}));
  EXPECT_EQ(samples.Sample_elementId, (std::vector<std::int32_t>{5, -1, 0}));
  EXPECT_EQ(samples.Sample_L[0], (Barycentric{0.25, 0.25, 0.25, 0.25}));
  EXPECT_EQ(samples.Sample_L[2], (Barycentric{1.5, -0.5, 7, 0}));
}

TEST(VectorFiles, BrokenFilesStopWithTheirAssertion) {
  const tool_run::WorkDir files;
  const auto neighbor = [&](const std::string& text) {
    // The text is captured by copy because the closure runs after the argument, often a temporary,
    // is gone; files outlives the closures and can be taken by reference.
    return [&files, text] {
      ElementNeighborTable<4> t;
      ReadElementNeighborFile(files.Write("n", text).c_str(), Cube, &t);
    };
  };
  const auto sample = [&](const std::string& text) {
    return [&files, text] {
      SampleGroup s;
      ReadSampleFile(files.Write("s", text).c_str(), Cube, &s);
    };
  };
  const std::string cube = cube_mesh::NeighborFile();
  const char* inRange = "0 <= neighborId || neighborId == -1";
  // Each row breaks one rule and names the assertion that must catch it. A record cut short is
  // caught by the index check, the same as a wrong index. Files with a bad value in the first
  // record can leave out the rest, since reading stops there. Ids are tried just outside their
  // range: -2 below the permitted -1, and 6 where the last element is 5.
  const struct {
    const char* what;
    std::function<void()> read;
    const char* assertion;
  } cases[] = {
      {"neighbours before elements", [&files] { ElementNeighborTable<4> t;
         ReadElementNeighborFile(files.Write("n", "0\n").c_str(), TetrahedronTable{}, &t); },
       "0 < NElements"},
      {"neighbour file missing", [&files] { ElementNeighborTable<4> t;
         ReadElementNeighborFile(files.Path("missing").c_str(), Cube, &t); }, "fp != NULL"},
      {"neighbour count off", neighbor("5" + cube.substr(1)), "count == NElements"},
      {"neighbour index off", neighbor("6\n1 -1 1 -1 -1\n"), "elementId == iElement"},
      {"neighbour record cut short", neighbor(cube.substr(0, cube.find("\n5 ") + 6)),
       "elementId == iElement"},
      {"neighbour -2", neighbor("6\n0 -1 -2 -1 -1\n"), inRange},
      {"neighbour NElements", neighbor("6\n0 -1 6 -1 -1\n"), "neighborId < NElements"},
      {"samples before elements", [&files] { SampleGroup s;
         ReadSampleFile(files.Write("s", "1\n").c_str(), TetrahedronTable{}, &s); },
       "0 < NElements"},
      {"samples read twice", [&files] { SampleGroup s; s.NSamples = 1;
         // A count already set stands for an earlier read; the reader takes an empty group and
         // does not append.
         ReadSampleFile(files.Write("s", "1\n").c_str(), Cube, &s); }, "NSamples == 0"},
      {"sample file missing", [&files] { SampleGroup s;
         ReadSampleFile(files.Path("missing").c_str(), Cube, &s); }, "fp != NULL"},
      {"sample count 0", sample("0\n"), "0 < NSamples"},
      {"sample count over the capacity", sample("1000001\n"), "NSamples <= MAX_SAMPLES"},
      {"sample index off", sample("2\n0 0 0 0 0 1 0 0 0\n0 0 0 0 0 1 0 0 0\n"),
       "sampleId == iSample"},
      {"fewer samples than announced", sample("2\n0 0 0 0 0 1 0 0 0\n"), "sampleId == iSample"},
      {"sample record cut short", sample("1\n0 0 0 0 0 1 0 0\n"), "sampleId == iSample"},
      {"element -2", sample("1\n0 0 0 0 -2 1 0 0 0\n"), "0 <= elementId || elementId == -1"},
      {"element NElements", sample("1\n0 0 0 0 6 1 0 0 0\n"), "elementId < NElements"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The reader runs here, inside the macro; building the table has only stored the closures.
    EXPECT_ASSERTION(c.read(), c.assertion);
  }
}

}  // namespace
