// The wall distance of every control volume, with the file "distance" that
// keeps it between runs and the console question before computing it again.
#pragma once

#include "src_main/geometry/geometry.hpp"
#include "src_main/geometry/metrics.hpp"
#include "src_main/geometry/wall_faces.hpp"

// Reads: g; the wall faces w; the boundary module's domains; NBCWAL_L;
// turb_model and the fluid groups' WALL_DISTANCE; "distance" and the console.
// Sets: m.BC_DISTANCE(j) = |(CVCENT(P) - SFCENT(f)) . n(f)| for every
// position j (face f, its control volume P), 1.0 elsewhere; the working
// NBCWAL (the number of wall positions, which must equal NBCWAL_L, else the
// error stop "METR_KSTRV"); m.DISALL and m.WALL_NEAREST over 1..NCV: 1e25
// and 0, then for every control volume of a fluid with the WALL_DISTANCE
// option (every fluid under "SLES") the distance to the plane of the nearest
// wall face by centre distance, |(CVCENT(P) - SFCENT(W)) . n(W)|, and that
// face's position. Without wall faces nothing more; with an existing
// "distance" the question decides: "n" reads the file, "y" computes and
// writes it.
void wall_distance(const solver::Geometry& g, const solver::WallFaces& w, solver::Metrics& m);
