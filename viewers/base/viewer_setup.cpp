/*
 * Holds the start-up steps and small helpers common to the viewers. SetView fits the view to the
 * box of the nodes, and SetScalarRange finds the limits that ContourGrade later uses to scale a
 * value.
 */
#include "viewer_setup.hpp"

#include <cstdio>
#include <cstdlib>

#include "mesh_geometry.hpp"
#include "viskor/lib/viskor_graphics.hpp"
#include "viskor/lib/viskor_gui_windows.hpp"
#include "viskor/lib/viskor_utility3d.hpp"

void CheckArgumentCount(int argc, int nFiles, const char* usage) {
  // argc also counts the program name, so two files need argc 3.
  if (argc == nFiles + 1) return;
  std::fputs(usage, stderr);
  std::exit(1);
}

void SetView(const NodeTable& nodes) {
  const NodeBox box = BoxOf(nodes);
  Viskor_SetViewSize(box.R);
  Viskor_SetViewCenter(box.Q[0], box.Q[1], box.Q[2]);
}

void SetScalarRange(const std::vector<double>& Node_scalar, double* MinRange_OUT,
                    double* MaxRange_OUT) {
  // Reads element 0 at once, so the vector must not be empty.
  double lo = Node_scalar[0], hi = Node_scalar[0];
  for (const double s : Node_scalar) {
    if (s < lo) lo = s;
    if (s > hi) hi = s;
  }
  *MinRange_OUT = lo;
  *MaxRange_OUT = hi;
}

double ContourGrade(double value, double MinRange, double MaxRange) {
  // Equal limits would divide by zero. Otherwise a range of 2 to 6 puts 3 at 0.25, and a value
  // outside the range lands outside 0 to 1.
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
