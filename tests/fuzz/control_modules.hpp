// The control-file modules back to their state at program start, so that
// one process can run the control-file pass once per input.
#pragma once

namespace fuzz {

void reset_control_modules();

}  // namespace fuzz
