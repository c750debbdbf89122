// The converter settings: filled once from the command line, read by every
// later stage and never changed after.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/farray.hpp"
#include "runtime/fstr.hpp"

namespace viz {

struct ConverterSettings {
  runtime::fstr<80> grid_name;        // -g
  runtime::fstr<32> out_name;         // -o
  runtime::fstr<2> grid_key = "FV";   // -gf: "FV", "ST", "GB", "SY", "GF"
  runtime::fstr<2> result_key = "FF"; // -rf: "FF", "AA", "SY", "GF"
  runtime::fstr<80> hpc_prefix = "hpc";  // -d
  runtime::fstr<80> mesh_name;        // -mg
  runtime::fstr<80> bc_name;          // -mb
  runtime::fstr<80> cpu_result_name;  // -mr
  runtime::fstr<80> result_name;      // -r
  std::int32_t num_cpu = 1;           // -m, -s
  runtime::fstr<10> part_text;        // -m: the text of N, suffix of the partition file name
  bool mp_run = false;                // -m on, -s off
  bool cpu_pick = false;              // -p on, -a off
  std::int32_t pick_first = 0;        // -p: positions in the argument table
  std::int32_t pick_last = 0;
  bool no_result = false;             // -nr
  bool cpu_id_var = false;            // -pv
  bool av_on = false;                 // -av
  std::int32_t av_bins = 1;           // at least 1
  runtime::fstr<80> av_name;
  std::int32_t wall_mode = -1;        // -1 none, 0 -wdf, 2 -cyl
  runtime::fstr<80> wdf_name;
  char cyl_axis = ' ';
  float cyl_a = 0.0f, cyl_b = 0.0f, cyl_radius = 0.0f;
  float wall_scale = 0.0f;            // -wdf r, or the last number of -cyl
  float yplus_scale = 1.0f;           // -yp
  float uplus_scale = 1.0f;           // -up
  bool log_bins = false;              // -led

  // (0:num_cpu-1): -1 selected, 0 not.
  runtime::farray<std::int32_t, 1> cpu_selected;
  std::int32_t num_selected = 0;
};

// The settings of this run.
inline ConverterSettings settings;

// The most CPUs a run can name: per-CPU directories carry the CPU number in
// four digits.
inline constexpr std::int32_t max_cpus = 10000;

}  // namespace viz
