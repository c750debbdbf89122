// Process context of a run: one process, rank 0. The solver's start-up
// sets it; the error stop and the control-file drivers read it.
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
