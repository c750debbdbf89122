// The error stop: the one way in which a solver routine or a control-file
// reader ends the run.
#pragma once

#include <string_view>

// Writes "STOP Subroutine name: " and the name on the error unit; then
// code 1 stops with 9999, code 0 ends normally, any other code writes
// "STOP ERROR CODE NO.= " with the code and the rank and ends with status 1.
[[noreturn]] void error_stop(int code, std::string_view name);
