/*
 * Prints both lines under a fixed heading and returns, leaving the caller to stop.
 */
#include "data_error.hpp"

#include <cstdio>

void ReportDataError(const std::string& itemLine, const std::string& boundLine) {
  std::fprintf(stderr, "### error : data error\n%s\n%s\n", itemLine.c_str(), boundLine.c_str());
}
