#include "mesh_file_writers.hpp"

void WriteNodeFile(const char* fileName, const NodeTable& nodes, RealForm form) {
  ViewerTextOutput out(fileName);
  out.Print("%d\n", nodes.NNodes);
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

void WriteIntegerRecord(ViewerTextOutput* out, std::int32_t index,
                        std::span<const std::int32_t> items, RecordEnd end) {
  out->Print("%d", index);
  for (const std::int32_t item : items) out->Print(" %d", item);
  out->Print(end == RecordEnd::Plain ? "\n" : " \n");
}
