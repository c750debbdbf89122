// The graph and partition files of the partitioner, in the graph-file
// layout of the partitioning library: a header line "n m [fmt [ncon]]",
// then one line a vertex with its weights and 1-based neighbours; "%" lines
// are comments. Indices here are 0-based.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace module_partition {

struct Graph {
  std::int32_t nvtxs = 0;
  std::int32_t nedges = 0;  // each edge twice
  std::int32_t ncon = 1;    // vertex weights per vertex
  std::vector<std::int32_t> xadj, adjncy, vwgt, adjwgt;
};

// Reads the graph file `name`; wgtflag := 1 for edge weights plus 2 for
// vertex weights. A file that cannot be opened, of an unknown format, with
// a neighbour outside the graph or a wrong edge count: its message block on
// the console, then a stop (status 1). An empty file gives a graph of no
// vertex.
void ReadGraph(Graph& graph, const std::string& name, int& wgtflag);

// Writes "name.part.nparts": part[i] on line i + 1. A file that cannot be
// written stops the program (status 1) after its message.
void write_partition(const std::string& name, const std::vector<std::int32_t>& part, std::int32_t n,
                     std::int32_t nparts);

// Reads the graph file name (at most 60 characters up to its first blank of
// the 80-character field), partitions it into nparts parts with the k-way
// method of the partitioning library, writes the partition file and prints
// the graph, the edge cut, the balance of every constraint and the times.
// Fewer than two parts or an empty graph: its line and a stop (status 1).
void PartitionGraphFile(std::string_view name, std::int32_t nparts);

}  // namespace module_partition
