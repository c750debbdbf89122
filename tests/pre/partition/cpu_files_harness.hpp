// The partitioning stage past COMM on a fixture grid: the serial pass up to
// its geometry files as pre_main leaves it, the grid's boundary names, a
// hand-written partition fed past the partition call, and readers of the
// per-CPU files.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "pre/grid/grid_regions.hpp"
#include "pre/output/output.hpp"
#include "pre/output/output_harness.hpp"
#include "pre/partition/partition_fixture.hpp"

namespace testing_pre {

class CpuFilesTest : public PartitionTest {
 protected:
  void TearDown() override {
    pre::wall_distances = pre::WallDistances{};
    PartitionTest::TearDown();
  }

  // One grid boundary name per domain (its NAME) and, for a periodic
  // domain, a second for its side B (NAME2 = NAME + "B"), the sides lying
  // across the axis of the domain's name.
  static void name_regions() {
    using namespace module_boundary;
    std::vector<std::string> names;
    pre::bnd_domain_region.allocate(NBCDOM, 2);
    pre::bnd_domain_region.fill(-1);
    for (std::int32_t t = 1; t <= NBCDOM; ++t) {
      names.emplace_back(bc_name(t, 1).trim());
      pre::bnd_domain_region(t, 1) = static_cast<std::int32_t>(names.size());
      if (bc_kind_table(0, t) != kind_periodic) continue;
      bc_name(t, 2) = names.back() + "B";
      bc_axis(t) = names.back().substr(0, 1);
      names.emplace_back(bc_name(t, 2).trim());
      pre::bnd_domain_region(t, 2) = static_cast<std::int32_t>(names.size());
    }
    pre::bnd_region_count = static_cast<std::int32_t>(names.size());
    pre::bnd_region_name.allocate(pre::bnd_region_count);
    for (std::size_t r = 0; r < names.size(); ++r) pre::bnd_region_name(static_cast<std::int64_t>(r + 1)) = names[r];
  }

  // The serial pass as pre_main runs it before part: lists, metrics,
  // pairs and counts, wall distance, "geom", "MAT_CVG" and "distance".
  // Keeps the serial volumes and wall distances by vertex.
  void serial_pass(const FixtureGrid& f) {
    install(f);
    name_regions();
    ASSERT_EQ(run_metrics(), 0) << err();
    ::list_touch_inlet(s, c, g);
    ::count_bc_faces(s, c, g);
    int written = 0;
    ::list_wall_distance(s, c, g, 0, written);
    serial_distance = pre::wall_distances.DISALL;
    serial_volume.assign(static_cast<std::size_t>(c.NCV) + 1, 0.0);
    for (std::int32_t v = 1; v <= c.NCV; ++v) serial_volume[static_cast<std::size_t>(v)] = g.CVVOLM(v);
    ::list_output_geom(s, c, g, 0, written);
  }

  // DATA, PARASET, then the owner of every vertex from a partition file
  // written by hand (part_of(x) the part of the vertex at x), then
  // make_cyclic_conn and COMM.
  void hand_partition(int npe, const std::function<int(const std::array<double, 3>&)>& part_of) {
    hpc(npe);
    DATA(c.NCELL, c.NVRTX, g.lvcell);
    PARASET(s.MEDGE, c.NEDGE, g.LVEDGE);
    {
      std::ofstream part("hand.part");
      for (std::int32_t v = 1; v <= c.NVRTX; ++v) part << part_of({g.cord(1, v), g.cord(2, v), g.cord(3, v)}) << "\n";
    }
    read_partition_file("hand.part", npe);
    if (module_partition::NBVCYC >= 1 || module_partition::NBVTCI >= 1)
      make_cyclic_conn(c.NFACE, c.npair_periodic, c.npair_touch, g.lbface, g.lcface, g.lvface);
    COMM(s.MCELL, g.lvcell);
  }

  // The geometry file of a CPU: each vertex control volume's old (local)
  // number and volume, in the file's order.
  struct CpuVolumes {
    std::vector<std::int32_t> old;
    std::vector<double> volume;
  };
  static CpuVolumes cpu_volumes(int cpu) {
    const std::vector<Record> r = read_records(dir(cpu) + "/geom_hpc");
    CpuVolumes out;
    const std::int32_t nmat = ints(r.at(0)).at(0);
    for (std::int32_t m = 0; m < nmat; ++m) {
      const std::size_t first = 6 + 14 * static_cast<std::size_t>(m);
      for (const std::int32_t v : ints(r.at(first + 1))) out.old.push_back(v);
      for (const double v : reals(r.at(first + 3))) out.volume.push_back(v);
    }
    return out;
  }

  std::vector<double> serial_distance;  // (NCV) by vertex - 1
  std::vector<double> serial_volume;    // (0:NCV) by vertex
};

}  // namespace testing_pre
