// The writers of the viewers' text files: the count on the first line, then
// one record a line, led by its 0-based index. Integer records come in two
// forms: items joined by blanks ("%d %d %d %d\n"), or each item followed by
// a blank ("%d %d %d %d \n"); readers take both.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "mesh_files.hpp"
#include "text_output.hpp"

// Coordinates as "%f" or as "%le".
enum class RealForm { Fixed, Exponent };
// A record, or a count line, that ends "%d\n" or "%d \n".
enum class RecordEnd { Plain, Blank };

// "%d\n", then "%d %f %f %f\n" (or "%d %le %le %le\n") per node.
void WriteNodeFile(const char* fileName, const NodeTable& nodes, RealForm form);
// "%d\n", then "%d %f %f %f %f %f %f\n": index, first end, second end.
void WriteWireframeFile(const char* fileName, const WireframeTable& wireframes);

void WriteIntegerRecord(ViewerTextOutput* out, std::int32_t index,
                        std::span<const std::int32_t> items, RecordEnd end);

// The count, then record i as i and its items: element, neighbour, side and
// source files.
template <std::size_t N>
void WriteIntegerFile(const char* fileName, const std::vector<std::array<std::int32_t, N>>& records,
                      RecordEnd recordEnd, RecordEnd countEnd = RecordEnd::Plain) {
  ViewerTextOutput out(fileName);
  out.Print(countEnd == RecordEnd::Plain ? "%zu\n" : "%zu \n", records.size());
  for (std::size_t i = 0; i < records.size(); ++i)
    WriteIntegerRecord(&out, static_cast<std::int32_t>(i), records[i], recordEnd);
  out.Close();
}
