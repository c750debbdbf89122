// The pass of the repeated-group readers (boundary, source, fluid and
// solid, chemreac, species) over the groups of one name: the counting pass
// that sizes a reader's tables and the storing passes that fill them. The
// pass reads the groups in file order; what is done with each group read is
// the reader's own step.
#pragma once

#include <functional>
#include <string_view>

#include "runtime/namelist.hpp"

namespace control {

inline constexpr int no_limit = -1;

struct GroupPass {
  runtime::NamelistFile& file;
  const runtime::NamelistGroup& group;
  // Puts the group's keys back before every read (none: they carry over).
  std::function<void()> reset = {};
  // The most groups the pass reads.
  int limit = no_limit;
  // Whether the end of the file is handed to the step like any other read
  // (a pass over a known number of groups reports it); else it ends the
  // pass.
  bool step_at_end = false;
};

// The reader's step for group k (from 1) just read with `status`: 0 read,
// above 0 a bad group, below 0 the end of the file. False ends the pass.
using GroupStep = std::function<bool(int k, int status)>;

// Rewinds the file and reads group after group, each followed by the step.
// Returns the number of groups read (the end of the file not counted).
int group_pass(const GroupPass& pass, const GroupStep& step);

// The storing step's test of group k read with `status`: true when it was
// read and lies within the `count` groups the counting pass sized the
// tables for. A bad group gets the status report; a group beyond them
// "sequence no. of the namelist =" k "it must be <= number of groups =" count.
bool group_to_store(int unit, int status, std::string_view group_name, int k, int count);

}  // namespace control
