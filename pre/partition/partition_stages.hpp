// The work steps of the partitioning stage, in the order part runs them.
// They read and fill the stage's module data (module_partition.hpp); none
// has an error flag: a failure prints its lines and stops the program
// (status 1).
#pragma once

#include <cstdint>
#include <string>

#include "pre/grid_arrays.hpp"

// The partitioner's view of the serial grid. Reads NCELL, NVRTX, lvcell,
// the boundary domains' vertex blocks and kind codes; sets INODTOT,
// ICELTOT, NODE_ID (0), ICELTYP and the boundary-vertex counts and lists.
void DATA(std::int32_t NCELL, std::int32_t NVRTX, const pre::iarr2& lvcell);

// The graph of the grid vertices and edges as the graph file MTSFIL.
// Reads NEDGE, LVEDGE, INODTOT.
void write_metis_graph(std::int32_t MEDGE, std::int32_t NEDGE, const pre::iarr2& LVEDGE);

// Writes the graph file, partitions it into NPE parts through the graph
// and partition files, reads the owner of every vertex back into
// NODE_ID(:, 2) and sets NPART and the per-CPU name and count tables.
void PARASET(std::int32_t MEDGE, std::int32_t NEDGE, const pre::iarr2& LVEDGE);

// PARASET's reading of the partition file: the owner (part + 1) of every
// vertex into NODE_ID(:, 2) and NPART. Every value must be a part of
// 0..NPE-1, the file must end after INODTOT values and every part must own
// a vertex; else its lines and a stop (status 1).
void read_partition_file(const std::string& file, std::int32_t NPE);

// The periodic and touch-inlet face connections of the serial face lists.
// Reads NFACE, the pair counts IBCCYC and IBCTCI, lbface, lcface, lvface
// and the domains' kind codes; sets isufCYCLtot, isufPAIRtot, CYC_VRTX,
// CYC_CELL, TCI_VRTX, TCI_CELL, CYC_PAIRVRTX, NCYCPAIR, TCI_TRIVRTX, NTCITRI.
void make_cyclic_conn(std::int32_t NFACE, std::int32_t IBCCYC, std::int32_t IBCTCI, const pre::iarr2& lbface,
                      const pre::iarr2& lcface, const pre::iarr2& lvface);

// Each CPU's local nodes, cells, neighbours and import and export lists,
// written as its work and comm files. Reads NPART, INODTOT, ICELTOT,
// NODE_ID(:, 2), ICELTYP, lvcell, the cyclic face lists, FNAME_WORK,
// FNAME_COMM; sets NODE_ID(:, 1), NCVIN_H, LOCAL_CELL_IDX, LOCAL_CELL,
// NEIBPEtot, NEIBPE, NEIBPE_POS, TOTAL_NODE_IDX, GLOBAL_NODE_ID.
void COMM(std::int32_t MCELL, const pre::iarr2& lvcell);

// Every CPU's HPC mesh file (its vertices, cells in local vertex numbers
// and cell materials) and HPC BC file (each boundary domain's vertices of
// the CPU, the two sides of a periodic domain apart), with the periodic
// checks; sets NVRTX_H, NCV_H, NCELL_H, NFACE_H, NCELB_H, NEDGE_H,
// NBCTOT_H and CUT_FACES. Every failure stops (status 1).
void OUTPUT(const pre::GridCounts& c, const pre::GridArrays& g);

// CPU cpu's mesh and BC files read back into g.cord, g.lvcell, g.lacell
// and the boundary-domain vertex blocks in the CPU's local numbering, the
// periodic sides paired again by position; every count read is checked
// against the sizes of s and the count tables first. Every failure stops
// (status 1).
void read_hpc_grid(std::int32_t cpu, const pre::GridSizes& s, pre::GridArrays& g);

// Periodic domain t's side B (the n vertices at b) rewritten so that entry
// i is the partner of side A's entry i (at a): the first side-B vertex, in
// list order, whose two coordinates across the domain's axis lie within a
// squared distance of 1e-13 of those of a[i] shifted by the domain's
// offsets. A side-A vertex without one, or an axis other than x, y, z,
// stops (status 1).
void pair_periodic_sides(std::int32_t t, const pre::rarr2& cord, std::int32_t* a, std::int32_t* b, std::int64_t n);

// The boundary faces of CPU cpu's piece that lie on the cut to another CPU
// lose any boundary domain (g.lbface(1, ·) := 0). Reads CUT_FACES, c.NFACE,
// c.NCELL, g.lvface, g.lcface.
void clear_cut_faces(std::int32_t cpu, const pre::GridCounts& c, pre::GridArrays& g);

// Every CPU's comm file rewritten in the CPU's geometry order ("reod") and
// its "wall_hpc" written from the serial "distance".
void re_comm();

// What part runs after COMM: every CPU's mesh and boundary files, the test
// of every CPU's part through the list and metric stages with its geometry
// and size files, and the reordered comm files. ierr 1 after a per-CPU
// stage's failure.
void part_cpu_stages(const pre::GridSizes& s, pre::GridCounts& c, pre::GridArrays& g, double dump_time, int& ierr);
