// What every viewer's Viskor_SetUp shares: the argument count, the view
// fitted to the mesh, the colour range of the node values, the registration
// of the redraw and the 3-D modes, the head of the panel, and the UpdateModel
// and Exit buttons.
#pragma once

#include <cstdint>
#include <vector>

#include "mesh_files.hpp"
#include "viskor/lib/viskor_uims.hpp"

// Unless argc is nFiles + 1: the usage text on standard error, exit status 1.
void CheckArgumentCount(int argc, int nFiles, const char* usage);

// View size = half the bounding box's diagonal, view centre = its centre.
void SetView(const NodeTable& nodes);
// The smallest and largest node value, both from node 0 on.
void SetScalarRange(const std::vector<double>& Node_scalar, double* MinRange_OUT,
                    double* MaxRange_OUT);
// (value - MinRange) / (MaxRange - MinRange); 0 when the range is empty.
double ContourGrade(double value, double MinRange, double MaxRange);

// Redraw callback, the 3-D modes on every drag with no handler of their
// own, then the panel "model": the mode choice and a comment labelled with
// the heading. The viewer's own properties follow.
void RegisterViewer(Viskor_CallbackType redrawView, const char* heading);

// Redraws the view at once.
void UpdateModel();
// Ends the program with status 0.
void Exit();
