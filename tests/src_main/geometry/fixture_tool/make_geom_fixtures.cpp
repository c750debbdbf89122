// Writes the geometry fixtures of the end-to-end cases and the example:
//   make_geom_fixtures SOURCE_TREE
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "src_main/geometry/fixture_files.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_geom_fixtures SOURCE_TREE\n");
    return 1;
  }
  for (const geom_fixture::FixtureFile& f : geom_fixture::fixture_files()) {
    const std::filesystem::path p = std::filesystem::path(argv[1]) / f.path;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
    // Closing before the test brings a failed flush into the stream state, so a disk that fills up
    // is reported too. A fixture without bytes also counts as a failure. Files written before a
    // failure stay in the tree.
    out.close();
    if (!out || f.bytes.empty()) {
      std::fprintf(stderr, "cannot write %s\n", p.c_str());
      return 1;
    }
  }
  return 0;
}
