/*
 * Ends a tool on a wrong argument count, and reads a count between assertions on its old and new
 * value.
 */
#include "tool_checks.hpp"

#include <cstdio>
#include <cstdlib>

namespace mesh_tools {

void ExitWithUsage(const char* usage) {
  std::fputs(usage, stderr);
  std::exit(1);
}

void CheckUsage(int argc, int nArguments, const char* usage) {
  // The program name counts too: four arguments make argc 5.
  if (argc != nArguments + 1) ExitWithUsage(usage);
}

void ReadCount(const char* fileName, std::int32_t capacity, const CountChecks& checks,
               std::int32_t* count_IO) {
  Check(*count_IO == 0, checks.isUnread);
  ViewerTextFile file(fileName);
  *count_IO = ReadCountItem(&file);
  Check(0 < *count_IO, checks.isPositive);
  Check(*count_IO <= capacity, checks.isWithinCapacity);
}

}  // namespace mesh_tools
