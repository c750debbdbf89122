// Process context of a solver run: one process, rank 0.
#pragma once

namespace parallel_context {

inline int NPE = 1;
inline int my_rank = 0;
inline int root = 0;

// Gives the context its single-process values.
inline void hpc_init_serial() {
  NPE = 1;
  my_rank = 0;
  root = 0;
}

}  // namespace parallel_context
