// A value from a panel that a step cannot use: "### error : data error",
// then a line naming the item and its value and a line giving its bound, on
// standard error. The step that finds it does nothing further.
#pragma once

#include <string>

void ReportDataError(const std::string& itemLine, const std::string& boundLine);
