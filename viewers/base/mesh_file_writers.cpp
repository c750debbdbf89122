/*
 * Turns mesh tables into count-led text through a ViewerTextOutput. The coordinate writers open,
 * fill and close their own output and format through Print, while WriteIntegerRecord assembles one
 * line by hand and leaves opening and closing to its caller.
 */
#include "mesh_file_writers.hpp"

#include <charconv>
#include <string>

void WriteNodeFile(const char* fileName, const NodeTable& nodes, RealForm form) {
  ViewerTextOutput out(fileName);
  out.Print("%d\n", nodes.NNodes);
  // The loop runs to NNodes, not to the vector's size, so Node_coord must hold at least NNodes
  // entries.
  for (std::int32_t i = 0; i < nodes.NNodes; ++i) {
    const Coord3& p = nodes.Node_coord[static_cast<std::size_t>(i)];
    if (form == RealForm::Fixed)
      out.Print("%d %f %f %f\n", i, p[0], p[1], p[2]);
    else
      out.Print("%d %le %le %le\n", i, p[0], p[1], p[2]);
  }
  out.Close();
}

void WriteWireframeFile(const char* fileName, const WireframeTable& wireframes) {
  ViewerTextOutput out(fileName);
  out.Print("%d\n", wireframes.NWireframes);
  for (std::int32_t i = 0; i < wireframes.NWireframes; ++i) {
    const Coord3& a = wireframes.Wireframe_coord0[static_cast<std::size_t>(i)];
    const Coord3& b = wireframes.Wireframe_coord1[static_cast<std::size_t>(i)];
    out.Print("%d %f %f %f %f %f %f\n", i, a[0], a[1], a[2], b[0], b[1], b[2]);
  }
  out.Close();
}

// The record as "%d" of the index and " %d" of each item, made in one
// buffer: large meshes write millions of them.
void WriteIntegerRecord(ViewerTextOutput* out, std::int32_t index,
                        std::span<const std::int32_t> items, RecordEnd end) {
  char line[16];
  std::string record;
  // A 32-bit integer takes at most 11 characters with its sign, 12 with a blank: four items
  // reserve 12 * 5 + 2 = 62, enough for the longest record.
  record.reserve(12 * (items.size() + 1) + 2);
  record.append(line, std::to_chars(line, line + sizeof line, index).ptr);
  for (const std::int32_t item : items) {
    record += ' ';
    record.append(line, std::to_chars(line, line + sizeof line, item).ptr);
  }
  record += end == RecordEnd::Plain ? "\n" : " \n";
  out->Write(record);
}
