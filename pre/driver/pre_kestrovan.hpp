// The preprocessor's main program.
#pragma once

// Starts the processor clock, prints the banner, runs the control-file
// pass and the stage driver, and prints the run time and the closing lines.
// Returns 0 after a normal end; a failure of the stage driver ends with
// "(pre_KESTROVAN)", the abnormal-end line and stop code 9999; a failed
// control-file pass stops inside the pass (status 1).
int pre_KESTROVAN();
