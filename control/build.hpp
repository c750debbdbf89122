// Which program the readers run in: the solver or the preprocessor. The
// preprocessor runs an earlier build of the same readers; where the two
// differ, the readers test this switch.
#pragma once

namespace control {

enum class Build { solver, pre };

Build build();
void set_build(Build b);
inline bool pre_build() { return build() == Build::pre; }

}  // namespace control
