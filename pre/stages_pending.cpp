// Stages still to be built: the grid input and the list, metric,
// wall-distance, output and partitioning stages. Until a stage has its own
// file, its entry here does nothing and sets no flag; the stage's own file
// replaces its entry.
#include "pre/stages.hpp"

// With an empty body the counts, lists and final flag come back as the caller passed them: a flag
// that held 0 still reads 0. Nothing here reads the parameters, so they have no names. A stage
// that gets its own file must lose its definition here in the same step, since two non-inline
// definitions of one signature do not link.
void list_face(const int&, const int&, const int&, const int&, const int&, const iarr2&, int&, int&, int&,
               iarr2&, iarr2&, iarr2&, iarr1&, iarr2&, int&) {}

// The pair count after the writable lists keeps its incoming value, so it reads as "no pairs" only
// if the caller zeroed it.
void list_facepr(const int&, const int&, const int&, const int&, const int&, const int&, const iarr2&,
                 const iarr2&, iarr2&, iarr2&, int&, int&) {}

void list_facebc(const int&, const int&, const int&, const int&, const int&, const int&, const iarr2&,
                 const iarr2&, const iarr1&, iarr2&) {}

// No face is split, so the three int& counts stay at their entry values.
void list_facein(const int&, const int&, const int&, const int&, const int&, const int&, const iarr1&,
                 const iarr2&, int&, int&, int&, iarr2&, iarr2&, iarr2&, iarr2&, iarr2&, iarr2&, iarr1&,
                 iarr2&, int&) {}

void LIST_EDGE(const int&, const int&, const int&, const int&, const int&, const int&, const int&, const int&,
               const iarr2&, const iarr2&, const iarr2&, const iarr2&, const iarr1&, const iarr2&, int&, iarr2&,
               iarr2&, int&) {}

void list_facechk(const int&, const int&, const int&, const int&, const int&, const int&, const iarr2&,
                  const iarr2&, const iarr2&, const iarr1&, int&) {}

// The lists are const, so a result could leave through the last int& alone.
void bc_check(const int&, const int&, const int&, const int&, const int&, const iarr2&, const iarr2&,
              const iarr2&, const iarr1&, int&) {}

void list_solid(const int&, const int&, const int&, iarr1&, int&) {}

void list_fluid(const int&, const int&, const int&, const int&, const int&, const int&, const int&,
                const iarr2&, const iarr2&, const iarr1&, int&) {}

void metric_admin(const int&, const int&, const int&, const int&, const int&, const int&, const int&,
                  const int&, int&, int&, const int&, int&, int&, int&, int&, iarr2&, iarr2&, iarr2&, iarr1&,
                  rarr2&, rarr2&, rarr1&, rarr2&, rarr2&, iarr2&, iarr2&, iarr1&, iarr1&, iarr1&, iarr2&,
                  iarr1&, rarr2&, rarr2&, rarr1&, rarr2&, const double&, const double&, int&, const int&) {}

void list_pair(const int&, const int&, const int&, const int&, const iarr2&, const rarr2&, int&) {}

void list_touch_inlet(const int&, const int&, const int&, const int&, const int&, const iarr2&, const iarr1&,
                      const iarr1&, const rarr2&, iarr1&) {}

// The six int& totals are not even zeroed: a caller that reads them afterwards sees its own
// earlier values.
void count_bc_faces(const int&, const int&, const iarr1&, int&, int&, int&, int&, int&, int&) {}

// The int& in second place is the only writable argument; it reads 1 afterwards only if the caller
// had already put 1 there.
void list_wall_distance(const int&, int&, const int&, const int&, const int&, const int&, const int&,
                        const int&, const int&, const iarr1&, const iarr1&, const rarr2&, const rarr2&,
                        const rarr2&) {}

void list_output_geom(const int&, const int&, const int&, const int&, const int&, const int&, const int&,
                      const int&, const int&, const int&, const int&, const int&, const int&, const int&,
                      const int&, const int&, int&, iarr1&, iarr2&, iarr1&, iarr1&, iarr1&, rarr2&, rarr2&,
                      rarr1&, rarr2&) {}

// The 23 arguments match the 21 counts plus NCPU and mode. No file is opened, so a dimension file
// already on disk stays as it is.
void write_dimen(const int&, const int&, const int&, const int&, const int&, const int&, const int&,
                 const int&, const int&, const int&, const int&, const int&, const int&, const int&, const int&,
                 const int&, const int&, const int&, const int&, const int&, const int&, const int&,
                 const int&) {}

// The counts and arrays keep the values they came with, and no CPU's files appear.
void part(const int&, const int&, const int&, const int&, const int&, int&, int&, int&, int&, int&, int&, int&,
          int&, int&, int&, int&, int&, int&, int&, int&, iarr2&, iarr2&, iarr2&, iarr2&, iarr1&, iarr2&,
          iarr2&, iarr2&, iarr2&, iarr2&, iarr1&, iarr1&, iarr1&, iarr1&, rarr2&, rarr2&, rarr1&, rarr2&,
          rarr2&, rarr2&, rarr2&, rarr1&, rarr2&, const double&, int&) {}

// The 21 arguments are both source and result, so each count passes through: 500 in, 500 out.
void hpc_dimen_max(int&, int&, int&, int&, int&, int&, int&, int&, int&, int&, int&, int&, int&, int&, int&,
                   int&, int&, int&, int&, int&, int&) {}
