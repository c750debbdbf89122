#include "viewer_setup.hpp"

#include <cstdio>
#include <cstdlib>

#include "mesh_geometry.hpp"
#include "viskor/lib/viskor_graphics.hpp"
#include "viskor/lib/viskor_gui_windows.hpp"
#include "viskor/lib/viskor_utility3d.hpp"

void CheckArgumentCount(int argc, int nFiles, const char* usage) {
  if (argc == nFiles + 1) return;
  std::fputs(usage, stderr);
  std::exit(1);
}

void SetView(const NodeTable& nodes) {
  double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
  Mesh_getRange(nodes, &x0, &y0, &z0, &x1, &y1, &z1);
  Viskor_SetViewSize(0.5 * Distance(x0, y0, z0, x1, y1, z1));
  Viskor_SetViewCenter(0.5 * (x0 + x1), 0.5 * (y0 + y1), 0.5 * (z0 + z1));
}

void SetScalarRange(const std::vector<double>& Node_scalar, double* MinRange_OUT,
                    double* MaxRange_OUT) {
  double lo = Node_scalar[0], hi = Node_scalar[0];
  for (const double s : Node_scalar) {
    if (s < lo) lo = s;
    if (s > hi) hi = s;
  }
  *MinRange_OUT = lo;
  *MaxRange_OUT = hi;
}

double ContourGrade(double value, double MinRange, double MaxRange) {
  if (MaxRange == MinRange) return 0.0;
  return (value - MinRange) / (MaxRange - MinRange);
}

void RegisterViewer(Viskor_CallbackType redrawView, const char* heading) {
  Viskor_SetViewRedrawCallback(redrawView);
  Viskor_SetDefaultCallbackInMode3D(nullptr);
  Viskor_EnableDragInMode3D();
  Viskor_AddGroup("model");
  Viskor_SetPanelInMode3D();
  Viskor_AddComment();
  Viskor_SetLabel(heading);
}

void UpdateModel() { Viskor_DrawView(); }

void Exit() { std::exit(0); }
